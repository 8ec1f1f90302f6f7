// Reading numbers typed in boxes: half-width as always, and full-width as a
// Japanese input method types them.
#include <gtest/gtest.h>

#include <string>

#include "base/text_value.h"

namespace hozokko {
namespace {

TEST(TypedNumber, ReadsHalfAndFullWidthAlike) {
    struct Case {
        const char* typed;
        double expected;
    };
    for (const Case c : {Case{"800", 800},
                         {"８００", 800},
                         {"１２．５", 12.5},
                         {"12．5", 12.5},
                         {"－１５", -15},
                         {"−15", -15},
                         {"＋７", 7},
                         {"　８００　", 800},
                         {"８ ００", 800},
                         {"８００ｍｍ", 800},
                         {"800mm", 800},
                         {"1.5e2", 150},
                         {"１．５．３", 1.5},
                         {"", 0},
                         {"ａｂｃ", 0},
                         {"幅", 0},
                         {"．", 0}}) {
        EXPECT_DOUBLE_EQ(typedNumber(c.typed), c.expected) << c.typed;
    }
}

TEST(TypedNumber, AsciiFormKeepsOneCharacterForEach) {
    EXPECT_EQ(asciiNumberText("８００"), "800");
    EXPECT_EQ(asciiNumberText("１２．５"), "12.5");
    EXPECT_EQ(asciiNumberText("－３"), "-3");
    // Everything else stays as typed: letters, kana, half-width text.
    EXPECT_EQ(asciiNumberText("８ｍ幅"), "8ｍ幅");
    EXPECT_EQ(asciiNumberText("12.5"), "12.5");
    const std::string invalid = "1\xff";
    EXPECT_EQ(asciiNumberText(invalid), invalid);
}

} // namespace
} // namespace hozokko
