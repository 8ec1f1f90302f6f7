// Default part colours.
#include "shell/palette.h"

#include <cstdlib>

#include "base/rounding.h"

namespace hozokko {

namespace {

// Every channel wraps at 255 (not 256): the sums run past a byte and the
// stored colours depend on this exact wrap.
uint32_t channel(double sum) {
    return static_cast<uint32_t>(std::abs(cLng(sum)) % 255);
}

uint32_t rgb(double red, double green, double blue) {
    return channel(red) + 256 * channel(green) + 65536 * channel(blue);
}

// Entries 0 to 40: the index check comes right after each entry is stored,
// so the block stops with entry 40 in the middle of its loops.
void fillBlockOne(ColourPalette& palette) {
    int c = 128, f = 0, v = 64, index = 0;
    for (int d = 0; d <= 200; d += 40) {
        for (int e = 0; e <= 200; e += 90) {
            for (int g = 0; g <= 200; g += 60) {
                palette.paletteColour[index] = rgb(e + c + 30, d + f + 60, g + v + 50);
                if (++index > 40)
                    return;
                f += 35;
            }
            v += 30;
            f = 0;
        }
        v = 0;
        c += 30;
    }
}

// Entries 41 to 200.
void fillBlockTwo(ColourPalette& palette) {
    int c = 221, f = 34, v = 34, index = 41;
    for (int d = 34; d <= 255; d += 34) {
        for (int e = 34; e <= 255; e += 51) {
            for (int g = 34; g <= 255; g += 34) {
                palette.paletteColour[index] = rgb(g + v + 68, d + f, e + c);
                if (++index > ColourPalette::lastEntry)
                    return;
                f += 85;
            }
            c += 68;
            f = 0;
        }
        v = 17;
    }
}

} // namespace

void buildDefaultPalette(ColourPalette& palette) {
    fillBlockOne(palette);
    fillBlockTwo(palette);
    // Entry 0 keeps no contrast colour.
    palette.paletteContrast[0] = 0;
    for (int i = 1; i <= ColourPalette::lastEntry; ++i)
        palette.paletteContrast[i] = palette.paletteColour[i] ^ 0xFFAAFFu;
}

} // namespace hozokko
