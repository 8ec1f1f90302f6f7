// The palette file color.tbl beside the user's settings: 200 lines of a
// part colour and the contrast colour drawn on it.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include "shell/shell_state.h"

namespace hozokko {

enum class PaletteLoadResult {
    read,           // every entry read, or the missing tail filled in
    missingWritten, // no file: the current palette was written as the file
    damaged,        // a value did not read; the entries before it were taken
};

// Colour of the entries a short file leaves out; their contrast is black.
inline constexpr uint32_t missingPaletteColour = 0x0067B9E4;

// Reads `systemDataPath`\color.tbl over the palette (whose defaults are
// already built).
PaletteLoadResult loadPalette(ColourPalette& palette, const std::string& systemDataPath);
PaletteLoadResult loadPalette(ShellState& shell);

std::error_code writePalette(const ColourPalette& palette, const std::string& systemDataPath);
std::error_code writePalette(const ShellState& shell);

} // namespace hozokko
