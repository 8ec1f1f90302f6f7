// Dimension-line geometry: the measured values, the preview beside the
// measured segment, the arrowheads and the value texts.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "drawings/dimension_geometry.h"

namespace hozokko {
namespace {

// Horizontal measures the x difference (400 − 100 = 300) and vertical the y difference (260 − 200
// = 60). Each case is checked with the points in both orders, so the value does not depend on
// which point was clicked first.
TEST(DimensionGeometry, ValuesByDirectionOnTheGrid) {
    struct Case {
        DimensionDirection direction;
        float value;
    };
    const ViewPoint first{100, 200};
    const ViewPoint second{400, 260};
    for (const Case c :
         {Case{DimensionDirection::automatic, 305.95f}, Case{DimensionDirection::horizontal, 300},
          Case{DimensionDirection::vertical, 60}}) {
        EXPECT_FLOAT_EQ(measuredValue(frontView, first, second, c.direction), c.value);
        EXPECT_FLOAT_EQ(measuredValue(frontView, second, first, c.direction), c.value);
    }
    // The value text starts with a blank and keeps one decimal, so 305.95 shows as 306.0.
    EXPECT_EQ(dimensionValueText(305.95f), " 306.0");
    // The front view snaps the points first; the other views measure as they are.
    EXPECT_FLOAT_EQ(
        measuredValue(frontView, {0.02f, 0}, {10.02f, 0}, DimensionDirection::horizontal), 10);
    // Unsnapped, 10.12 comes back as 10.1, so the top view's value is still held to one decimal.
    EXPECT_FLOAT_EQ(measuredValue(topView, {0, 0}, {10.12f, 0}, DimensionDirection::horizontal),
                    10.1f);
    // The same place twice, or a direction across it, measures nothing.
    EXPECT_EQ(measuredValue(sideView, {5, 5}, {5, 40}, DimensionDirection::horizontal), 0);
}

// Horizontal keeps both x values and moves the first point to the second one's y (260). Vertical
// keeps both y values and moves it to the second one's x (400). Automatic leaves the segment as it
// was.
TEST(DimensionGeometry, TheMeasuredSegmentFollowsTheDirection) {
    const ViewSegment measured{{100, 200}, {400, 260}};
    EXPECT_EQ(alignMeasured(measured, DimensionDirection::automatic), measured);
    EXPECT_EQ(alignMeasured(measured, DimensionDirection::horizontal),
              (ViewSegment{{100, 260}, {400, 260}}));
    EXPECT_EQ(alignMeasured(measured, DimensionDirection::vertical),
              (ViewSegment{{400, 200}, {400, 260}}));
}

// Compares within a thousandth, because preview points are computed in floating point rather than
// copied.
void expectNear(const ViewPoint& actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

TEST(DimensionGeometry, ThePreviewPassesThroughTheMouse) {
    // Horizontal: above (or below) the segment.
    const ViewSegment across{{100, 200}, {300, 200}};
    const ViewPoint above{180, 150};
    // The mouse at y 150 lies 50 above the segment at y 200. So the dimension line runs at y 150,
    // and the extension line from (100, 200) ends 5 further up, at 145.
    const DimensionPreview up = previewDimensionLine(across, previewDistance(across, above));
    expectNear(up.dimension.a, 100, 150);
    expectNear(up.dimension.b, 300, 150);
    expectNear(up.extension1.b, 100, 145); // 10 % beyond
    EXPECT_EQ(up.extension1.a, across.a);

    // Vertical: to the side.
    const ViewSegment down{{100, 200}, {100, 300}};
    // For a vertical segment only the mouse's x counts: 40 to the right puts the line at x 140 and
    // the extension end at 144.
    const DimensionPreview right = previewDimensionLine(down, previewDistance(down, {140, 0}));
    expectNear(right.dimension.a, 140, 200);
    expectNear(right.extension2.b, 144, 300);

    // Slanted: parallel to the segment, on the line through the mouse.
    const ViewSegment slant{{0, 0}, {100, 100}};
    const ViewPoint mouse{0, 100};
    // The mouse at (0, 100) lies 100 / √2 from the line y = x. Moving both ends by (−50, 50) puts
    // the dimension line through it.
    const DimensionPreview beside = previewDimensionLine(slant, previewDistance(slant, mouse));
    expectNear(beside.dimension.a, -50, 50);
    expectNear(beside.dimension.b, 50, 150);

    // With t = 0 the preview lies on the segment.
    const DimensionPreview on = previewDimensionLine(slant, 0);
    EXPECT_EQ(on.dimension, slant);
}

TEST(DimensionGeometry, ArrowheadsGoOutsideUpToFifteenMillimetres) {
    struct Case {
        float length;
        bool inside;
    };
    // 15 is the last length listed with the heads outside; 15.05 already puts them inside.
    for (const Case c : {Case{15, false}, Case{15.05f, true}, Case{3, false}, Case{300, true}}) {
        SCOPED_TRACE(c.length);
        const ViewPoint e1{100, 50};
        const ViewPoint e2{100 + c.length, 50};
        EXPECT_EQ(arrowsInside(e1, e2), c.inside);
        // Each wing is 4 long, the third argument, and 0.3 radian off the line. Strokes 0 and 1
        // form e1's head and 2 and 3 form e2's, with the two wings mirrored about the line.
        const auto strokes = arrowStrokes(e1, e2, 4);
        // Each head's wings run towards the other end when inside.
        const double direction = c.inside ? 1 : -1;
        EXPECT_EQ(strokes[0].a, e1);
        EXPECT_NEAR((strokes[0].b.x - e1.x) * direction, 4 * std::cos(0.3), 1e-4);
        EXPECT_NEAR(strokes[0].b.y - e1.y, direction * 4 * std::sin(0.3), 1e-4);
        EXPECT_NEAR(strokes[1].b.y - e1.y, -direction * 4 * std::sin(0.3), 1e-4);
        EXPECT_EQ(strokes[2].a, e2);
        EXPECT_NEAR((e2.x - strokes[3].b.x) * direction, 4 * std::cos(0.3), 1e-4);
    }
}

TEST(DimensionGeometry, ValueTextsAndTheValueBox) {
    // A value below one loses its leading zero, and a large value keeps all its digits.
    EXPECT_EQ(dimensionValueText(0.5f), " .5");
    EXPECT_EQ(dimensionValueText(1200), " 1200.0");
    // The value box shows the same text without the leading blank.
    EXPECT_EQ(valueBoxText(305.95f), "306.0");
    EXPECT_EQ(valueBoxText(0.5f), ".5");
    struct Case {
        const char* typed;
        float value;
    };
    // A typed value is rounded to one decimal, so 12.36 gives 12.4. Full-width digits and point
    // read as ordinary ones, and a leading blank and a trailing unit are skipped. Text with no
    // number, or no text at all, gives 0.
    for (const Case c :
         {Case{"250", 250}, Case{"12.34", 12.3f}, Case{"12.36", 12.4f}, Case{"abc", 0}, Case{"", 0},
          Case{" 7.5mm", 7.5f}, Case{"２５０", 250}, Case{"１２．３６", 12.4f}}) {
        EXPECT_FLOAT_EQ(valueFromBox(c.typed), c.value) << c.typed;
    }
    // Label sizes are held to 8 through 20 points.
    EXPECT_EQ(clampedValueSize(0), 8);
    EXPECT_EQ(clampedValueSize(12), 12);
    EXPECT_EQ(clampedValueSize(21), 20);
}

} // namespace
} // namespace hozokko
