/*
 * Checks the design screen's size controls on a one-part work opened 600 mm wide: the plus and
 * minus buttons, holding a button, a typed size and its key, the slider thumb, and each row's
 * enabled state, tooltip and entry note in Japanese and English. Each test drives the control
 * functions with the fixture's state.work, state.design and scene, then reads back the control's
 * value and the part's length. The value is kept in tenths of a millimetre, so 6010 means 601 mm.
 * SetUp lowers the W maximum to 6500 so that clamping shows within a few steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "design/resize_fixture.h"
#include "design/size_controls.h"
#include "shell/language_table.h"

namespace hozokko {
namespace {

class SizeControls : public testing::ResizeFixture {
protected:
    // Adds one part whose ends lie 600 apart along X and opens the work at 600 wide. The W maximum
    // is lowered only after opening, so the range tests reach it quickly.
    void SetUp() override {
        const int shelf = addPart({7200, 7500, 7500}, {7800, 7500, 7500});
        rule(shelf, ruleW).Length = 100;
        open(600, 0, 0);
        state.design.sizeControls[ruleW].max = 6500;
    }
    // The part's length in millimetres is a tenth of this value.
    int width() const { return state.design.sizeControls[ruleW].value; }
};

// A step adds or takes 10 tenths, then truncates to a whole millimetre. A step that would leave
// [min, max] is dropped and the value stays as it was.
TEST_F(SizeControls, PlusAndMinusStepInWholeMillimetresWithinTheRange) {
    stepClick(state.work, state.design, ruleW, +1, scene);
    EXPECT_EQ(width(), 6010);
    EXPECT_FLOAT_EQ(part(1).length, 601);
    state.design.sizeControls[ruleW].value = 6495;
    stepClick(state.work, state.design, ruleW, +1, scene); // Int(6505 / 10) * 10 = 6500 fits
    EXPECT_EQ(width(), 6500);
    stepClick(state.work, state.design, ruleW, +1, scene); // 6510 is beyond Max
    EXPECT_EQ(width(), 6500);
    state.design.sizeControls[ruleW].min = 6495;
    stepClick(state.work, state.design, ruleW, -1, scene); // 6490 is below Min
    EXPECT_EQ(width(), 6500);
}

// Nothing happens for the first nine ticks. The tenth tick makes the first step and each later
// tick one more, up to tick 100. So 30 ticks give 21 steps, and 150 give the same 91 as 100.
TEST_F(SizeControls, HoldingAButtonRepeatsFromTheTenthTickForAHundredTicks) {
    struct Case {
        int ticks;
        int expectedMillimetres;
    };
    for (const Case c :
         {Case{5, 0}, Case{9, 0}, Case{10, 1}, Case{30, 21}, Case{100, 91}, Case{150, 91}}) {
        // The control is reset in each case so that steps from one case don't carry into the next.
        state.design.sizeControls[ruleW] = SizeControl{.value = 5000, .max = 20000};
        pressStepButton(state.design, ruleW, +1);
        for (int t = 0; t < c.ticks; ++t)
            stepButtonTick(state.work, state.design, scene);
        releaseStepButton(state.design);
        EXPECT_EQ(width(), 5000 + 10 * c.expectedMillimetres) << c.ticks << " ticks";
    }
    // After release the timer does nothing.
    EXPECT_FALSE(stepButtonTick(state.work, state.design, scene));
}

// Key 13 is Enter. The returned focus is the next box (W goes to H), or -1 when nothing was
// applied; D keeps its own focus. The cases share state, so a refused entry keeps the previous
// value, as "mm" keeps 6100.
TEST_F(SizeControls, EnterClampsTheTypedSizeAppliesItAndMovesOn) {
    struct Case {
        const char* text;
        int direction;
        int key;
        int expectedValue;
        int expectedFocus;
    };
    const Case cases[] = {
        {"620", ruleW, 13, 6200, ruleH},
        {"9999", ruleW, 13, 6500, ruleH},       // clamped to Max
        {"630", ruleW, 65, 6500, -1},           // not Enter: nothing
        {"-5", ruleW, 13, 6500, -1},            // not above 0: nothing
        {"300", ruleD, 13, 3000, ruleD},        // D keeps the focus
        {"610mm", ruleW, 13, 6100, ruleH},      // the box's leading number
        {"mm", ruleW, 13, 6100, -1},            // no number: 0, not above 0
        {"６１５", ruleW, 13, 6150, ruleH},     // typed with the input method on
        {"６１２．５", ruleW, 13, 6125, ruleH}, // the full-width point too
        {"9999", ruleW, 13, 6500, ruleH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newSizeKey(state.work, state.design, c.direction, c.text, c.key, scene),
                  c.expectedFocus)
            << c.text;
        EXPECT_EQ(state.design.sizeControls[static_cast<std::size_t>(c.direction)].value,
                  c.expectedValue)
            << c.text;
    }
    // The last case clamps 9999 to 6500 tenths, so the part ends 650 mm long.
    EXPECT_FLOAT_EQ(part(1).length, 650);
}

TEST_F(SizeControls, DraggingTheThumbShowsWholeMillimetresAndApplies) {
    // The thumb at 6237 tenths shows as "623", and the part takes 623 mm, not 623.7.
    dragSizeThumb(state.work, state.design, ruleW, 6237, scene);
    EXPECT_EQ(state.design.newSizeText[ruleW], "623");
    EXPECT_FLOAT_EQ(part(1).length, 623);
}

// Each change starts from a cleared flag, so no change can hide another's failure. Ten ticks is
// the shortest hold that makes a step.
TEST_F(SizeControls, EverySizeTheUserSetsMarksTheWorkChangedButTheOpenedSizeDoesNot) {
    EXPECT_FALSE(state.work.workModified) << "opening";
    const std::function<void()> changes[] = {
        [&] { newSizeKey(state.work, state.design, ruleW, "650", 13, scene); },
        [&] { stepClick(state.work, state.design, ruleW, -1, scene); },
        [&] { dragSizeThumb(state.work, state.design, ruleW, 6300, scene); },
        [&] {
            pressStepButton(state.design, ruleW, -1);
            for (int tick = 0; tick < 10; ++tick)
                stepButtonTick(state.work, state.design, scene);
        },
    };
    for (const auto& change : changes) {
        state.work.workModified = false;
        change();
        EXPECT_TRUE(state.work.workModified);
    }
    state.work.workModified = false;
    newSizeKey(state.work, state.design, ruleW, "650", 65, scene); // not Enter
    EXPECT_FALSE(state.work.workModified);
}

// A control whose min equals its max is fixed: its row is disabled, and the tooltip names the rule
// instead of a range. A range is shown in millimetres, so 4500 to 9000 tenths reads 450 to 900.
TEST_F(SizeControls, AFixedSizeDisablesItsWholeRowAndSaysWhy) {
    selectJapanese(state.shell.language);
    state.design.sizeControls[ruleW] = SizeControl{.value = 6000, .min = 4500, .max = 9000};
    state.design.sizeControls[ruleD] = SizeControl{.value = 3055, .min = 3055, .max = 3055};
    const SizeRowView width = sizeRowView(state.design, state.shell.language, ruleW);
    EXPECT_TRUE(width.enabled);
    EXPECT_EQ(width.toolTip, "450 ～ 900 mm の範囲で変えられます。");
    const SizeRowView depth = sizeRowView(state.design, state.shell.language, ruleD);
    EXPECT_FALSE(depth.enabled);
    EXPECT_EQ(depth.toolTip, "この寸法は作品のルールで固定されています。");
    // The box greyed out from the rules' own limits is fixed as well.
    state.design.newSizeEnabled[ruleW] = false;
    // newSizeEnabled false disables the row even when the control has a range.
    EXPECT_FALSE(sizeRowView(state.design, state.shell.language, ruleW).enabled);

    // Any table whose languageCode is "EN" gets the English text.
    LanguageTable english;
    english.languageCode = "EN";
    EXPECT_EQ(sizeRowView(state.design, english, ruleD).toolTip,
              "The work's rules keep this size fixed.");
}

// A size within range gives an empty note, in ASCII or full-width digits. A size outside the range
// is clamped to the nearer limit and reported with the range. Text with no number, or with a
// number not above zero, gets the prompt. A min of 3055 shows as 305.5.
TEST_F(SizeControls, AClampedOrUnreadableSizeToldWithItsRange) {
    selectJapanese(state.shell.language);
    state.design.sizeControls[ruleW] = SizeControl{.value = 6000, .min = 3055, .max = 9000};
    struct Case {
        const char* typed;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"600", "", ""},
        {"９００", "", ""},
        {"1200", "1200 mm は範囲外のため 900 mm にしました（305.5 ～ 900 mm）。",
         "1200 mm is outside the range of 305.5 to 900 mm; the size is now 900 mm."},
        {"１００", "100 mm は範囲外のため 305.5 mm にしました（305.5 ～ 900 mm）。",
         "100 mm is outside the range of 305.5 to 900 mm; the size is now 305.5 mm."},
        {"はば", "寸法は 305.5 ～ 900 mm の数値で入力して下さい。",
         "Type a size from 305.5 to 900 mm."},
        {"-5", "寸法は 305.5 ～ 900 mm の数値で入力して下さい。",
         "Type a size from 305.5 to 900 mm."},
    };
    LanguageTable english;
    english.languageCode = "EN";
    for (const Case& c : cases) {
        EXPECT_EQ(sizeEntryNote(state.design, state.shell.language, ruleW, c.typed), c.japanese)
            << c.typed;
        EXPECT_EQ(sizeEntryNote(state.design, english, ruleW, c.typed), c.english) << c.typed;
    }
}

} // namespace
} // namespace hozokko
