// The axis indicator laid over the work's view: only its three boxes cover
// the work, its background is see-through.
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

TEST_F(WorkSceneFixture, TheAxisOverlayIsSeeThroughBesideItsBoxes) {
    AxisIndicator& axis = scene->axisIndicator();
    ASSERT_TRUE(axis.running());
    ASSERT_TRUE(axis.render());
    const vexom::RgbaImage overlay = axis.overlayImage();
    ASSERT_FALSE(overlay.empty());
    int clear = 0, red = 0, green = 0, blue = 0;
    for (int y = 0; y < overlay.height; ++y)
        for (int x = 0; x < overlay.width; ++x) {
            const vexom::RgbaPixel p = overlay.pixel(x, y);
            if (p.a == 0) {
                ++clear;
                continue;
            }
            EXPECT_EQ(p.a, 255);
            red += p.r > p.g && p.r > p.b;
            green += p.g > p.r && p.g > p.b;
            blue += p.b > p.r && p.b > p.g;
        }
    // Most of the square is background; each axis keeps its colour.
    EXPECT_GT(clear, overlay.width * overlay.height / 2);
    EXPECT_EQ(overlay.pixel(0, 0).a, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(blue, 0);
}

} // namespace
} // namespace hozokko::testing
