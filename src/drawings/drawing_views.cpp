// Projection into the three views and their visible windows.
#include "drawings/drawing_views.h"

#include <cmath>

namespace hozokko {

namespace {

// The share of the box the work's width leaves free at scale 1.
constexpr double spanPerWidth = 1.1;
// A work without width (every part deleted) is framed as the empty cube.
constexpr double emptyWorkWidth = 1500;

} // namespace

ViewPoint projectToView(int view, const Point3& point) {
    switch (view) {
    case topView:
        return {point.x, point.z};
    case frontView:
        return {point.x, point.y};
    default:
        // Every view number other than top and front is projected as the side view.
        return {sideViewMirror - point.z, point.y};
    }
}

std::array<ViewWindow, drawingViewCount> viewWindows(const WorkBox& box, int zoom,
                                                     const ViewPans& pans, const BoxSize& topBox,
                                                     const BoxSize& frontBox) {
    double W = static_cast<double>(box.max.x) - box.min.x;
    const double H = static_cast<double>(box.max.y) - box.min.y;
    const double D = std::abs(static_cast<double>(box.max.z) - box.min.z);
    // The negated test also catches a width that is not a number, as well as a zero or negative
    // width.
    if (!(W > 0))
        W = emptyWorkWidth;
    // Zoom 50 gives scale 1. For W = 1000, zoom 50 gives a width of 1100 and zoom 100 gives 550; a
    // zoom of zero or less is read as 50.
    const double scale = static_cast<double>(zoom > 0 ? zoom : drawingZoomDefault) / 50.0;
    const double width = spanPerWidth * W / scale;
    const auto heightIn = [width](const BoxSize& size) {
        return size.width > 0 ? width * size.height / size.width : width;
    };

    std::array<ViewWindow, drawingViewCount> windows;
    ViewWindow& top = windows[0];
    top.width = width;
    top.height = heightIn(topBox);
    top.left = box.min.x + W / 2 + pans.topH - width / 2;
    top.top = box.min.z + D / 2 + pans.topV - top.height / 2;

    ViewWindow& front = windows[1];
    front.width = width;
    front.height = heightIn(frontBox);
    // The front view shares the top view's left edge, so the two views line up vertically; the
    // side view shares the front view's top edge.
    front.left = top.left;
    front.top = box.min.y + H / 2 + pans.frontV - front.height / 2;

    ViewWindow& side = windows[2];
    side.width = width;
    side.height = front.height;
    side.top = front.top;
    side.left = box.max.z - D / 2 + pans.sideH - width / 2;
    return windows;
}

} // namespace hozokko
