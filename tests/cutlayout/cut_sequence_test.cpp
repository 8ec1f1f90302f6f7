// Tests of the cut sequence and of the independent layout check: the cuts of
// a two-strip sheet in order, a layout no through-cut frees, one that needs
// four stages, and the faults the check must find.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_check.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

constexpr float kerf = 1;

// One plywood sheet (stock 0, row top 160) and lumber stock 1, with pieces
// laid by hand; each piece is also a work part of its size.
struct SheetFixture : LayoutFixture {
    SheetFixture() {
        addMaterial("合板12", 12, 910, 1820, 0, "1");
        addMaterial("2x4", 38, 89, 1820);
        layout().stocks[0] = testing::makeStock(1820, 910, 12, 0);
        layout().stocks[1] = testing::makeStock(1820, 89, 38, 1);
        layout().stockCount = 2;
        layout().highestStock = 2;
        layout().stockRows[0] = {0, 160, 1820, 1070, 1};
        layout().stockRows[1] = {0, 1180, 1820, 1269, 1};
    }

    // A piece at (x, y) of its stock, of the stock's material (their indices agree).
    LayoutPart& lay(int16_t stock, float x, float y, float length, float width) {
        const int32_t index = addPart(stock, length, width);
        LayoutPart& piece = layout().layoutParts[static_cast<std::size_t>(index)];
        piece = testing::makePiece(stock, x, row(stock).top + y, length, width);
        piece.key = work().parts[static_cast<std::size_t>(index)].key;
        layout().layoutCount = static_cast<int16_t>(index);
        return piece;
    }

    std::optional<std::vector<Cut>> cuts() const { return stockCuts(state->layout, 0, kerf); }
    LayoutCheck check() const {
        return checkLayout(state->work, state->layout, state->materials, kerf, true);
    }
};

TEST(CutSequence, TwoStripSheetIsCutStripAfterStrip) {
    // Rips first leave the offcut under the strips whole (208 x 1820);
    // crosscuts first would leave a smaller one (218 x 910).
    SheetFixture f;
    f.lay(0, 0, 0, 800, 400);
    f.lay(0, 801, 0, 800, 400);
    f.lay(0, 0, 401, 1000, 300);
    const auto cuts = f.cuts();
    ASSERT_TRUE(cuts.has_value());
    using enum CutDirection;
    const std::vector<Cut> expected = {
        // Right across the sheet: under each strip.
        {0, 1, 1, horizontal, 400, 0, 1820, false},
        {0, 2, 1, horizontal, 701, 0, 1820, false},
        // The first strip: between its pieces and off its end.
        {0, 3, 2, vertical, 800, 0, 400, false},
        {0, 4, 2, vertical, 1601, 0, 400, false},
        // The second strip, a single piece: off its end.
        {0, 5, 2, vertical, 1000, 401, 300, true},
    };
    EXPECT_EQ(*cuts, expected);
    EXPECT_EQ(stagesOf(*cuts), 2);
    EXPECT_TRUE(withinThreeStages(*cuts));
    EXPECT_TRUE(f.check().sound());
}

TEST(CutSequence, PinwheelIsNotGuillotineCuttable) {
    // Four pieces turning round a square hole: every straight cut hits one.
    SheetFixture f;
    f.lay(0, 0, 0, 600, 300);
    f.lay(0, 601, 0, 300, 600);
    f.lay(0, 301, 601, 600, 300);
    f.lay(0, 0, 301, 300, 600);
    EXPECT_FALSE(f.cuts().has_value());
    const LayoutCheck check = f.check();
    EXPECT_EQ(check.notGuillotine, 1);
    EXPECT_FALSE(check.sound());
}

