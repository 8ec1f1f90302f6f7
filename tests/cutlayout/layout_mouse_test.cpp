// Tests of the canvas' mouse decisions: the row and piece under the mouse,
// snapping, clamping, dragging and dropping a piece, and panning.
#include <gtest/gtest.h>

#include "cutlayout/layout_mouse.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Three lumber rows as the default spacing lays them: 19-mm stocks 0 and 1,
// a 12-mm stock 2.
struct MouseFixture : LayoutFixture {
    LayoutMouseState mouse;

    // Rows run 210-299, 359-448 and 558-647, each 89 high, with a gap of 60 between rows 0 and 1
    // and of 110 between rows 1 and 2. Stocks 0 and 1 use the 19-mm material 0, and stock 2 uses
    // the 12-mm material 1.
    MouseFixture() {
        addMaterial("1x4", 19, 89, 1820);
        addMaterial("合板12", 12, 89, 1820);
        LayoutTables& tables = layout();
        tables.stockCount = 3;
        tables.highestStock = 3;
        const float tops[] = {210, 359, 558};
        for (int s = 0; s < 3; ++s) {
            const auto slot = static_cast<std::size_t>(s);
            tables.stocks[slot] = testing::makeStock(1820, 89, s == 2 ? 12.0f : 19.0f,
                                                     static_cast<int16_t>(s == 2 ? 1 : 0));
            tables.stockRows[slot] = {
                .x = 0, .top = tops[s], .length = 1820, .bottom = tops[s] + 89, .shown = 1};
        }
    }

    // Adds a piece at its row's top with the stock's thickness. Piece slots start at 1, so the
    // first piece added gets index 1.
    int16_t addPiece(int stock, float x, float length, float width = 89) {
        LayoutTables& tables = layout();
        const auto index = ++tables.layoutCount;
        tables.layoutParts[static_cast<std::size_t>(index)] =
            testing::makePiece(static_cast<int16_t>(stock), x, row(stock).top, length, width,
                               stock == 2 ? 12.0f : 19.0f);
        return index;
    }
    LayoutPart& piece(int16_t index) {
        return layout().layoutParts[static_cast<std::size_t>(index)];
    }
};

