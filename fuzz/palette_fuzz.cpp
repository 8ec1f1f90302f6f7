// Fuzzes the reading of the palette file color.tbl.
#include <cstddef>
#include <cstdint>

#include "cutlayout/palette_file.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::writeScratchFile("color.tbl", fuzzing::bytesOf(data, size));
    ColourPalette palette;
    loadPalette(palette, fuzzing::scratchFolder().string());
    return 0;
}
