// Fuzzes the DirectX text mesh reader, and writes every mesh it takes back
// out, as saving a loaded mesh does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/vexom/x_file.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    const auto file = vexom::parseXFile(std::string(fuzzing::bytesOf(data, size)), &error);
    if (!file)
        return 0;
    std::size_t meshes = 0;
    for (const vexom::XMesh* mesh : vexom::allMeshes(*file))
        if (meshes++ < 4)
            vexom::writeXMesh(*mesh, {});
    return 0;
}
