// The three views of the dimension drawing in third-angle projection: where
// a world point lands in each view, and which part of each view the window
// shows for its zoom and its four pans.
#pragma once

#include <array>
#include <cstdint>

#include "work/part_record.h"
#include "work/work_geometry.h"

namespace hozokko {

// View numbers as the dimension lines store them.
enum DrawingView : int16_t { topView = 1, frontView = 2, sideView = 3 };
inline constexpr int drawingViewCount = 3;

// The side view is mirrored about the centre of the world, so that it shows
// the work as seen from the right, its front on the left.
inline constexpr float sideViewMirror = 15000.0f;

// Zoom of the drawing: 1..100, 50 is scale 1.
inline constexpr int16_t drawingZoomMin = 1;
inline constexpr int16_t drawingZoomMax = 100;
inline constexpr int16_t drawingZoomDefault = 50;

// Pans (scroll values) reach this far either way, in millimetres.
inline constexpr int32_t drawingPanLimit = 7500;

// A point in view coordinates: millimetres, horizontal to the right,
// vertical downward.
struct ViewPoint {
    float x = 0;
    float y = 0;

    bool operator==(const ViewPoint&) const = default;
};

// top (x, z), front (x, y), side (15000 - z, y).
ViewPoint projectToView(int view, const Point3& point);

// The part of a view shown in its box, in view millimetres.
struct ViewWindow {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;

    bool operator==(const ViewWindow&) const = default;
};

// The four scroll bars: HScroll1 pans the top and front views across,
// VScroll1 the top view down, VScroll2 the front and side views down and
// HScroll2 the side view across. The work header keeps them.
struct ViewPans {
    int32_t topH = 0;   // HScroll1, `scrollTopH`
    int32_t topV = 0;   // VScroll1, `scrollTopV`
    int32_t frontV = 0; // VScroll2, `scrollFrontV`
    int32_t sideH = 0;  // HScroll2, `scrollSideH`

    bool operator==(const ViewPans&) const = default;
};

// A view box's size; only its proportions count.
struct BoxSize {
    double width = 1;
    double height = 1;

    bool operator==(const BoxSize&) const = default;
};

// The visible windows of the top, front and side view (indices 0..2).
// Every view spans 1.1 x the work's width / (zoom / 50) across; the top and
// the front view are as high as their box's proportions make that, the side
// view as high as the front view. Each is centred on the work, moved by its
// pans.
std::array<ViewWindow, drawingViewCount> viewWindows(const WorkBox& box, int zoom,
                                                     const ViewPans& pans, const BoxSize& topBox,
                                                     const BoxSize& frontBox);

} // namespace hozokko
