// One view drawn on a recording surface: the parts' edges, the snap points
// with one handle per distinct projected corner, and the dimension lines
// with their values, arrowheads and labels.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "drawings/drawing_fixture.h"
#include "drawings/view_drawing.h"

namespace hozokko {
namespace {

using testing::addBox;
using testing::DrawingFixture;

int linesOfPen(const RecordingSurface& surface, Colour colour, double width) {
    int count = 0;
    for (const DrawCall& call : surface.callsOfKind(DrawCall::Kind::line))
        if (call.pen.colour == colour && call.pen.width == width)
            ++count;
    return count;
}

TEST(ViewSnapPoints, SharedCornersGiveOneHandleAndAnEdgeEndOnOneInItsView) {
    WorkTables work;
    // A board along X, 100 x 20 x 50, and a second one whose start corner
    // (low x, high y, high z) is the first one's far corner.
    addBox(work, {100, 0, 0}, {200, 20, 50});
    // On its own a box shows 4 distinct corners in every view: each edge
    // that runs along the line of sight is seen end-on.
    for (int view = 1; view <= 3; ++view)
        EXPECT_EQ(collectSnapPoints(work, view).count(), 4) << view;

    addBox(work, {200, 20, 50}, {300, 60, 90});
    // The two boxes meet in one corner: 4 + 4 - 1 in every view.
    for (int view = 1; view <= 3; ++view)
        EXPECT_EQ(collectSnapPoints(work, view).count(), 7) << view;

    // Corners 1 and 7 differ in y only (the edge 1-7 runs up the end of
    // the board): one handle in the top view, two in the front and side.
    const PartRecord& board = work.parts[1];
    struct Case {
        int view;
        bool same;
    };
    for (const Case c : {Case{topView, true}, Case{frontView, false}, Case{sideView, false}}) {
        ViewSnapPoints snaps;
        const int first = snaps.add(projectToView(c.view, partCorner(board, 1)));
        const int second = snaps.add(projectToView(c.view, partCorner(board, 7)));
        EXPECT_EQ(first == second, c.same) << c.view;
    }
}

TEST(ViewSnapPoints, AHandleIsFoundWithinItsSquare) {
    ViewSnapPoints snaps;
    snaps.add({100, 100});
    snaps.add({110, 100});
    EXPECT_EQ(snaps.handleAt({103, 97}, 3.5), 1);
    EXPECT_EQ(snaps.handleAt({107, 100}, 3.5), 2); // both squares hold it: the later is on top
    EXPECT_EQ(snaps.handleAt({100, 104}, 3.5), std::nullopt);
}

TEST(ViewDrawing, EveryPartIsTwelveBlackEdgesTwoPixelsWide) {
    DrawingFixture f;
    addBox(f.work, {100, 100, 100}, {200, 120, 150});
    addBox(f.work, {100, 150, 100}, {200, 170, 150});
    f.work.parts[2].deleted = -1;
    const auto surface = f.viewSurface();
    DrawnView drawn;
    drawView(*surface, frontView, f.work, f.dimensions, {}, {}, drawn);
    EXPECT_EQ(linesOfPen(*surface, blackColour, 2), 12);
    EXPECT_EQ(drawn.snapPoints.count(), 4);
    EXPECT_EQ(drawn.view, frontView);
}

DimensionLine horizontalLine(float length) {
    DimensionLine line;
    line.view = frontView;
    line.kind = "R";
    line.pointX1 = 100;
    line.pointY1 = 200;
    line.pointX2 = 100 + length;
    line.pointY2 = 200;
    line.lineX1 = 100;
    line.lineY1 = 150;
    line.lineX2 = 100 + length;
    line.lineY2 = 150;
    line.value = length;
    line.labelX = 120;
    line.labelY = 120;
    line.fontSize = 12;
    return line;
}

TEST(ViewDrawing, ValuesAreDrawnBlackOrRedWithBlueLinesAndALabelEach) {
    DrawingFixture f;
    f.dimensions.dimensionCount = 4;
    f.dimensions.dimensionLines[1] = horizontalLine(300);
    f.dimensions.dimensionLines[2] = horizontalLine(0.5f);
    f.dimensions.dimensionLines[3] = horizontalLine(50);
    f.dimensions.dimensionLines[3].value = 0; // deleted
    f.dimensions.dimensionLines[4] = horizontalLine(80);
    f.dimensions.dimensionLines[4].view = topView;
    const auto surface = f.viewSurface();
    DrawnView drawn;
    drawView(*surface, frontView, f.work, f.dimensions, {2, false}, {}, drawn);

    const auto texts = surface->callsOfKind(DrawCall::Kind::text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, " 300.0");
    EXPECT_EQ(texts[0].textColour, blackColour);
    EXPECT_EQ(texts[1].text, " .5");
    EXPECT_EQ(texts[1].textColour, selectedValueColour);
    EXPECT_EQ(texts[0].points[0], (SurfacePoint{120, 120}));
    // Three strokes and four arrowhead strokes per line, blue, 1 pixel.
    EXPECT_EQ(linesOfPen(*surface, dimensionLineColour, 1), 14);

    ASSERT_EQ(drawn.labels.size(), 2u);
    EXPECT_EQ(drawn.labels[0].line, 1);
    // " ####.0" at 12 points: 7 half-width characters of 8 pixels, 16 high.
    EXPECT_DOUBLE_EQ(drawn.labels[0].area.width, 56);
    EXPECT_DOUBLE_EQ(drawn.labels[0].area.height, 16);
    EXPECT_EQ(drawn.labelAt({130, 130}), 2); // the later label lies on top
    EXPECT_EQ(drawn.labelAt({300, 130}), 0);

    // While the selected value is placed it is not drawn; its line is.
    const auto placing = f.viewSurface();
    drawView(*placing, frontView, f.work, f.dimensions, {2, true}, {}, drawn);
    EXPECT_EQ(placing->callsOfKind(DrawCall::Kind::text).size(), 1u);
    EXPECT_EQ(linesOfPen(*placing, dimensionLineColour, 1), 14);
}

TEST(ViewDrawing, TextSizesAreHeldToEightToTwenty) {
    DrawingFixture f;
    f.dimensions.dimensionCount = 3;
    for (int k = 1; k <= 3; ++k)
        f.dimensions.dimensionLines[static_cast<std::size_t>(k)] = horizontalLine(100);
    f.dimensions.dimensionLines[1].fontSize = 0;
    f.dimensions.dimensionLines[2].fontSize = 14;
    f.dimensions.dimensionLines[3].fontSize = 72;
    const auto surface = f.viewSurface();
    DrawnView drawn;
    drawView(*surface, frontView, f.work, f.dimensions, {}, {"ＭＳ Ｐゴシック", 1}, drawn);
    const auto texts = surface->callsOfKind(DrawCall::Kind::text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].font.points, 8);
    EXPECT_EQ(texts[1].font.points, 14);
    EXPECT_EQ(texts[2].font.points, 20);
    EXPECT_EQ(texts[0].font.face, "ＭＳ Ｐゴシック");
}

TEST(ViewDrawing, ALineOfAnotherKindIsOnlyItsValue) {
    DrawingFixture f;
    f.dimensions.dimensionCount = 1;
    f.dimensions.dimensionLines[1] = horizontalLine(100);
    f.dimensions.dimensionLines[1].kind = "T";
    const auto surface = f.viewSurface();
    DrawnView drawn;
    drawView(*surface, frontView, f.work, f.dimensions, {}, {}, drawn);
    EXPECT_EQ(surface->callsOfKind(DrawCall::Kind::text).size(), 1u);
    EXPECT_EQ(surface->callsOfKind(DrawCall::Kind::line).size(), 0u);
}

} // namespace
} // namespace hozokko