TEST(CutSequence, NestedLayoutNeedsAFourthStage) {
    // Crosscut at 1200, rip at 600, crosscut at 800, then two pieces parted
    // by a fourth-stage rip; starting with a rip is worse still.
    SheetFixture f;
    f.lay(0, 1201, 0, 619, 910);
    f.lay(0, 0, 601, 1200, 309);
    f.lay(0, 801, 0, 399, 600);
    f.lay(0, 0, 0, 800, 300);
    f.lay(0, 0, 301, 800, 299);
    const auto cuts = f.cuts();
    ASSERT_TRUE(cuts.has_value());
    EXPECT_EQ(stagesOf(*cuts), 4);
    EXPECT_FALSE(withinThreeStages(*cuts));
    EXPECT_EQ(cuts->front().direction, CutDirection::vertical);
    const LayoutCheck check = f.check();
    EXPECT_EQ(check.notGuillotine, 0);
    EXPECT_EQ(check.beyondThreeStages, 1);
    EXPECT_FALSE(check.sound());
}

TEST(CutSequence, PieceShorterThanItsStackIsTrimmedInAFourthStage) {
    // Two strips whose crosscuts do not line up, so the rips come first; in
    // the first strip a stack of a 600 and a 500 piece: the 500 piece takes
    // one trimming cut, which a panel saw service makes.
    SheetFixture f;
    f.lay(0, 0, 0, 600, 200);
    f.lay(0, 0, 201, 500, 199);
    f.lay(0, 601, 0, 1219, 400);
    f.lay(0, 0, 401, 900, 509);
    f.lay(0, 901, 401, 919, 509);
    const auto cuts = f.cuts();
    ASSERT_TRUE(cuts.has_value());
    EXPECT_EQ(stagesOf(*cuts), 4);
    EXPECT_TRUE(withinThreeStages(*cuts));
    EXPECT_EQ(cuts->front().direction, CutDirection::horizontal);
    const auto trims =
        std::count_if(cuts->begin(), cuts->end(), [](const Cut& cut) { return cut.stage == 4; });
    EXPECT_EQ(trims, 1);
    EXPECT_TRUE(f.check().sound());
}

TEST(LayoutCheck, FindsTheFaultsOfABrokenLayout) {
    struct Case {
        void (*breakIt)(SheetFixture&);
        const char* fault;
    };
    const Case cases[] = {
        {[](SheetFixture& f) { f.layout().layoutParts[2].x = 600.5f; }, "closer than the kerf"},
        {[](SheetFixture& f) { f.layout().layoutParts[3].x = 1000; }, "outside stock 0"},
        {[](SheetFixture& f) { f.layout().layoutParts[3].y = notLaidY; }, "not on a stock"},
        {[](SheetFixture& f) { f.layout().layoutParts[2].key = "P1"; }, "laid 2 times"},
        {[](SheetFixture& f) { f.layout().layoutParts[1].length = 610; }, "size"},
        {[](SheetFixture& f) { f.layout().layoutParts[5].x = 700; }, "overlap"},
    };
    for (const Case& c : cases) {
        SheetFixture f;
        f.lay(0, 0, 0, 600, 400);
        f.lay(0, 601, 0, 600, 400);
        f.lay(0, 0, 401, 1000, 300);
        f.lay(1, 0, 0, 800, 89);
        f.lay(1, 801, 0, 800, 89);
        ASSERT_TRUE(f.check().sound());
        c.breakIt(f);
        const LayoutCheck check = f.check();
        ASSERT_FALSE(check.sound()) << c.fault;
        EXPECT_NE(check.faults.front().find(c.fault), std::string::npos)
            << c.fault << ": " << check.faults.front();
    }
}

TEST(LayoutCheck, LumberPiecesSharingAnAngledCutMayOverlapByTheRun) {
    SheetFixture f;
    LayoutPart& first = f.lay(1, 0, 0, 650, 89);
    LayoutPart& second = f.lay(1, 562, 0, 650, 89);
    first.endAngles[1] = 135;
    first.endOffsets[1] = 89;
    second.endAngles[0] = 45;
    second.endOffsets[7] = 89;
    EXPECT_TRUE(f.check().sound());
    second.x = 561;
    EXPECT_FALSE(f.check().sound()) << "closer than the shared cut allows";
    second.x = 562;
    second.endAngles[0] = 90;
    EXPECT_FALSE(f.check().sound()) << "a square end shares nothing";
}

} // namespace
} // namespace hozokko