// rowUnderMouse is given the spacing "100" and the current stock 7, which comes back when no row
// reaches y. Worked cases: 329 is row 0's bottom 299 plus 30, half the 60 gap, and there row 1
// wins. 478 is row 1's bottom 448 plus 30, and 702 is row 2's bottom 647 plus 55, half of 110. 409
// is 299 plus the spacing 100 plus 10, which a hover reaches but a drop does not. 110 is 100 above
// row 0's top at 210.
TEST(LayoutMouse, RowUnderTheMouse) {
    MouseFixture f;
    const StockFilter all;
    const StockFilter withoutRow1 = [](int16_t s) { return s != 1; };
    struct Case {
        float y;
        RowSearch form;
        const StockFilter* filter;
        int16_t expected;
        const char* why;
    };
    const Case cases[] = {
        {5, RowSearch::hover, &all, 0, "row 0 reaches up to 0"},
        {0, RowSearch::hover, &all, 7, "nothing at 0: the current stock stays"},
        {50, RowSearch::drop, &all, 7, "a drop reaches only 100 above row 0"},
        {110, RowSearch::drop, &all, 0, "100 above row 0"},
        {320, RowSearch::hover, &all, 0, "below row 0, before half the gap to row 1"},
        {329, RowSearch::hover, &all, 1, "half the gap above row 1: the later row wins"},
        {478, RowSearch::hover, &all, 1, "half the gap below row 1"},
        {409, RowSearch::hover, &withoutRow1, 0, "row 0 reaches the spacing + 10 below it"},
        {409, RowSearch::drop, &withoutRow1, 7, "a drop there: strictly less"},
        {479, RowSearch::hover, &all, 7, "between the reaches of rows 1 and 2"},
        {702, RowSearch::hover, &all, 2, "half the 110 gap below the last row"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowUnderMouse(f.layout(), "100", c.y, c.form, 7, *c.filter), c.expected) << c.why;
}

// The big piece spans x 0-1000 and y 210-299; the small one spans x 100-300 and y 210-260. The
// point (150, 230) lies in both and the smaller wins. A point on an edge is not inside, 0 means no
// piece because piece slots start at 1, and the last call's filter rejects every piece.
TEST(LayoutMouse, PointedPieceIsTheSmallestContainingTheMouse) {
    MouseFixture f;
    const int16_t big = f.addPiece(0, 0, 1000);
    const int16_t small = f.addPiece(0, 100, 200, 50);
    f.addPiece(1, 0, 1000);
    EXPECT_EQ(pointedPiece(f.layout(), 0, {150, 230}), small);
    EXPECT_EQ(pointedPiece(f.layout(), 0, {500, 250}), big);
    EXPECT_EQ(pointedPiece(f.layout(), 0, {0, 250}), 0) << "on the edge: not inside";
    EXPECT_EQ(pointedPiece(f.layout(), 0, {500, 400}), 0) << "only pieces of the stock count";
    EXPECT_EQ(pointedPiece(f.layout(), 0, {500, 250}, [](int16_t) { return false; }), 0);
}

// The 45-degree end makes the piece angled, so its flip buttons show. highestStock is lowered to 0
// to check that hovering over row 1 raises it. A second hover on the same row and piece reports no
// change, and moving past the piece's end at 600 points at nothing and hides the collision marker.
TEST(LayoutMouse, HoverFollowsRowsAndPieces) {
    MouseFixture f;
    const int16_t angled = f.addPiece(1, 0, 600);
    f.piece(angled).endAngles[0] = 45;
    f.layout().highestStock = 0;
    f.placement.collisionMarkers[2].shown = true;

    HoverResult hover = hoverAt(f.layout(), f.placement, f.mouse, {300, 400});
    EXPECT_EQ(f.placement.currentStock, 1);
    EXPECT_EQ(f.layout().highestStock, 1);
    EXPECT_TRUE(hover.rowChanged);
    EXPECT_EQ(f.placement.pointedPart, angled);
    EXPECT_TRUE(hover.pointedChanged);
    EXPECT_TRUE(hover.showFlipButtons);
    EXPECT_EQ(f.placement.lastPointedPart, angled);

    hover = hoverAt(f.layout(), f.placement, f.mouse, {310, 400});
    EXPECT_FALSE(hover.rowChanged);
    EXPECT_FALSE(hover.pointedChanged);

    hover = hoverAt(f.layout(), f.placement, f.mouse, {1000, 400});
    EXPECT_EQ(f.placement.pointedPart, 0);
    EXPECT_FALSE(f.placement.collisionMarkers[2].shown) << "markers go when no piece is pointed";
    EXPECT_FALSE(hasAngledEnd(f.piece(f.addPiece(0, 0, 100)))) << "square ends";
}

// With the same kerf of 1, zoom 15 gives 1 and zoom 8 gives 2, so the tolerance shrinks as the
// zoom grows; a zero kerf gives zero.
TEST(LayoutMouse, SnapToleranceFollowsZoomAndKerf) {
    struct Case {
        int zoom;
        float kerf;
        int16_t expected;
    };
    for (const Case c : {Case{15, 1, 1}, {5, 3, 12}, {2, 5, 50}, {25, 0, 0}, {8, 1, 2}})
        EXPECT_EQ(snapTolerance(c.zoom, c.kerf), c.expected) << c.zoom << " " << c.kerf;
}

// The ghost is 400 x 89 in a row 1820 long spanning 210-299. At x 1600 it would end at 2000, so it
// is pulled back to 1820 - 400 = 1420, and x -30 goes to 0. Both y 150 and y 300 become 210, the
// only top that keeps all 89 of the width inside 210-299.
TEST(LayoutMouse, ClampKeepsTheGhostInItsRow) {
    const StockRow row{.x = 0, .top = 210, .length = 1820, .bottom = 299};
    struct Case {
        LayoutPoint from;
        LayoutPoint expected;
    };
    for (const Case c : {Case{{1600, 250}, {1420, 250}},
                         {{-30, 150}, {0, 210}},
                         {{100, 300}, {100, 210}},
                         {{1420, 210}, {1420, 210}}})
        EXPECT_EQ(clampToRow(row, c.from, 400, 89), c.expected) << c.from.x << " " << c.from.y;
}

// Each case builds a fresh fixture with the 400-long dragged piece at 1500 and the 300-long other
// piece on the same row. In the second case the dragged right end at 197 + 400 = 597 meets 599,
// one before the other's left end at 600, so snapX is 599 - 400 = 199. A right-end cut-back of 30
// moves that snap point to 600 + 300 + 1 + 30 = 931, so snapX becomes 531.
TEST(LayoutMouse, SnapsToTheNearestCornerOfAnotherPiece) {
    struct Case {
        float otherX;
        float cutBack; // of the other piece's left end (offsets 5, 6) or right end (1, 2)
        bool leftEnd;
        LayoutPoint at;
        bool fitX;
        float snapX;
        float guideX;
        bool fitY;
        const char* why;
    };
    // The other piece is 300 long: snap points at its left end and at 301 beyond it.
    const Case cases[] = {
        {0,
         0,
         false,
         {303, 212},
         true,
         301,
         301,
         true,
         "left end to the corner beyond its right end"},
        {600, 0, false, {197, 250}, true, 199, 599, false, "right end a kerf before its left end"},
        {600, 30, true, {572, 250}, true, 570, 570, false, "left end to its left end's cut-back"},
        // The right end's cut-back, drawn at that end, is snapped to there.
        {600,
         30,
         false,
         {529, 250},
         true,
         531,
         931,
         false,
         "right end to its right end's cut-back"},
        {600, 30, false, {572, 250}, false, 0, 0, false, "no cut-back at its left end"},
        {600, 0, false, {1200, 250}, false, 0, 0, false, "too far"},
    };
    for (const Case& c : cases) {
        MouseFixture f;
        const int16_t dragged = f.addPiece(0, 1500, 400);
        const int16_t other = f.addPiece(0, c.otherX, 300);
        f.piece(other).endOffsets[c.leftEnd ? 5 : 1] = c.cutBack;
        f.piece(other).endOffsets[c.leftEnd ? 6 : 2] = c.cutBack;
        rebuildSnapPoints(f.mouse, f.layout(), 1);
        findSnap(f.mouse, f.layout(), dragged, 0, c.at, 5, 1);
        EXPECT_EQ(f.mouse.fitX, c.fitX) << c.why;
        EXPECT_EQ(f.mouse.fitY, c.fitY) << c.why;
        if (c.fitX) {
            EXPECT_EQ(f.mouse.snapX, c.snapX) << c.why;
            // The vertical guide runs from 100 above the row to 100 below it, 110 to 399.
            EXPECT_EQ(f.mouse.verticalGuide, (MarkerLine{false, c.guideX, 110, c.guideX, 399}))
                << c.why;
        }
        // Only the first case starts 2 from the row's top at 210, which is close enough for y to
        // snap; the horizontal guide runs 100 past each end of the 1820 row.
        if (c.fitY) {
            EXPECT_EQ(f.mouse.snapY, 210) << c.why;
            EXPECT_EQ(f.mouse.horizontalGuide, (MarkerLine{false, -100, 210, 1920, 210})) << c.why;
        }
    }
}

// Hovering first makes row 0 current and points at the piece, which the press then selects.
// Dragging to x 1600 leaves the ghost clamped at 1820 - 400 = 1420 on the row top 210.
TEST(LayoutMouse, DraggingPastTheRowEndStopsAtIt) {
    MouseFixture f;
    const int16_t piece = f.addPiece(0, 0, 400);
    hoverAt(f.layout(), f.placement, f.mouse, {100, 250});
    pressAt(f.placement, f.mouse, f.layout(), {100, 250});
    ASSERT_EQ(f.placement.selectedPart, piece);
    const DragFeedback drag = dragSelectedPiece(f.layout(), f.placement, f.mouse, {1600, 250}, 15);
    EXPECT_FALSE(drag.refused);
    EXPECT_FALSE(drag.collision);
    EXPECT_EQ(drag.ghost, (LayoutPoint{1420, 210}));
}

// y 600 lies in stock 2's row, which is 12 mm thick against the piece's 19 mm. The drag already
// moves the piece onto stock 2 but marks it refused. The drop shows one OK/Cancel message, puts
// the piece back on stock 0 at x 0, and still marks the work modified.
TEST(LayoutMouse, DropOnAThinnerStockIsRefused) {
    MouseFixture f;
    const int16_t piece = f.addPiece(0, 0, 400);
    hoverAt(f.layout(), f.placement, f.mouse, {100, 250});
    pressAt(f.placement, f.mouse, f.layout(), {100, 250});
    const DragFeedback drag = dragSelectedPiece(f.layout(), f.placement, f.mouse, {100, 600}, 15);
    EXPECT_TRUE(drag.refused);
    EXPECT_EQ(f.piece(piece).stock, 2) << "carried along while dragging";

    const DropResult result =
        dropSelectedPiece(f.work(), f.layout(), f.materials(), f.placement, f.mouse, {100, 600},
                          f.dialogs, f.state->shell.language);
    EXPECT_EQ(result, DropResult::refused);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, "材料の厚みが違うため、ここには配置できません。");
    EXPECT_EQ(f.dialogs.messages[0].buttons, MessageButtons::okCancel);
    EXPECT_EQ(f.piece(piece).stock, 0);
    EXPECT_EQ(f.piece(piece).x, 0);
    EXPECT_TRUE(f.work().workModified);
}

