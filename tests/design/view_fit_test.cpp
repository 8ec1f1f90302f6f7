// The zoom that shows the whole work: the search over the slider against a
// plain pinhole camera, and a real scene whose fitted picture keeps the work
// off the edges of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "design/view_fit.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using vexom::Vector;

// The engine's camera: the work frame 60 units ahead, a field of 0.5 across
// the longer side of a 400 x 300 view.
constexpr int32_t viewWidth = 400;
constexpr int32_t viewHeight = 300;
constexpr float frameDistance = 60;

std::optional<ViewPixel> pinhole(const Vector& point) {
    const float z = point.z + frameDistance;
    if (z <= 0)
        return std::nullopt;
    const float scale = viewWidth; // longer side / 2 / field
    return ViewPixel{viewWidth / 2.0f + scale * point.x / z,
                     viewHeight / 2.0f - scale * point.y / z};
}

std::vector<Vector> boxAround(Vector centre, Vector half) {
    std::vector<Vector> corners;
    for (int k = 0; k < 8; ++k)
        corners.push_back({centre.x + (k & 1 ? half.x : -half.x),
                           centre.y + (k & 2 ? half.y : -half.y),
                           centre.z + (k & 4 ? half.z : -half.z)});
    return corners;
}

bool insideWithMargin(const std::vector<Vector>& points, int32_t value) {
    const float margin = viewFitMargin * viewHeight;
    const float scale = static_cast<float>(value) / displayScaleDivisor;
    return std::all_of(points.begin(), points.end(), [&](const Vector& p) {
        const auto pixel = pinhole({p.x * scale, p.y * scale, p.z * scale});
        return pixel && pixel->x >= margin && pixel->x <= viewWidth - margin &&
               pixel->y >= margin && pixel->y <= viewHeight - margin;
    });
}

TEST(ViewFit, TakesTheLargestZoomThatKeepsEveryCornerInside) {
    struct Case {
        const char* what;
        Vector centre, half;
    };
    const Case cases[] = {
        {"tall bookshelf", {0, 0, 0}, {450, 900, 150}},
        {"wide low table", {0, 0, 0}, {1200, 200, 400}},
        {"deep work, near corners larger", {0, 0, 0}, {300, 300, 1500}},
        {"work off the view centre", {600, -200, 0}, {300, 300, 300}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector> corners = boxAround(c.centre, c.half);
        const int32_t value = fittingSize3d(corners, pinhole, viewWidth, viewHeight, 3, 180);
        EXPECT_GT(value, 3) << c.what;
        EXPECT_LT(value, 180) << c.what;
        EXPECT_TRUE(insideWithMargin(corners, value)) << c.what << " at " << value;
        EXPECT_FALSE(insideWithMargin(corners, value + 1)) << c.what << " at " << value + 1;
    }
}

TEST(ViewFit, StaysWithinTheSliderRange) {
    // A small box fits even at the largest value, a huge one not even at the smallest.
    const auto small = boxAround({0, 0, 0}, {10, 10, 10});
    EXPECT_EQ(fittingSize3d(small, pinhole, viewWidth, viewHeight, 3, 60), 60);
    const auto huge = boxAround({0, 0, 0}, {90000, 90000, 100});
    EXPECT_EQ(fittingSize3d(huge, pinhole, viewWidth, viewHeight, 3, 60), 3);
    // A point that cannot be shown never fits.
    const FrameToPixel nowhere = [](const Vector&) { return std::optional<ViewPixel>(); };
    EXPECT_EQ(fittingSize3d(small, nowhere, viewWidth, viewHeight, 3, 60), 3);
}

TEST(ViewFit, BoxCornersAreTheSceneUnitsAboutTheViewCentre) {
    const DisplayTransform transform{{7500, 7500, 7500}, 10};
    const auto corners = sceneBoxCorners({{7000, 7100, 7400}, {8000, 7900, 7600}}, transform);
    EXPECT_EQ(corners[0].x, -500);
    EXPECT_EQ(corners[0].y, 400); // Y turns round
    EXPECT_EQ(corners[0].z, 100); // and Z
    EXPECT_EQ(corners[7].x, 500);
    EXPECT_EQ(corners[7].y, -400);
    EXPECT_EQ(corners[7].z, -100);
}

class ViewFitScene : public WorkSceneFixture {
protected:
    // The rows and columns of the picture the work covers (not the white
    // background).
    struct Covered {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    Covered covered() {
        const vexom::RgbaImage image = scene->image();
        Covered c;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (const vexom::RgbaPixel p = image.pixel(x, y);
                    p.r != 255 || p.g != 255 || p.b != 255) {
                    c.left = std::min(c.left, x), c.right = std::max(c.right, x);
                    c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
                }
        return c;
    }
};

TEST_F(ViewFitScene, AFittedTallWorkFillsTheViewWithoutTouchingItsEdges) {
    const float quarter = 1.5707964f;
    // Two 1800-mm sides and a shelf: far too tall for the view at value 10.
    addPart(board, 1800, {7050, 6600, 7500}, 2, 0, 0, 0, quarter);
    addPart(board, 1800, {7950, 6600, 7500}, 2, 0, 0, 0, quarter);
    addPart(board, 882, {7059, 7500, 7500}, 2, 0, 0, quarter, 0);
    scene->setViewSize(160, 120);
    scene->options.size3d = 10;
    scene->updateAllCorners();
    scene->refreshAllParts();
    const Covered before = covered();
    ASSERT_TRUE(before.top == 0 || before.bottom == 119) << "the work starts cut off";

    const std::optional<int32_t> value = fitWorkInView(*scene, 3, 60);
    ASSERT_TRUE(value);
    EXPECT_LT(*value, 10);
    scene->options.size3d = *value;
    scene->refreshAllParts();
    const Covered after = covered();
    EXPECT_GT(after.top, 0);
    EXPECT_GT(after.left, 0);
    EXPECT_LT(after.bottom, 119);
    EXPECT_LT(after.right, 159);
    // Fitted, not merely small: the height takes most of the view.
    EXPECT_GT(after.bottom - after.top, 120 * 3 / 5);

    // Turned, the fit follows the turn.
    scene->setRotation(1, 1, 0, 0.6f);
    scene->tick(1);
    const std::optional<int32_t> turned = fitWorkInView(*scene, 3, 60);
    ASSERT_TRUE(turned);
    scene->options.size3d = *turned;
    scene->refreshAllParts();
    const Covered afterTurn = covered();
    EXPECT_GT(afterTurn.top, 0);
    EXPECT_GT(afterTurn.left, 0);
    EXPECT_LT(afterTurn.bottom, 119);
    EXPECT_LT(afterTurn.right, 159);
}

TEST_F(ViewFitScene, NothingToFitWithoutParts) {
    EXPECT_FALSE(fitWorkInView(*scene, 3, 60));
}

} // namespace
} // namespace hozokko::testing
