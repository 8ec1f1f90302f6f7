// The views of the dimension drawing: projection and the visible windows
// for the zoom and the pans.
#include <gtest/gtest.h>

#include "drawings/drawing_views.h"

namespace hozokko {
namespace {

// A work 900 wide, 600 high and 400 deep centred on 7500.
const WorkBox work900{{7050, 7200, 7300}, {7950, 7800, 7700}};
const BoxSize box4by3{6000, 4500};

TEST(DrawingViews, ProjectionPutsTheSideViewMirroredAboutTheCentre) {
    const Point3 p{7100, 7200, 7300};
    EXPECT_EQ(projectToView(topView, p), (ViewPoint{7100, 7300}));
    EXPECT_EQ(projectToView(frontView, p), (ViewPoint{7100, 7200}));
    EXPECT_EQ(projectToView(sideView, p), (ViewPoint{7700, 7200}));
}

TEST(DrawingViews, TheWorksWidthSpansTheViewsAsTheZoomSays) {
    struct Case {
        int zoom;
        double span;
    };
    for (const Case c : {Case{50, 990}, Case{100, 495}, Case{1, 49500}, Case{25, 1980}}) {
        SCOPED_TRACE(c.zoom);
        const auto windows = viewWindows(work900, c.zoom, {}, box4by3, box4by3);
        for (const ViewWindow& window : windows)
            EXPECT_DOUBLE_EQ(window.width, c.span);
        // Same scale both ways: the height follows the box's proportions.
        EXPECT_DOUBLE_EQ(windows[0].height, c.span * 0.75);
        EXPECT_DOUBLE_EQ(windows[2].height, windows[1].height);
    }
}

TEST(DrawingViews, EachViewIsCentredOnTheWorkAndMovedByItsPans) {
    const auto still = viewWindows(work900, 50, {}, box4by3, box4by3);
    // Centre of each view: x 7500 across top and front, z 7500 down the top
    // view, y 7500 down front and side, 15000 - 7500 across the side view.
    EXPECT_DOUBLE_EQ(still[0].left + still[0].width / 2, 7500);
    EXPECT_DOUBLE_EQ(still[0].top + still[0].height / 2, 7500);
    EXPECT_DOUBLE_EQ(still[1].left, still[0].left);
    EXPECT_DOUBLE_EQ(still[1].top + still[1].height / 2, 7500);
    EXPECT_DOUBLE_EQ(still[2].left + still[2].width / 2, 7500);
    EXPECT_DOUBLE_EQ(still[2].top, still[1].top);

    const ViewPans pans{100, -20, 30, -40};
    const auto moved = viewWindows(work900, 50, pans, box4by3, box4by3);
    EXPECT_DOUBLE_EQ(moved[0].left - still[0].left, 100);
    EXPECT_DOUBLE_EQ(moved[1].left - still[1].left, 100);
    EXPECT_DOUBLE_EQ(moved[0].top - still[0].top, -20);
    EXPECT_DOUBLE_EQ(moved[1].top - still[1].top, 30);
    EXPECT_DOUBLE_EQ(moved[2].top - still[2].top, 30);
    EXPECT_DOUBLE_EQ(moved[2].left - still[2].left, -40);

    // Zooming keeps the centres.
    const auto closer = viewWindows(work900, 100, pans, box4by3, box4by3);
    for (std::size_t v = 0; v < 3; ++v) {
        EXPECT_DOUBLE_EQ(closer[v].left + closer[v].width / 2, moved[v].left + moved[v].width / 2);
        EXPECT_DOUBLE_EQ(closer[v].top + closer[v].height / 2, moved[v].top + moved[v].height / 2);
    }
}

TEST(DrawingViews, AWorkWithoutWidthIsFramedAsTheEmptyCube) {
    const WorkBox none{{9999999, 9999999, 9999999}, {-9999999, -9999999, -9999999}};
    const auto windows = viewWindows(none, 50, {}, box4by3, box4by3);
    EXPECT_DOUBLE_EQ(windows[0].width, 1650);
}

} // namespace
} // namespace hozokko
