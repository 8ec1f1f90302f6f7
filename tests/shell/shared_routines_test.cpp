// Line geometry, fixed-width columns and the folder picker.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/shared_routines.h"

namespace hozokko {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// lineAngle works like atan2 on the differences from the first point: straight left gives pi, a
// zero-length line gives 0, and a tiny positive x such as 1e-8 with y 3 still gives pi/2.
TEST(LineAngle, EveryQuadrantAndTheVerticals) {
    struct Case {
        float x2, y2, expected;
    };
    const Case cases[] = {
        {-1, 0, pi},         {0, -5, -pi / 2},      {0, 5, pi / 2},     {0, 0, 0}, {1, 1, pi / 4},
        {-1, 1, 3 * pi / 4}, {-1, -1, -3 * pi / 4}, {1e-8f, 3, pi / 2}, {2, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(lineAngle(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    // Only the differences count: (10,10) to (9,10) points left, giving pi.
    EXPECT_FLOAT_EQ(lineAngle(10, 10, 9, 10), pi);
}

TEST(PointLineDistance, SignFollowsTheLine) {
    // Horizontal: y1 - py; vertical: px - x1.
    EXPECT_FLOAT_EQ(pointLineDistance(0, 5, 10, 5, 3, 2), 3);
    EXPECT_FLOAT_EQ(pointLineDistance(10, 5, 0, 5, 3, 8), -3);
    EXPECT_FLOAT_EQ(pointLineDistance(4, 0, 4, 10, 7, 1), 3);
    EXPECT_FLOAT_EQ(pointLineDistance(4, 10, 4, 0, 1, 1), -3);
    // Slanted: the same point lies on opposite sides of the two directions.
    const float half = std::numbers::sqrt2_v<float> * 5;
    // The point (0,10) lies 10/sqrt2 = 5*sqrt2, about 7.07, from the diagonal; its sign flips when
    // the line's direction is reversed.
    EXPECT_FLOAT_EQ(pointLineDistance(0, 0, 10, 10, 0, 10), -half);
    EXPECT_FLOAT_EQ(pointLineDistance(10, 10, 0, 0, 0, 10), half);
    EXPECT_FLOAT_EQ(pointLineDistance(0, 0, 10, 10, 10, 0), half);
    // A point on the line gives zero, up to float rounding.
    EXPECT_NEAR(pointLineDistance(0, 0, 10, 10, 4, 4), 0, 1e-6);
}

TEST(WidthConversion, AsciiBlankAndKatakanaBothWays) {
    EXPECT_EQ(toFullWidth("ab 1~!"), "ａｂ　１～！");
    EXPECT_EQ(toHalfWidth("ａｂ　１～！"), "ab 1~!");
    // A half-width kana followed by a voicing mark becomes one full-width character (ｶﾞ to ガ, ｳﾞ
    // to ヴ), and the reverse splits it again.
    EXPECT_EQ(toFullWidth("ｶﾞｲﾄﾞ ﾊﾟﾈﾙ ｳﾞ"), "ガイド　パネル　ヴ");
    EXPECT_EQ(toHalfWidth("ガイド　パネル　ヴ"), "ｶﾞｲﾄﾞ ﾊﾟﾈﾙ ｳﾞ");
    EXPECT_EQ(toFullWidth("ｰ｢｡｣ﾞ"), "ー「。」゛");
    // ﾏ has no voiced form, so the mark is converted as a separate character.
    EXPECT_EQ(toFullWidth("ﾏﾞ"), "マ゛");
    // Characters without another width stay as they are.
    EXPECT_EQ(toFullWidth("合板ひのき"), "合板ひのき");
    EXPECT_EQ(toHalfWidth("合板ひのき"), "合板ひのき");
}

TEST(PadColumns, JapaneseColumnsHoldHalfTheWidthInFullWidthCharacters) {
    LanguageTable japanese;
    selectJapanese(japanese);
    struct Case {
        const char* text;
        int width;
        const char* right;
        const char* left;
    };
    // The width counts half-width columns: the text is made full width and then padded or cut to
    // round(width / 2) characters. padLeft keeps the rightmost characters when cutting, so "12345"
    // at width 6 gives ３４５.
    const Case cases[] = {
        {"ab", 6, "ａｂ　", "　ａｂ"},
        {"ab", 5, "ａｂ", "ａｂ"},         // round(2.5) = 2
        {"ab", 7, "ａｂ　　", "　　ａｂ"}, // round(3.5) = 4
        {"12345", 6, "１２３", "３４５"},
        {"合板", 6, "合板　", "　合板"}, // counted in characters, not bytes
        {"ab", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(padRight(c.text, c.width, japanese), c.right) << c.text << " " << c.width;
        EXPECT_EQ(padLeft(c.text, c.width, japanese), c.left) << c.text << " " << c.width;
    }
}

// Here the text is made half width, and it still holds width / 2 characters: 6 gives three and 8
// gives four. "Plywood 12" at 8 keeps its last four.
TEST(PadColumns, OtherLanguageColumnsAreHalfWidth) {
    LanguageTable english;
    english.languageCode = "EN";
    EXPECT_EQ(padRight("ＡＢ", 6, english), "AB ");
    EXPECT_EQ(padLeft("ＡＢ", 6, english), " AB");
    EXPECT_EQ(padRight("ﾊﾟﾈﾙ", 8, english), "ﾊﾟﾈﾙ");
    EXPECT_EQ(padLeft("Plywood 12", 8, english), "d 12");
}

TEST(PickFolder, ChosenFolderOrTheStartFolderWhenCancelled) {
    ScriptedDialogs dialogs;
    // The third answer is 14 bytes with an embedded NUL; pickFolder cuts it at the NUL. The
    // nullopt answer stands for a cancelled dialog, which returns the start folder.
    dialogs.folderAnswers = {std::string("/home/u/works"), std::nullopt,
                             std::string("/home/u/a\0junk", 14)};
    EXPECT_EQ(pickFolder(dialogs, "フォルダの選択", "/home/u"), "/home/u/works");
    EXPECT_EQ(pickFolder(dialogs, "フォルダの選択", "/home/u"), "/home/u");
    EXPECT_EQ(pickFolder(dialogs, "フォルダの選択", "/home/u"), "/home/u/a");
    // Every call opens the dialog at the start folder it was given.
    EXPECT_EQ(dialogs.folderStarts, std::vector<std::string>(3, "/home/u"));
}

} // namespace
} // namespace hozokko
