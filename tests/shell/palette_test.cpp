// The default part colours.
#include <gtest/gtest.h>

#include "shell/palette.h"

namespace hozokko {
namespace {

// Entry 0's contrast is set to 0x123456 beforehand to show that buildDefaultPalette overwrites it
// with 0 rather than leaving it as it was; entries 0, 1, 40, 41 and 200 sample both blocks.
TEST(DefaultPalette, KnownEntriesOfBothBlocks) {
    ColourPalette palette;
    palette.paletteContrast[0] = 0x123456;
    buildDefaultPalette(palette);
    EXPECT_EQ(palette.paletteColour[0], 0x723C9Eu);
    EXPECT_EQ(palette.paletteColour[1], 0xAE5F9Eu);
    EXPECT_EQ(palette.paletteColour[40], 0x50B453u);
    // 221 + 34 = 255 wraps to 0 in the blue channel.
    EXPECT_EQ(palette.paletteColour[41], 0x004488u);
    EXPECT_EQ(palette.paletteColour[200], 0x445522u);
    // A worked example of the mask: 0xAE5F9E ^ 0xFFAAFF gives 0x51F561, channel by channel
    // AE^FF=51, 5F^AA=F5, 9E^FF=61.
    EXPECT_EQ(palette.paletteContrast[1], 0x51F561u);
    EXPECT_EQ(palette.paletteContrast[0], 0u);
}

TEST(DefaultPalette, EveryContrastIsItsColourWithTheMaskFlipped) {
    ColourPalette palette;
    buildDefaultPalette(palette);
    // The loop starts at 1 because entry 0 keeps a zero contrast rather than its flipped colour,
    // as the test above shows.
    for (int i = 1; i <= ColourPalette::lastEntry; ++i) {
        EXPECT_EQ(palette.paletteContrast[i], palette.paletteColour[i] ^ 0xFFAAFFu) << i;
        // No channel ever reaches 255: every one wraps modulo 255.
        for (int shift : {0, 8, 16})
            EXPECT_LT((palette.paletteColour[i] >> shift) & 0xFF, 255u) << i;
    }
}

} // namespace
} // namespace hozokko
