// The view of the cut-layout canvas: its zoom (twips per layout millimetre),
// the two scroll values (10 mm a step) and the user scale they give the
// canvas; fitting, wheel zoom, the scroll ranges and the mapping between
// canvas pixels and layout millimetres.
#pragma once

#include <cstdint>
#include <optional>

#include "cutlayout/layout_mouse.h"
#include "platform/surface.h"
#include "work/layout_records.h"

namespace hozokko {

struct LayoutView {
    static constexpr int16_t minimumZoom = 2;
    static constexpr int16_t maximumZoom = 25;
    static constexpr int16_t defaultZoom = 15;

    int16_t zoom = defaultZoom;
    int32_t horizontalValue = 0;
    int32_t verticalValue = 0;
    int32_t horizontalMaximum = 0;
    int32_t verticalMaximum = 0;
    // The canvas in twips and its resolution.
    DeviceSize canvas = DeviceSize::fromPixels(800, 600, 96);
    // Layout y that vertical value 0 shows 200 mm below the canvas top: the
    // top of the first row.
    float verticalOrigin = 0;
};

// The canvas' user scale: left = horizontal value * 10 - 300, top = the
// first row's top - 200 + vertical value * 10, one millimetre `zoom` twips.
UserScale canvasScale(const LayoutView& view);

// Canvas pixels to layout millimetres and back, through that scale.
LayoutPoint canvasToLayout(const LayoutView& view, double pixelX, double pixelY);
SurfacePoint layoutToCanvas(const LayoutView& view, double x, double y);
// Layout millimetres per canvas pixel.
double millimetresPerPixel(const LayoutView& view);

int16_t clampZoom(int zoom);

// "<->": the zoom that shows the widest stock across the window's inner
// width, Int(width / (layoutWidth + 600)), kept to 2..25. (A window too
// narrow gets the smallest zoom and a very wide one the largest, where the
// plain quotient would fall outside the range or wrap round.)
int16_t fitZoom(double innerWidthTwips, float layoutWidth);

// The zoom a resized window takes: Int(width / (layoutWidth + 700)), up to
// 25, when it is above 2; none otherwise (the zoom stays).
std::optional<int16_t> zoomForWindowWidth(double windowWidthTwips, float layoutWidth);

// A wheel turn moves the zoom one step as the program's other views do:
// towards the user (negative delta) one up, away one down, within 2..25.
int16_t wheelZoom(int16_t zoom, int wheelDelta);

// Changes the zoom keeping the layout point under `pixel` where it is, as
// far as the 10-mm scroll steps allow; the values do not go below 0 (the
// caller keeps them within the maxima of the new zoom).
void zoomAbout(LayoutView& view, int16_t zoom, SurfacePoint pixel);

// Scroll maxima: horizontally CInt(Int(layoutWidth) * zoom / 200 + 100);
// vertically the drawing's CInt(scale height / 10 * zoom + 100). Either is
// raised when it would not reach the far end of the layout (the longest
// stock with its end view, the bottom of the last row with its texts).
int32_t horizontalScrollMaximum(const LayoutView& view, float layoutWidth);
int32_t verticalScrollMaximum(const LayoutView& view, float layoutBottom);

// The bottom of the lowest row of stocks 0..stockCount-1 (the first row's
// top when there is none).
float layoutBottom(const LayoutTables& layout);

// The scroll value that puts layout y `top` where value 0 puts the first
// row's top, kept within 0..maximum.
int32_t verticalValueShowing(const LayoutView& view, float top);

} // namespace hozokko
