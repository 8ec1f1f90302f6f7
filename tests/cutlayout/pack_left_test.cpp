// Tests of left-packing: square ends, shared angled cuts, the dropped piece,
// the over-length warning and stocks of free placement.
#include <gtest/gtest.h>

#include <vector>

#include "cutlayout/pack_left.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Pieces on stock 0 of a 1820-mm lumber material, given by x and length.
struct PackFixture : LayoutFixture {
    // The free-placement flag is handed straight to the material, so
    // FreePlacementLeavesPiecesWhereTheyAre can pass "1". Stock 0 and both counters are set by
    // hand, so packLeft finds one 1820 x 89 x 19 stock already in use.
    explicit PackFixture(std::string freePlacement = "0") {
        addMaterial("1x4", 19, 89, 1820, 0, std::move(freePlacement));
        layout().stocks[0] = testing::makeStock(1820, 89, 19, 0);
        layout().stockCount = 1;
        layout().highestStock = 1;
    }

    // Pre-incrementing layoutCount puts the first piece in slot 1 and leaves slot 0 unused. Each
    // piece sits on stock 0 at y 160 and is as wide as the material's 89. The reference returned
    // lets a test set ends and flags before packing.
    LayoutPart& addPiece(float x, float length) {
        LayoutPart& piece = layout().layoutParts[static_cast<std::size_t>(++layout().layoutCount)];
        piece = testing::makePiece(0, x, 160, length, 89);
        return piece;
    }

    // The 0 is the stock being packed. startX is the mouse position that
    // DroppedPieceGoesBehindThePieceEndingBeforeTheMouse uses to choose where the selected piece
    // goes.
    void pack(float startX = 0) { packLeft(layout(), materials(), placement, 0, startX); }
};

// The pieces are added out of x order, so packing must sort them by x. With kerf 2, first lands at
// 0, middle at 300 + 2 = 302, and last at 302 + 500 + 2 = 804.
TEST(PackLeft, SquareEndedPiecesFollowEachOtherWithTheKerf) {
    PackFixture f;
    f.placement.kerf = 2;
    LayoutPart& middle = f.addPiece(700, 500);
    LayoutPart& first = f.addPiece(50, 300);
    LayoutPart& last = f.addPiece(1200, 400);
    // This stale flag shows that packing clears sharedCut again between square ends.
    first.sharedCut = true;
    f.pack();
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(middle.x, 300 + 2);
    EXPECT_EQ(last.x, 300 + 500 + 2 * 2);
    for (const LayoutPart* piece : {&first, &middle, &last}) {
        EXPECT_FALSE(piece->sharedCut);
        EXPECT_FALSE(piece->warning);
    }
}

// Each expected x is written as the sum it comes from. The trailing + 1 is the kerf the placement
// starts with, since no case sets one. In the first case the next piece starts one run of 89
// before the 600-mm end: 600 - 89 + 1 = 512. With unequal runs the shorter run, 60, is used and
// the cut is not shared.
TEST(PackLeft, ComplementaryAngledEndsShareOneCut) {
    struct Case {
        float previousAngle;
        float nextAngle;
        float previousRightRun; // endOffsets[1] of the piece before
        float previousLeftRun;  // endOffsets[5] of the piece before
        float previousLength;
        float nextLeftRun; // endOffsets[7] of the piece after
        float expectedX;
        bool expectedShared;
        const char* why;
    };
    const Case cases[] = {
        {45, 135, 89, 0, 600, 89, 600 - 89 + 1, true, "one cut-back run before the end, plus kerf"},
        {135, 45, 89, 0, 600, 89, 600 - 89 + 1, true, "the other way round"},
        {45, 135, 89, 0, 600, 60, 600 - 60 + 1, false, "unequal runs: the shorter, not shared"},
        {45, 135, 89, 50, 100, 89, 89 + 1, true, "short piece cut back at its left end too"},
        {45, 45, 89, 0, 600, 89, 600 + 1, false, "same side of square: no sharing"},
        {90, 90, 89, 0, 600, 89, 600 + 1, false, "square ends"},
        {45, 90, 89, 0, 600, 89, 600 + 1, false, "one square end"},
    };
    // Every case gets a fresh fixture. The previous piece sits at x 0 and the next at 900, so
    // packing has to pull the next piece left against it.
    for (const Case& c : cases) {
        PackFixture f;
        LayoutPart& previous = f.addPiece(0, c.previousLength);
        previous.endAngles[1] = c.previousAngle;
        previous.endOffsets[1] = c.previousRightRun;
        previous.endOffsets[5] = c.previousLeftRun;
        LayoutPart& next = f.addPiece(900, 500);
        next.endAngles[0] = c.nextAngle;
        next.endOffsets[7] = c.nextLeftRun;
        f.pack();
        EXPECT_EQ(next.x, c.expectedX) << c.why;
        EXPECT_EQ(next.sharedCut, c.expectedShared) << c.why;
    }
}

// a, b and c end at 400, 801 and 1202. With the mouse at 850, b is the piece ending before it, so
// the dropped piece goes to 801 + 1 = 802. c is pushed on to 802 + 200 + 1 = 1003. Slot 4, the
// dropped piece, is marked as both pointed and selected.
TEST(PackLeft, DroppedPieceGoesBehindThePieceEndingBeforeTheMouse) {
    PackFixture f;
    LayoutPart& a = f.addPiece(0, 400);
    LayoutPart& b = f.addPiece(401, 400);
    LayoutPart& c = f.addPiece(802, 400);
    LayoutPart& dropped = f.addPiece(30, 200);
    f.placement.pointedPart = 4;
    f.placement.selectedPart = 4;
    f.pack(/*startX=*/850);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.x, 401);
    EXPECT_EQ(dropped.x, 802);
    EXPECT_EQ(c.x, 1003);
    EXPECT_EQ(f.placement.currentStock, 0);
}

// a fills 0 to 1000, b is packed to 1001 and ends exactly at 1820, and c follows at 1821. Only c
// is past the stock's length, so only c is marked.
TEST(PackLeft, PiecesPastTheStockEndAreMarked) {
    PackFixture f;
    LayoutPart& a = f.addPiece(0, 1000);
    LayoutPart& b = f.addPiece(1000, 819);
    LayoutPart& c = f.addPiece(1900, 1);
    f.pack();
    EXPECT_FALSE(a.warning);
    EXPECT_FALSE(b.warning) << "ends at 1820";
    EXPECT_TRUE(c.warning);
}

// With free placement the piece keeps its x of 250. highestStock is lowered to 0 first, so the two
// packLeft calls show it is only ever raised to the stock being packed, even when pieces are not
// moved.
TEST(PackLeft, FreePlacementLeavesPiecesWhereTheyAre) {
    PackFixture f("1");
    LayoutPart& piece = f.addPiece(250, 400);
    f.layout().highestStock = 0;
    f.pack();
    EXPECT_EQ(piece.x, 250);
    EXPECT_EQ(f.layout().highestStock, 0) << "stock 0 is not above 0";
    packLeft(f.layout(), f.materials(), f.placement, 3, 0);
    EXPECT_EQ(f.layout().highestStock, 3) << "raised before anything else";
}

} // namespace
} // namespace hozokko
