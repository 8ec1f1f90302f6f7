// Tests of the layout operations: copying the work in, keeping a layout in
// step with a changed work, the rows around a change of spacing, inserting a
// stock and the remaining length.
#include <gtest/gtest.h>

#include <vector>

#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// The part with no width takes the material's 89 in both the layout and the work; the other keeps
// its 45. The call returns 0, and layoutWidth is raised from 1000 to 3650, the longest material. A
// copied part is not yet laid, so its y is notLaidY.
TEST(LayoutOperations, CopyGivesWidthlessPartsTheMaterialWidthInTheWorkToo) {
    LayoutFixture f;
    const int16_t lumber = f.addMaterial("2x4", 38, 89, 3650);
    f.addPart(lumber, 700, 0, "no width");
    f.addPart(lumber, 700, 45, "own width");
    f.work().parts[1].endAngles = {45, 135, 1, 0, 7};
    f.work().parts[1].endOffsets = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    f.layout().layoutWidth = 1000;

    EXPECT_EQ(copyWorkToLayout(f.work(), f.materials(), f.layout(), f.placement), 0);
    EXPECT_EQ(f.layout().layoutCount, 2);
    const LayoutPart& copied = f.layout().layoutParts[1];
    EXPECT_EQ(copied.width, 89);
    EXPECT_EQ(copied.initialWidth, 89);
    EXPECT_EQ(f.work().parts[1].width, 89);
    EXPECT_EQ(copied.thickness, 38);
    EXPECT_EQ(copied.materialName, "2x4");
    EXPECT_EQ(copied.y, notLaidY);
    EXPECT_EQ(copied.endOffsets[8], 8);
    EXPECT_EQ(copied.endAngles[1], 135);
    EXPECT_EQ(copied.endAngles[4], 0) << "the unused fifth value is not copied";
    EXPECT_EQ(f.layout().layoutParts[2].width, 45);
    EXPECT_EQ(f.layout().layoutWidth, 3650) << "raised to the longest material";
}

// 905 dowel parts fill the slots up to lastSlot, and the call returns 5. layoutWidth starts at 0
// and the longest material is only 900, yet the width becomes 1900.
TEST(LayoutOperations, CopyKeepsLayoutWidthAtLeast1900AndDropsPartsBeyondTheSlots) {
    LayoutFixture f;
    const int16_t dowel = f.addMaterial("dowel", 6, 6, 900);
    for (int i = 0; i < 905; ++i)
        f.addPart(dowel, 50);
    f.layout().layoutWidth = 0;
    EXPECT_EQ(copyWorkToLayout(f.work(), f.materials(), f.layout(), f.placement), 5);
    EXPECT_EQ(f.layout().layoutCount, LayoutTables::lastSlot);
    EXPECT_EQ(f.layout().layoutWidth, 1900);
}

// The part sits in the last slot, beyond layoutCount 3, yet clearLayout resets it as well,
// together with the counts, layoutPresent and the last pointed part, which becomes -1.
TEST(LayoutOperations, ClearUnplacesEverySlot) {
    LayoutFixture f;
    LayoutPart& part = f.layout().layoutParts[LayoutTables::lastSlot];
    part = testing::makePiece(4, 12, 300, 100, 50);
    part.warning = true;
    part.rotated = 1;
    part.mirrored = true;
    f.layout().layoutCount = 3;
    f.layout().stockCount = 5;
    f.layout().highestStock = 5;
    f.layout().layoutPresent = true;
    f.placement.lastPointedPart = 2;
    clearLayout(f.layout(), f.placement);
    EXPECT_EQ(part.y, notLaidY);
    EXPECT_EQ(part.x, 0);
    EXPECT_EQ(part.stock, 0);
    EXPECT_FALSE(part.warning || part.mirrored);
    EXPECT_EQ(part.rotated, 0);
    EXPECT_EQ(f.layout().layoutCount + f.layout().stockCount + f.layout().highestStock, 0);
    EXPECT_FALSE(f.layout().layoutPresent);
    EXPECT_EQ(f.placement.lastPointedPart, -1);
}