// The moved piece spans 0-400 and the other 401-801, one apart. Dropped at x 1000, beyond the
// other, it lands behind it: the other is packed to 0 and the moved piece follows at 400 + 1 =
// 401, with no message.
TEST(LayoutMouse, DroppedPieceLandsBehindThePieceBeforeTheMouse) {
    MouseFixture f;
    const int16_t moved = f.addPiece(0, 0, 400);
    const int16_t stays = f.addPiece(0, 401, 400);
    hoverAt(f.layout(), f.placement, f.mouse, {100, 250});
    pressAt(f.placement, f.mouse, f.layout(), {100, 250});
    dragSelectedPiece(f.layout(), f.placement, f.mouse, {1000, 250}, 15);
    const DropResult result =
        dropSelectedPiece(f.work(), f.layout(), f.materials(), f.placement, f.mouse, {1000, 250},
                          f.dialogs, f.state->shell.language);
    EXPECT_EQ(result, DropResult::dropped);
    EXPECT_EQ(f.piece(stays).x, 0);
    EXPECT_EQ(f.piece(moved).x, 401);
    EXPECT_EQ(f.piece(moved).stock, 0);
    EXPECT_EQ(f.piece(moved).y, 210);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(LayoutMouse, PanningMovesTheScrollValueByATenth) {
    struct Case {
        int32_t value;
        float pressed;
        float released;
        int32_t expected;
        const char* why;
    };
    const Case cases[] = {
        {20, 500, 400, 30, "dragged 100 mm upwards"}, {20, 400, 500, 10, "downwards"},
        {95, 500, 300, 100, "kept at the maximum"},   {3, 0, 100, 0, "kept at the minimum"},
        {20, 500, 485, 22, "21.5: halves to even"},   {20, 500, 475, 22, "22.5: halves to even"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panScrollValue(c.value, c.pressed, c.released, 0, 100), c.expected) << c.why;
}

} // namespace
} // namespace hozokko
