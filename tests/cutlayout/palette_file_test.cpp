// Tests of the palette file color.tbl.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "cutlayout/palette_file.h"
#include "shell/temp_folder.h"

namespace hozokko {
namespace {

// Colours 1000 + i, with contrast alternating 0 for odd and 0xFFFFFF for even entries, tell apart
// values read from a file from values left as they were. Entries start at 1, and entry 0 is not
// touched.
ColourPalette numberedPalette() {
    ColourPalette palette;
    for (int i = 1; i <= ColourPalette::lastEntry; ++i) {
        palette.paletteColour[i] = static_cast<uint32_t>(1000 + i);
        palette.paletteContrast[i] = static_cast<uint32_t>(i % 2 ? 0 : 0xFFFFFF);
    }
    return palette;
}

// Each line holds the colour and then the contrast, ended by CRLF. Line i gives colour 5000 + i
// and contrast i.
std::string paletteLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += fmt::format("{},{}\r\n", 5000 + i, i);
    return text;
}

// After 150 lines the file ends. Every entry from 151 up to lastEntry then gets the same fixed
// colour with contrast 0, and none keeps its numbered value.
TEST(PaletteFile, AShortFileFillsTheRestWithTheFillColourOnBlack) {
    testing::TempFolder folder;
    folder.write("color.tbl", paletteLines(150));
    ColourPalette palette = numberedPalette();

    EXPECT_EQ(loadPalette(palette, folder.path().string()), PaletteLoadResult::read);
    EXPECT_EQ(palette.paletteColour[1], 5001u);
    EXPECT_EQ(palette.paletteContrast[150], 150u);
    for (int i = 151; i <= ColourPalette::lastEntry; ++i) {
        EXPECT_EQ(palette.paletteColour[i], 0x0067B9E4u) << i;
        EXPECT_EQ(palette.paletteContrast[i], 0u) << i;
    }
}

// The 23 characters are the first two entries, "1001,0\r\n" (8) and "1002,16777215\r\n" (15), in
// the same colour,contrast CRLF form that is read. Reading the written file into an empty palette
// must give back both arrays unchanged.
TEST(PaletteFile, AMissingFileIsWrittenFromTheCurrentPalette) {
    testing::TempFolder folder;
    const ColourPalette defaults = numberedPalette();
    ColourPalette palette = defaults;

    EXPECT_EQ(loadPalette(palette, folder.path().string()), PaletteLoadResult::missingWritten);
    EXPECT_EQ(palette.paletteColour, defaults.paletteColour);
    const std::string written = folder.read("color.tbl");
    EXPECT_EQ(written.substr(0, 23), "1001,0\r\n1002,16777215\r\n");

    ColourPalette reread;
    EXPECT_EQ(loadPalette(reread, folder.path().string()), PaletteLoadResult::read);
    EXPECT_EQ(reread.paletteColour, defaults.paletteColour);
    EXPECT_EQ(reread.paletteContrast, defaults.paletteContrast);
}

// Entries 1 to 3 are taken from the file. Entry 4 and everything after keep their numbered values,
// so the ten good lines after the bad one are never read. Unlike a short file, no fill colour is
// written either.
TEST(PaletteFile, ABadValueStopsReadingAndKeepsWhatWasRead) {
    testing::TempFolder folder;
    folder.write("color.tbl", paletteLines(3) + "red,0\r\n" + paletteLines(10));
    ColourPalette palette = numberedPalette();

    EXPECT_EQ(loadPalette(palette, folder.path().string()), PaletteLoadResult::damaged);
    EXPECT_EQ(palette.paletteColour[3], 5003u);
    EXPECT_EQ(palette.paletteColour[4], 1004u);
    EXPECT_EQ(palette.paletteColour[200], 1200u);
}

} // namespace
} // namespace hozokko
