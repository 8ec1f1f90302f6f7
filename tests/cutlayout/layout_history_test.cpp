// Tests of undo and redo of layout edits: what a step takes back, how many
// steps are kept, that a change of the work clears them, and that parts stay
// in their rows when the spacing changed in between.
#include <gtest/gtest.h>

#include "cutlayout/layout_history.h"
#include "cutlayout/layout_rows.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Lumber gets material number 0 and the 12-mm board number 1. Parts A and B are lumber and D is
// board, and all are placed automatically so that each test starts from a laid-out layout.
struct HistoryFixture : LayoutFixture {
    LayoutHistory history;

    HistoryFixture() {
        const int16_t lumber = addMaterial("1x4", 19, 89, 1820);
        const int16_t board = addMaterial("合板12", 12, 910, 1820, 0, "0");
        addPart(lumber, 1200, 0, "A");
        addPart(lumber, 1000, 0, "B");
        addPart(board, 600, 400, "D");
        autoPlace();
    }

    // A snapshot covers the layout tables, the placement state and the materials, so an undo also
    // restores a material's freePlacement.
    LayoutSnapshot snapshot() const {
        return takeSnapshot(state->layout, placement, state->materials);
    }
    LayoutPart& part(int index) { return layout().layoutParts[static_cast<std::size_t>(index)]; }

    // Moves part 1 by `dx` as one recorded edit.
    void move(float dx) {
        // The state is taken before and after the change and both go to record; an equal pair is
        // not kept as a step.
        LayoutSnapshot before = snapshot();
        part(1).x += dx;
        history.record(std::move(before), snapshot());
    }
};

// The one edit changes a piece, a stock's length, a placement flag and a material setting. A
// single undo brings every one of them back to the start.
TEST(LayoutHistory, UndoTakesAnEditBackAndRedoMakesItAgain) {
    HistoryFixture f;
    const LayoutSnapshot start = f.snapshot();
    LayoutSnapshot before = f.snapshot();
    f.part(1).x = 500;
    f.layout().stocks[1].length = 2438;
    f.placement.stockCustomized[1] = 1;
    f.materials().workMaterials[1].freePlacement = "1";
    const LayoutSnapshot edited = f.snapshot();
    f.history.record(std::move(before), edited);
    EXPECT_TRUE(f.history.canUndo());
    EXPECT_FALSE(f.history.canRedo());

    ASSERT_TRUE(f.history.undo(f.layout(), f.placement, f.materials()));
    EXPECT_EQ(f.snapshot(), start);
    EXPECT_EQ(f.materials().workMaterials[1].freePlacement, "0");
    EXPECT_TRUE(f.history.canRedo());
    ASSERT_TRUE(f.history.redo(f.layout(), f.placement, f.materials()));
    EXPECT_EQ(f.snapshot(), edited);
    // With the only step redone, a second redo finds nothing and returns false.
    EXPECT_FALSE(f.history.redo(f.layout(), f.placement, f.materials()));
}

TEST(LayoutHistory, AnEditThatChangedNothingIsNotAStep) {
    HistoryFixture f;
    f.history.record(f.snapshot(), f.snapshot());
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_FALSE(f.history.undo(f.layout(), f.placement, f.materials()));
}

// After an undo, a new edit drops the step that could have been redone, so only the new edit is
// left to undo.
TEST(LayoutHistory, ANewEditDropsWhatCouldBeRedone) {
    HistoryFixture f;
    f.move(10);
    f.history.undo(f.layout(), f.placement, f.materials());
    f.move(20);
    EXPECT_FALSE(f.history.canRedo());
    EXPECT_EQ(f.history.undoCount(), 1u);
}

// Sixty undos all succeed, so at least sixty steps are kept. Then depth + 10 new edits leave
// exactly depth steps, because the oldest ten are dropped.
TEST(LayoutHistory, KeepsAtLeastFiftySteps) {
    HistoryFixture f;
    const float start = f.part(1).x;
    for (int step = 0; step < 60; ++step)
        f.move(1);
    for (int step = 0; step < 60; ++step)
        ASSERT_TRUE(f.history.undo(f.layout(), f.placement, f.materials())) << step;
    EXPECT_EQ(f.part(1).x, start);

    for (std::size_t step = 0; step < LayoutHistory::depth + 10; ++step)
        f.move(1);
    EXPECT_EQ(f.history.undoCount(), LayoutHistory::depth) << "the oldest steps go";
}

// follow returns true when it sees a work signature different from the last one, and the steps are
// then cleared. The first call sees a new signature, an edit of the layout alone leaves the
// signature unchanged, and a change of the work size alters it.
TEST(LayoutHistory, AnotherWorkOrSizeClearsTheHistory) {
    HistoryFixture f;
    EXPECT_TRUE(f.history.follow(workSignature(f.work())));
    f.move(5);
    EXPECT_FALSE(f.history.follow(workSignature(f.work())));
    EXPECT_TRUE(f.history.canUndo());
    f.work().workSize[0] += 100;
    EXPECT_TRUE(f.history.follow(workSignature(f.work())));
    EXPECT_FALSE(f.history.canUndo());
}

// Undo restores the positions from before the move, but the rows keep the new spacing of 150. Each
// piece goes back to its row's top, and the board's row stays where the new spacing put it.
TEST(LayoutHistory, PartsStayInTheirRowsWhenTheSpacingChangedSince) {
    HistoryFixture f;
    f.move(100);
    // The spacing changes the way the window changes it.
    toRowRelative(f.layout());
    f.placement.rowSpacing = "150";
    toAbsolute(f.layout(), f.placement);
    const StockRow boardRow = f.row(f.part(3).stock);

    ASSERT_TRUE(f.history.undo(f.layout(), f.placement, f.materials()));
    EXPECT_EQ(f.row(f.part(3).stock), boardRow) << "the rows of the current spacing";
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(f.part(i).y, f.row(f.part(i).stock).top) << i;
}

} // namespace
} // namespace hozokko
