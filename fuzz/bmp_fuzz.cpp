// Fuzzes the BMP reader of the engine's textures.
#include <cstddef>
#include <cstdint>

#include "platform/vexom/bmp_reader.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vexom::decodeBmp(fuzzing::bytesOf(data, size));
    return 0;
}
