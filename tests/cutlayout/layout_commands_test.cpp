// Tests of the cut-layout window's commands on the tables: deleting a stock,
// flipping and turning over a piece, the double click, the merge of
// identical full-length pieces, the stock change and reopening a layout.
#include <gtest/gtest.h>

#include "cutlayout/layout_commands.h"
#include "cutlayout/layout_history.h"
#include "cutlayout/layout_operations.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Two 1x4 stocks (three long pieces) and a 12-mm board, placed.
struct PlacedFixture : LayoutFixture {
    // The thickness given here, 19, is the first entry that reopening a layout lists after 全て,
    // ahead of the board's 12.
    int16_t lumber = addMaterial("1x4", 19, 89, 1820);
    int16_t board = addMaterial("合板12", 12, 910, 1820, 2000, "1");

    // A (1200) and C (500) fit one 1820 stock together, 1200 + 1 + 500 = 1701, while B (1000)
    // cannot join them. So the lumber needs two stocks and the board a third; the tests assert
    // three stocks and that A and C share one.
    PlacedFixture() {
        addPart(lumber, 1200, 0, "A");
        addPart(lumber, 1000, 0, "B");
        addPart(lumber, 500, 0, "C");
        addPart(board, 600, 400, "D");
        autoPlace();
    }

    // Captures layout, placement and materials together, so a test can show that a refused command
    // left every table as it was.
    LayoutSnapshot snapshot() const {
        return takeSnapshot(state->layout, placement, state->materials);
    }
    // Casts away the const of laid() so a test can edit a placed piece where it lies in
    // layoutParts.
    LayoutPart& part(const std::string& key) { return const_cast<LayoutPart&>(laid(key)); }
    // Scans layoutParts from 1 to layoutCount because slot 0 holds no piece; this is also why
    // tests turn a piece into its index by subtracting &layoutParts[0].
    int partsOn(int stock) const {
        int count = 0;
        for (int i = 1; i <= state->layout.layoutCount; ++i)
            count += state->layout.layoutParts[static_cast<std::size_t>(i)].stock == stock;
        return count;
    }
};

TEST(LayoutCommands, AStockThatCarriesPartsIsNotDeleted) {
    PlacedFixture f;
    ASSERT_EQ(f.layout().stockCount, 3);
    // Whatever stock 0 carries is counted first, so the expected message does not depend on how
    // autoPlace split the lumber.
    f.placement.currentStock = 0;
    const int carried = f.partsOn(0);
    const LayoutSnapshot before = f.snapshot();
    EXPECT_EQ(deleteStock(f.layout(), f.placement, f.dialogs, f.state->shell.language),
              DeleteStockResult::carriesParts);
    EXPECT_EQ(f.snapshot(), before);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    // Exactly one message is expected. It puts a space before the count and separates its two
    // sentences with \r.
    EXPECT_EQ(f.dialogs.messages[0].text,
              " " + std::to_string(carried) +
                  "個の部材が配置されている為、削除出来ません。\r"
                  "削除するには、すべての部材を別の場所に移動して下さい。");
    EXPECT_EQ(f.dialogs.messages[0].icon, MessageIcon::critical);
}

TEST(LayoutCommands, DeletingAnEmptyStockMovesTheLaterStocksUpWithTheirParts) {
    PlacedFixture f;
    // D's distance from its row's top is taken before any change, so the last check can show the
    // row moved together with its piece.
    const float boardInRow = f.laid("D").y - f.row(f.laid("D").stock).top;
    f.placement.currentStock = 0;
    // Inserting at current stock 0 adds an empty stock after it: the board moves from stock 2 to
    // 3, and stock 1 is the empty one deleted below.
    ASSERT_TRUE(insertStock(f.layout(), f.placement));
    ASSERT_EQ(f.layout().stockCount, 4);
    ASSERT_EQ(f.laid("D").stock, 3);

    f.placement.currentStock = 1;
    EXPECT_EQ(deleteStock(f.layout(), f.placement, f.dialogs, f.state->shell.language),
              DeleteStockResult::deleted);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.layout().stockCount, 3);
    EXPECT_EQ(f.layout().highestStock, 3);
    EXPECT_EQ(f.laid("D").stock, 2);
    EXPECT_EQ(f.stock(2).material, f.board);
    EXPECT_FLOAT_EQ(f.laid("D").y - f.row(2).top, boardInRow) << "the part keeps its place";

    // The last stock, once emptied, goes too.
    f.part("D").stock = 0;
    // Moving D onto stock 0 leaves stock 2, now the last one, empty.
    f.placement.currentStock = 2;
    EXPECT_EQ(deleteStock(f.layout(), f.placement, f.dialogs, f.state->shell.language),
              DeleteStockResult::deleted);
    EXPECT_EQ(f.layout().stockCount, 2);
    EXPECT_EQ(f.layout().highestStock, 2);
    // A current stock past stockCount, here 5 with two stocks, is answered with noStock.
    f.placement.currentStock = 5;
    EXPECT_EQ(deleteStock(f.layout(), f.placement, f.dialogs, f.state->shell.language),
              DeleteStockResult::noStock);
}