// Each 1500 part needs its own 1820 stock, since 1500 + 1 + 1500 is more than 1820.
TEST(LayoutSync, ChangedKeyMovesThePartToTheLastStockOfItsMaterial) {
    LayoutFixture f;
    const int16_t lumber = f.addMaterial("1x4", 19, 89, 1820);
    f.addPart(lumber, 1500, 0, "A");
    f.addPart(lumber, 1500, 0, "B");
    f.autoPlace();
    ASSERT_EQ(f.layout().stockCount, 2);
    ASSERT_EQ(f.laid("A").stock, 0);
    ASSERT_EQ(f.laid("B").stock, 1);

    // Changing A's key counts as deleting A and appending A2. B moves down to slot 1 and A2 takes
    // slot 2 on stock 1, the last stock of its material. It is packed behind B at 1500 + 1 = 1501
    // and ends at 3001, past the stock's 1820, so it is flagged.
    f.work().parts[1].key = "A2";
    const SyncReport report =
        syncLayoutWithWork(f.state->work, f.state->materials, f.state->layout, f.placement);

    EXPECT_EQ(report.appendedParts, 1);
    EXPECT_EQ(report.deletedParts, 1);
    EXPECT_EQ(f.layout().layoutCount, 2);
    EXPECT_EQ(f.layout().layoutParts[1].key, "B");
    EXPECT_EQ(f.layout().layoutParts[2].key, "A2");
    EXPECT_EQ(f.layout().stockCount, 2) << "the emptied stock stays";
    const LayoutPart& moved = f.laid("A2");
    EXPECT_EQ(moved.stock, 1);
    EXPECT_EQ(moved.y, f.row(1).top);
    EXPECT_EQ(moved.x, 1501) << "packed behind B";
    EXPECT_TRUE(moved.warning) << "beyond the stock's end";
    EXPECT_EQ(f.placement.pointedPart, 2) << "follows the appended part through the deletion";
    EXPECT_EQ(f.placement.selectedPart, 2);
}

// Oak, the thicker material, sorts to stock 0. The sync removes its layout part but leaves stock 0
// and its record unchanged.
TEST(LayoutSync, DeletedPartLeavesItsStock) {
    LayoutFixture f;
    const int16_t pine = f.addMaterial("pine", 19, 89, 1820);
    const int16_t oak = f.addMaterial("oak", 24, 140, 2000);
    f.addPart(pine, 400, 0, "pine");
    f.addPart(oak, 400, 0, "oak");
    f.autoPlace();
    ASSERT_EQ(f.layout().stockCount, 2);
    // The first two stock records are copied so that stock 0 can be compared after the sync.
    const std::vector<StockRecord> stocksBefore(f.layout().stocks.begin(),
                                                f.layout().stocks.begin() + 2);

    f.work().partCount = 1; // the oak part is gone from the work
    const SyncReport report =
        syncLayoutWithWork(f.state->work, f.state->materials, f.state->layout, f.placement);

    EXPECT_EQ(report.deletedParts, 1);
    EXPECT_EQ(f.layout().layoutCount, 1);
    EXPECT_EQ(f.layout().layoutParts[1].key, "pine");
    EXPECT_EQ(f.layout().stockCount, 2);
    EXPECT_EQ(f.stock(0).material, oak);
    EXPECT_EQ(f.stock(0), stocksBefore[0]);
}

// Oak is added only after placing, so no oak stock exists yet. The sync appends stock 1 from the
// material's length, width and unit price, with 1200.5 stored as 1200, and takes typeNumber 7 from
// the work part. The part goes to x 0 on the new row, and layoutWidth grows to oak's 2400.
TEST(LayoutSync, NewMaterialGetsANewStockAtTheEnd) {
    LayoutFixture f;
    const int16_t pine = f.addMaterial("pine", 19, 89, 1820, 300);
    const int16_t oak = f.addMaterial("oak", 24, 140, 2400, 1200.5);
    f.addPart(pine, 400, 0, "pine");
    f.autoPlace();
    f.addPart(oak, 300, 0, "oak");
    f.work().parts[2].typeNumber = 7;
    syncLayoutWithWork(f.state->work, f.state->materials, f.state->layout, f.placement);

    EXPECT_EQ(f.layout().stockCount, 2);
    EXPECT_EQ(f.layout().highestStock, 2);
    const StockRecord& added = f.stock(1);
    EXPECT_EQ(added.material, oak);
    EXPECT_EQ(added.length, 2400);
    EXPECT_EQ(added.width, 140);
    EXPECT_EQ(added.price, 1200);
    EXPECT_EQ(added.typeNumber, 7);
    EXPECT_EQ(added.rowTop, f.row(1).top);
    const LayoutPart& part = f.laid("oak");
    EXPECT_EQ(part.stock, 1);
    EXPECT_EQ(part.y, f.row(1).top);
    EXPECT_EQ(part.x, 0);
    EXPECT_EQ(part.width, 140);
    EXPECT_EQ(f.layout().layoutWidth, 2400);
    EXPECT_EQ(f.placement.stockCustomized[2], 1) << "the slot after the last stock is marked";
}

