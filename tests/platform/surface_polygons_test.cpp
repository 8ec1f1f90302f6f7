// Tests of the surface mapping and the polygon operations: user scale,
// page offsets, twips and pixels per inch, as the recording surface sees them.
#include "platform/surface_polygons.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/recording_surface.h"

namespace hozokko {
namespace {

using Kind = DrawCall::Kind;

// A sheet of 1500 x 1000 pixels at 150 pixels per inch: 14400 x 9600 twips.
class SurfacePolygonsTest : public ::testing::Test {
protected:
    SurfacePolygonsTest() : surface(DeviceSize::fromPixels(1500, 1000, 150)) {
        surface.setScale({-200, -300, 2880, 1920}); // 5 twips per unit both ways
    }

    RecordingSurface surface;
};

TEST_F(SurfacePolygonsTest, PolygonsMapFromTheScaleOriginThroughTwipsToPixels) {
    const DeviceMapping mapping = mapToDevice(surface);
    EXPECT_DOUBLE_EQ(mapping.xFactor, 5);
    EXPECT_DOUBLE_EQ(mapping.yFactor, 5);
    surface.setFill({0x123456, FillStyle::solid});
    const std::array<double, 6> triangle{-200, -300, 376, -300, 376, 84};
    fillPolygon(surface, mapping, triangle);
    const DrawCall& call = surface.calls().back();
    ASSERT_EQ(call.kind, Kind::polygon);
    EXPECT_EQ(call.rule, FillRule::winding);
    EXPECT_EQ(call.fill.colour, 0x123456u);
    // (376 + 200) units * 5 twips * 150 / 1440 = 300 pixels.
    const std::vector<SurfacePoint> expected{{0, 0}, {300, 0}, {300, 200}};
    EXPECT_EQ(call.points, expected);
    // The user-unit calls of the surface land on the same pixels.
    EXPECT_EQ(surface.toDevice(376, 84), (SurfacePoint{300, 200}));
}

TEST_F(SurfacePolygonsTest, PageOffsetsKeepTheShapesOnTheSheetCoordinates) {
    // The sheet has 720 twips (75 pixels) unprintable on the left and 480
    // on top; the scale spans the whole sheet.
    surface.setPageOffsets({720, 480, 720, 480});
    const DeviceMapping mapping = mapToDevice(surface);
    EXPECT_DOUBLE_EQ(mapping.xFactor, (14400.0 + 1440) / 2880);
    const std::array<double, 8> box{-200, -300, 0, -300, 0, 0, -200, 0};
    outlinePolygon(surface, mapping, box);
    const DrawCall& outline = surface.calls().back();
    ASSERT_EQ(outline.kind, Kind::polyline);
    ASSERT_EQ(outline.points.size(), 5u);
    EXPECT_EQ(outline.points.front(), outline.points.back());
    EXPECT_DOUBLE_EQ(outline.points[0].x, -75);
    EXPECT_DOUBLE_EQ(outline.points[0].y, -50);
    EXPECT_DOUBLE_EQ(outline.points[2].x, 200 * mapping.xFactor * 150 / 1440 - 75);
    const SurfacePoint viaSurface = surface.toDevice(0, 0);
    EXPECT_DOUBLE_EQ(viaSurface.x, outline.points[2].x);
    EXPECT_DOUBLE_EQ(viaSurface.y, outline.points[2].y);
    EXPECT_DOUBLE_EQ(surface.toUser(viaSurface).x, 0);
}

TEST_F(SurfacePolygonsTest, RawOutlineTakesPointsFromTheScaleOriginUnscaled) {
    const std::array<double, 6> points{-190, -290, -100, -290, -100, -200};
    outlineRaw(surface, points);
    const std::vector<SurfacePoint> expected{{10, 10}, {100, 10}, {100, 100}, {10, 10}};
    EXPECT_EQ(surface.calls().back().points, expected);
}

TEST_F(SurfacePolygonsTest, EllipseInBoxDrawsInTheBoxAndScalesTheSize) {
    const DeviceMapping mapping = mapToDevice(surface);
    const std::array<double, 4> box{-200, -300, -104, -204};
    // CLng(24 * 5 * 150 / 1440) = CLng(12.5) = 12, halves to even.
    EXPECT_EQ(ellipseInBox(surface, mapping, box, 24), 12);
    const DrawCall& ellipse = surface.calls().back();
    ASSERT_EQ(ellipse.kind, Kind::ellipse);
    EXPECT_EQ(ellipse.points[0], (SurfacePoint{0, 0}));
    EXPECT_EQ(ellipse.points[1], (SurfacePoint{50, 50}));
}

TEST_F(SurfacePolygonsTest, RecordedTextUsesTheFixedMetricInUserUnits) {
    surface.setFont({"ＭＳ ゴシック", 12, true}); // 25 pixels an em at 150 per inch
    EXPECT_DOUBLE_EQ(surface.deviceTextHeight(), 25);
    EXPECT_DOUBLE_EQ(surface.deviceTextWidth("残り12ﾟ"), 2 * 25 + 3 * 12.5);
    // 25 pixels = 240 twips = 48 units of 5 twips.
    EXPECT_DOUBLE_EQ(surface.textHeight(), 48);
    surface.setTextColour(redColour);
    surface.text(-100, -200, "残り");
    const DrawCall& text = surface.calls().back();
    EXPECT_EQ(text.text, "残り");
    EXPECT_EQ(text.textColour, redColour);
    EXPECT_TRUE(text.font.bold);
    EXPECT_EQ(text.points[0], surface.toDevice(-100, -200));
}

} // namespace
} // namespace hozokko
