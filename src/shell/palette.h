// The default part colours: two blocks of generated colours and, for each, a
// contrasting colour for text and outlines drawn on top of it.
#pragma once

#include "shell/shell_state.h"

namespace hozokko {

// Fills every entry of `paletteColour` and `paletteContrast` with the
// defaults; the palette file, where present, replaces them afterwards.
void buildDefaultPalette(ColourPalette& palette);

} // namespace hozokko