// The laid part is mirrored, turned over and rotated, and the work's new length and ends are
// turned the same way before they are stored. The angles {60, 90, 1, 0} are mirrored to {90, 60,
// 0, 1}, and then 180 minus each of the first two gives {90, 120, 0, 1}.
TEST(LayoutSync, FreshWorkValuesAreTurnedTheWayThePartLies) {
    LayoutFixture f;
    const int16_t lumber = f.addMaterial("2x4", 38, 89, 1820);
    f.addPart(lumber, 600, 0, "part");
    f.autoPlace();
    LayoutPart& part = f.layout().layoutParts[1];
    part.mirrored = true;
    part.turnedOver = true;
    part.rotated = 1;
    part.x = 0;
    PartRecord& workPart = f.work().parts[1];
    workPart.length = 650;
    workPart.endAngles = {60, 90, 1, 0, 0};
    workPart.endOffsets = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    syncLayoutWithWork(f.work(), f.materials(), f.layout(), f.placement,
                       /*verticalGuideShown=*/true);

    // Mirrored: ends exchanged; then turned over: 180 minus each angle.
    EXPECT_EQ(part.endAngles[0], 90);
    EXPECT_EQ(part.endAngles[1], 120);
    EXPECT_EQ(part.endAngles[2], 0);
    EXPECT_EQ(part.endAngles[3], 1);
    // Mirror 7/3, 8/4, 1/5, 2/6, then turn-over 1/3, 2/4, 5/7, 6/8.
    EXPECT_EQ(part.endOffsets, (std::array<float, 9>{0, 7, 8, 5, 6, 3, 4, 1, 2}));
    // initialWidth stays at the unrotated width 89.
    EXPECT_EQ(part.length, 89) << "rotated: length and width exchanged";
    EXPECT_EQ(part.width, 650);
    EXPECT_EQ(part.initialWidth, 89);
}

// With the vertical guide hidden, each stock is repacked and the part moves from x 250 to 0; with
// the guide shown, it keeps 250.
TEST(LayoutSync, PacksEveryStockUnlessTheGuideIsShown) {
    for (const bool guideShown : {false, true}) {
        LayoutFixture f;
        const int16_t lumber = f.addMaterial("1x4", 19, 89, 1820);
        f.addPart(lumber, 400, 0, "A");
        f.autoPlace();
        f.layout().layoutParts[1].x = 250;
        syncLayoutWithWork(f.state->work, f.state->materials, f.state->layout, f.placement,
                           guideShown);
        EXPECT_EQ(f.laid("A").x, guideShown ? 250 : 0);
    }
}

// At 24 mm, oak sorts before the 19-mm pine, and the two 1500 pine parts need a stock each. Layout
// part 1 is moved 20 below its row's top and flagged, to show that the offset survives the spacing
// change and the flag is cleared.
TEST(LayoutRows, SpacingChangeKeepsPartsInTheirRows) {
    LayoutFixture f;
    const int16_t pine = f.addMaterial("pine", 19, 89, 1820);
    const int16_t oak = f.addMaterial("oak", 24, 140, 2000);
    f.addPart(pine, 1500, 0, "pine1");
    f.addPart(pine, 1500, 0, "pine2");
    f.addPart(oak, 400, 0, "oak");
    f.autoPlace();
    const float offsetInRow = 20;
    f.layout().layoutParts[1].y += offsetInRow;
    f.layout().layoutParts[1].warning = true;

    toRowRelative(f.layout());
    f.placement.rowSpacing = "75";
    toAbsolute(f.layout(), f.placement);

    // Oak sorts first (thicker): stocks oak, pine, pine; gaps 85 and 47.5.
    EXPECT_EQ(f.row(0).top, 185);
    // Row 1 is at 185 + 140 + 85 = 410 and row 2 at 410 + 89 + 47.5 = 546.5. The 85 between oak
    // and pine equals 75 + 10, and the 47.5 between the pine rows equals 75 / 2 + 10.
    EXPECT_EQ(f.row(1).top, 185 + 140 + 85);
    EXPECT_EQ(f.row(2).top, 410 + 89 + 47.5f) << "toAbsolute does not make the gap whole";
    for (int i = 1; i <= 3; ++i) {
        const LayoutPart& part = f.layout().layoutParts[static_cast<std::size_t>(i)];
        EXPECT_EQ(part.y, f.row(part.stock).top + (i == 1 ? offsetInRow : 0)) << i;
        EXPECT_FALSE(part.warning);
    }
    layoutRows(f.layout(), f.placement);
    // layoutRows rounds the gap itself, 47.5 to the even 48, so row 2 lies at 547.
    EXPECT_EQ(f.row(2).top, 410 + 89 + 48) << "layoutRows makes it whole, halves to even";
}

