// Tests of the cut-layout canvas' view: fitting and wheel zoom within
// 2..25, the scale the scroll values give, the mapping between pixels and
// millimetres and the scroll ranges that reach the whole layout.
#include <gtest/gtest.h>

#include "cutlayout/layout_view.h"

namespace hozokko {
namespace {

// A canvas of 1000 x 600 pixels at 96 per inch: 15000 x 9000 twips.
LayoutView canvasView() {
    LayoutView view;
    view.canvas = DeviceSize::fromPixels(1000, 600, 96);
    // With this origin, a row at y 210 needs a vertical value of 0 to be shown.
    view.verticalOrigin = 210;
    return view;
}

TEST(LayoutView, FitKeepsTheZoomInItsRange) {
    struct Case {
        double widthTwips;
        float layoutWidth;
        int16_t expected;
        const char* why;
    };
    // Each layout width gets 600 added: 1900 becomes 2500, and 3650 becomes 4250, where 15000 /
    // 4250 = 3.5 gives 3. Quotients below 2 rise to 2 and those above 25 stay 25, so 70000 / 2500
    // = 28 gives 25.
    const Case cases[] = {
        {21000, 1900, 8, "Int(21000 / 2500)"},
        {15000, 3650, 3, "a long stock"},
        {4000, 1900, 2, "a narrow window: the smallest zoom, not 1"},
        {1000, 1900, 2, "quotient 0"},
        {62500, 1900, 25, "quotient 25 stays 25"},
        {70000, 1900, 25, "a very wide window does not wrap round to 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitZoom(c.widthTwips, c.layoutWidth), c.expected) << c.why;
}

TEST(LayoutView, AResizedWindowTakesAZoomAboveTwo) {
    // Only a quotient of 3 or more changes the zoom, capped at 25. Otherwise the answer is nullopt
    // and the zoom stays.
    EXPECT_EQ(zoomForWindowWidth(26000, 1900), std::optional<int16_t>(10));
    EXPECT_EQ(zoomForWindowWidth(7800, 1900), std::optional<int16_t>(3)) << "quotient 3";
    EXPECT_EQ(zoomForWindowWidth(7700, 1900), std::nullopt) << "quotient 2 is not";
    EXPECT_EQ(zoomForWindowWidth(100000, 1900), std::optional<int16_t>(25));
}

TEST(LayoutView, WheelStepsTheZoomWithinItsRange) {
    EXPECT_EQ(wheelZoom(15, -120), 16) << "towards the user: closer";
    EXPECT_EQ(wheelZoom(15, 120), 14);
    EXPECT_EQ(wheelZoom(25, -120), 25);
    EXPECT_EQ(wheelZoom(2, 120), 2);
    EXPECT_EQ(wheelZoom(9, 0), 9);
}

TEST(LayoutView, ScrollValuesMoveTheScaleTenMillimetresAStep) {
    LayoutView view = canvasView();
    view.horizontalValue = 4;
    view.verticalValue = 3;
    const UserScale scale = canvasScale(view);
    // Each step moves the scale 10 mm: the left edge is −260 at horizontal step 4, and the top is
    // 210 − 200 + 3 × 10 = 40 at vertical step 3.
    EXPECT_DOUBLE_EQ(scale.left, -260);
    EXPECT_DOUBLE_EQ(scale.top, 210 - 200 + 30);
    EXPECT_DOUBLE_EQ(scale.width, 1000);
    EXPECT_DOUBLE_EQ(scale.height, 600);

    view.zoom = 5;
    // At zoom 5 the width triples to 3000, so a pixel spans 3 mm. Pixel (100, 50) lands 300 right
    // of the left edge at −260 and 150 below the top at 40.
    EXPECT_DOUBLE_EQ(canvasScale(view).width, 3000);
    const LayoutPoint at = canvasToLayout(view, 100, 50);
    EXPECT_FLOAT_EQ(at.x, -260 + 300);
    EXPECT_FLOAT_EQ(at.y, 40 + 150);
    const SurfacePoint back = layoutToCanvas(view, at.x, at.y);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
    EXPECT_DOUBLE_EQ(millimetresPerPixel(view), 3);
}

TEST(LayoutView, ScrollRangesReachTheWholeLayout) {
    LayoutView view = canvasView();
    // CInt(Int(1900) * 15 / 200 + 100) = CInt(242.5) reaches far past the stocks.
    EXPECT_EQ(horizontalScrollMaximum(view, 1900), 242);
    // The drawing's CInt(600 / 10 * 15 + 100) = 1000 reaches 10 m of rows.
    EXPECT_EQ(verticalScrollMaximum(view, 3000), 1000);
    // A layout 40 m deep: the last row's bottom comes into view.
    const int32_t deep = verticalScrollMaximum(view, 40000);
    view.verticalValue = deep;
    const UserScale scale = canvasScale(view);
    // The row's bottom plus 200 is in view, and lies less than one 10-mm step above the canvas'
    // lower edge.
    EXPECT_GE(scale.top + scale.height, 40000 + 200);
    EXPECT_LT(scale.top + scale.height, 40000 + 200 + 10);
    // A long stock at a small zoom.
    view.zoom = 2;
    view.horizontalValue = horizontalScrollMaximum(view, 12000);
    EXPECT_GE(canvasScale(view).left + canvasScale(view).width, 12000 + 400);
}

TEST(LayoutView, WheelZoomKeepsThePointUnderTheMouse) {
    LayoutView view = canvasView();
    view.horizontalValue = 20;
    view.verticalValue = 10;
    const LayoutPoint before = canvasToLayout(view, 500, 300);
    zoomAbout(view, 20, {500, 300});
    EXPECT_EQ(view.zoom, 20);
    const LayoutPoint after = canvasToLayout(view, 500, 300);
    // Zooming from 15 to 20 about (500, 300) keeps that point's layout position within 5 mm.
    // Zooming out about the corner never scrolls below 0.
    EXPECT_NEAR(after.x, before.x, 5);
    EXPECT_NEAR(after.y, before.y, 5);

    zoomAbout(view, 2, {0, 0});
    EXPECT_GE(view.horizontalValue, 0);
    EXPECT_GE(view.verticalValue, 0);
}

TEST(LayoutView, TheValueShowingARowPutsItWhereTheFirstRowStands) {
    LayoutView view = canvasView();
    view.verticalMaximum = 1000;
    EXPECT_EQ(verticalValueShowing(view, 210), 0);
    // (715 − 210) / 10 = 50.5 gives 50. A row above the origin gives 0, and the result never
    // passes verticalMaximum, here 20.
    EXPECT_EQ(verticalValueShowing(view, 715), 50);
    EXPECT_EQ(verticalValueShowing(view, 100), 0);
    view.verticalMaximum = 20;
    EXPECT_EQ(verticalValueShowing(view, 715), 20);
}

} // namespace
} // namespace hozokko