TEST(LayoutCommands, MirrorExchangesOnlyAngledEnds) {
    PlacedFixture f;
    // Commands take a table index, found as the piece's distance from layoutParts[0].
    const int16_t square = static_cast<int16_t>(&f.laid("C") - &f.layout().layoutParts[0]);
    const LayoutSnapshot before = f.snapshot();
    // With both angles at 90 nothing is mirrored: the call returns false and the snapshot is
    // unchanged.
    EXPECT_FALSE(mirrorPiece(f.layout(), f.materials(), f.placement, square));
    EXPECT_EQ(f.snapshot(), before) << "square ends: nothing happens";

    LayoutPart& angled = f.part("C");
    // Angle 0 belongs to the left end and angle 1 to the right; offsets 5 to 8 hold the left end's
    // values and 1 to 4 the right's.
    angled.endAngles = {45, 90, 1, 0, 0};
    angled.endOffsets = {0, 0, 0, 0, 0, 89, 89, 0, 0};
    // Mirroring exchanges the ends: 45 moves from angle 0 to 1, the 1 at angle 2 moves to 3, and
    // the 89 at offset 5 lands at offset 1. The piece is flagged mirrored and its stock becomes
    // current.
    EXPECT_TRUE(mirrorPiece(f.layout(), f.materials(), f.placement, square));
    EXPECT_EQ(angled.endAngles[0], 90);
    EXPECT_EQ(angled.endAngles[1], 45);
    EXPECT_EQ(angled.endAngles[3], 1);
    EXPECT_EQ(angled.endOffsets[1], 89);
    EXPECT_EQ(angled.endOffsets[5], 0);
    EXPECT_TRUE(angled.mirrored);
    EXPECT_EQ(f.placement.currentStock, angled.stock);
}

TEST(LayoutCommands, TurningOverNeedsAnEndThatIsNotSquare) {
    PlacedFixture f;
    const int16_t index = static_cast<int16_t>(&f.laid("B") - &f.layout().layoutParts[0]);
    // With square ends, turning over is refused.
    EXPECT_FALSE(turnPieceOver(f.layout(), f.materials(), f.placement, index));
    LayoutPart& piece = f.part("B");
    piece.endAngles = {90, 60, 0, 0, 0};
    piece.endOffsets = {0, 51, 51, 0, 0, 0, 0, 0, 0};
    // The right end at 60 becomes 120, its supplement, and its offset moves from index 1 to 3,
    // from one long edge to the other; the left end's 90 stays.
    EXPECT_TRUE(turnPieceOver(f.layout(), f.materials(), f.placement, index));
    EXPECT_EQ(piece.endAngles[0], 90);
    EXPECT_EQ(piece.endAngles[1], 120);
    EXPECT_EQ(piece.endOffsets[3], 51);
    EXPECT_EQ(piece.endOffsets[1], 0);
    EXPECT_TRUE(piece.turnedOver);
}

TEST(LayoutCommands, DoubleClickTurnsABoardPieceAcrossItsStock) {
    PlacedFixture f;
    const int16_t index = static_cast<int16_t>(&f.laid("D") - &f.layout().layoutParts[0]);
    LayoutPart& piece = f.part("D");
    const float length = piece.length;
    const float width = piece.width;
    const int16_t rotated = piece.rotated;
    f.placement.selectedPart = index;
    f.placement.pointedPart = index;
    // When the selected and pointed piece are the same, the board piece's length and width are
    // exchanged and its rotated flag changes.
    EXPECT_TRUE(doubleClickPiece(f.layout(), f.materials(), f.placement));
    EXPECT_EQ(piece.length, width);
    EXPECT_EQ(piece.width, length);
    EXPECT_NE(piece.rotated, rotated);

    // A pointed piece on another stock than the selected one stays.
    const int16_t lumberPiece = static_cast<int16_t>(&f.laid("A") - &f.layout().layoutParts[0]);
    f.placement.selectedPart = index;
    // A is lumber on a different stock from D, so the double click is refused and nothing changes.
    f.placement.pointedPart = lumberPiece;
    const LayoutSnapshot before = f.snapshot();
    EXPECT_FALSE(doubleClickPiece(f.layout(), f.materials(), f.placement));
    EXPECT_EQ(f.snapshot(), before);
}