// Parts lie only on stocks 0 and 2. Row 0 spans 210-299, and row 1 starts at 299 with no gap.
// Although row 1's bottom reads 388, row 2 still starts at 299 + 60 = 359, as if row 1 were not
// there.
TEST(LayoutRows, RowWithoutShownPartsTakesNoSpace) {
    LayoutFixture f;
    LayoutTables& layout = f.layout();
    layout.stockCount = 3;
    for (int s = 0; s < 3; ++s)
        layout.stocks[static_cast<std::size_t>(s)] = testing::makeStock(1820, 89, 19, 1);
    layout.layoutCount = 2;
    layout.layoutParts[1].stock = 0;
    layout.layoutParts[2].stock = 2;
    layoutRows(layout, f.placement);
    EXPECT_EQ(f.row(0).top, 210);
    EXPECT_EQ(f.row(1).top, 299) << "never held a part: no gap, no height";
    EXPECT_EQ(f.row(1).bottom, 388);
    EXPECT_EQ(f.row(2).top, 359);
}

// The insertion follows the current stock 0: the new stock 1 copies stock 0, and B moves from
// stock 1 to stock 2 while keeping its offset within the row. A stays where it was, and the
// current stock is unchanged. Once stockCount is past lastSlot, the insert is refused.
TEST(LayoutOperations, InsertedStockCopiesItsRowAndMovesLaterParts) {
    LayoutFixture f;
    const int16_t lumber = f.addMaterial("1x4", 19, 89, 1820);
    f.addPart(lumber, 1500, 0, "A");
    f.addPart(lumber, 1500, 0, "B");
    f.autoPlace();
    f.placement.currentStock = 0;
    const float aY = f.laid("A").y;
    const float bOffset = f.laid("B").y - f.row(1).top;

    ASSERT_TRUE(insertStock(f.layout(), f.placement));

    EXPECT_EQ(f.layout().stockCount, 3);
    EXPECT_EQ(f.layout().highestStock, 3);
    EXPECT_EQ(f.stock(1), f.stock(0));
    EXPECT_EQ(f.laid("A").stock, 0);
    EXPECT_EQ(f.laid("A").y, aY);
    EXPECT_EQ(f.laid("B").stock, 2);
    EXPECT_EQ(f.laid("B").y - f.row(2).top, bOffset);
    EXPECT_EQ(f.placement.currentStock, 0);

    f.layout().stockCount = LayoutTables::lastSlot + 1;
    EXPECT_FALSE(insertStock(f.layout(), f.placement)) << "every slot in use";
}

TEST(LayoutOperations, RemainingLengthOfAStock) {
    LayoutFixture f;
    LayoutTables& layout = f.layout();
    layout.stocks[1].length = 1820;
    layout.stocks[2].length = 910;
    layout.layoutCount = 3;
    layout.layoutParts[1] = testing::makePiece(1, 0, 400, 600, 89);
    layout.layoutParts[2] = testing::makePiece(1, 601, 400, 400.5f, 89);
    layout.layoutParts[3] = testing::makePiece(0, 0, 200, 300, 89);
    updateRemaining(layout, 1);
    updateRemaining(layout, 2);
    EXPECT_EQ(f.stock(1).remaining, 1820 - 1001.5f);
    EXPECT_EQ(f.stock(2).remaining, 910) << "no parts: the whole length";
}

} // namespace
} // namespace hozokko