TEST(LayoutCommands, FullLengthPiecesOfUsedUpStocksAreCounted) {
    LayoutFixture f;
    f.layout().stockCount = 3;
    for (int s = 0; s < 3; ++s)
        f.layout().stocks[static_cast<std::size_t>(s)] = testing::makeStock(1820, 89, 19, 0);
    f.layout().stocks[0].remaining = 0;
    f.layout().stocks[1].remaining = 0;
    f.layout().layoutCount = 4;
    // Three full-length 1820 pieces, one on each stock, and a 900 piece on the last stock.
    f.layout().layoutParts[1] = testing::makePiece(0, 0, 210, 1820, 89);
    f.layout().layoutParts[2] = testing::makePiece(1, 0, 359, 1820, 89);
    f.layout().layoutParts[3] = testing::makePiece(2, 0, 508, 1820, 89);
    f.layout().layoutParts[4] = testing::makePiece(2, 0, 508, 900, 89);
    // The first full-length piece heads the group and carries its count, 3. The two it stands for
    // get 0, so they are not shown separately.
    mergeFullLengthPieces(f.layout());
    EXPECT_EQ(f.layout().layoutParts[1].shown, 3);
    EXPECT_EQ(f.layout().layoutParts[2].shown, 0);
    EXPECT_EQ(f.layout().layoutParts[3].shown, 0);
    EXPECT_EQ(f.layout().layoutParts[4].shown, 1) << "not full length: a head of its own";
}

TEST(LayoutCommands, AChangedStockIsMarkedAndTheViewTakesItsLength) {
    PlacedFixture f;
    f.placement.currentStock = 1;
    // Stock 1 holds B, and its length goes from 1820 to 2438 before the change is applied.
    f.layout().stocks[1].length = 2438;
    applyStockChange(f.layout(), f.materials(), f.placement);
    EXPECT_EQ(f.placement.stockCustomized[1], 1);
    EXPECT_EQ(f.layout().layoutWidth, 2438);
    ASSERT_EQ(f.laid("B").stock, 1);
    // The remaining length is recomputed from the new length: 2438 minus the right edge of B.
    EXPECT_FLOAT_EQ(f.stock(1).remaining, 2438 - (f.laid("B").x + f.laid("B").length));
}

TEST(LayoutCommands, ReopeningAStoredLayoutRebuildsItsListsAndRows) {
    PlacedFixture f;
    // highestStock and layoutWidth are spoiled and the filter lists emptied, so each check below
    // shows that reopening rebuilt them rather than kept them.
    f.layout().highestStock = 0;
    f.layout().layoutWidth = 5000;
    f.placement.thicknessFilterEntries.clear();
    f.placement.materialFilterEntries.clear();
    reopenStoredLayout(f.layout(), f.placement, f.state->shell.language);
    EXPECT_EQ(f.layout().highestStock, f.layout().stockCount);
    EXPECT_EQ(f.layout().layoutWidth, 1900);
    // Both lists start with 全て and then follow the material order: thicknesses 19 then 12, names
    // 1x4 then 合板12.
    EXPECT_EQ(f.placement.thicknessFilterEntries, (std::vector<std::string>{"全て", "19", "12"}));
    EXPECT_EQ(f.placement.materialFilterEntries,
              (std::vector<std::string>{"全て", "1x4", "合板12"}));
}

TEST(LayoutCommands, PackLeftBringsTheWorkInAndPacksEveryStock) {
    PlacedFixture f;
    ASSERT_EQ(f.laid("A").stock, f.laid("C").stock);
    // B is pushed 300 to the right and A's work-table length (parts[1]) is cut to 1100, so the
    // command must both take in the new length and pack.
    f.part("B").x += 300;
    f.work().parts[1].length = 1100; // "A"
    packLeftCommand(f.work(), f.materials(), f.layout(), f.placement);
    // A takes its work-table length of 1100, and C follows at 1100 + 1. B, alone on its stock,
    // returns to 0.
    EXPECT_EQ(f.laid("A").length, 1100);
    EXPECT_EQ(f.laid("A").x, 0);
    EXPECT_EQ(f.laid("C").x, 1101) << "behind A with the kerf";
    EXPECT_EQ(f.laid("B").x, 0);
}

} // namespace
} // namespace hozokko
