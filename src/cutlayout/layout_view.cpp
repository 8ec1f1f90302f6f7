// The view of the cut-layout canvas (declared in layout_view.h).
#include "cutlayout/layout_view.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace hozokko {

namespace {

// The visible area starts this far left of the stocks (their labels) and
// above the first row.
constexpr double leftMargin = 300;
// In layout millimetres. With leftMargin, this is subtracted in canvasScale.
constexpr double topMargin = 200;
// One scroll value step moves the view 10 mm.
constexpr double millimetresPerStep = 10;
// Beyond the longest stock stand its end view and remaining length; below
// the last row its warning.
constexpr double rightReach = 400;
constexpr double bottomReach = 200;
// Added to the layout width before dividing, in fitZoom and zoomForWindowWidth respectively.
constexpr double fitAllowance = 600;
constexpr double resizeAllowance = 700;

// Gives the steps needed to scroll the rest of extent into view. For example, extent 2000 and
// visible 1500 give 50. The result is negative when everything fits, and the callers take the
// larger of it and another figure.
int32_t stepsToShow(double extent, double visible) {
    return static_cast<int32_t>(std::ceil((extent - visible) / millimetresPerStep));
}

} // namespace

// The width and height in millimetres are twips divided by zoom, since zoom is twips per
// millimetre.
UserScale canvasScale(const LayoutView& view) {
    return {view.horizontalValue * millimetresPerStep - leftMargin,
            view.verticalOrigin - topMargin + view.verticalValue * millimetresPerStep,
            view.canvas.widthTwips / view.zoom, view.canvas.heightTwips / view.zoom};
}

// Horizontal only. For example, 1440 / 96 = 15 twips per pixel, which at zoom 15 is 1 mm per
// pixel. The mapping functions use pixelsPerInchY for y.
double millimetresPerPixel(const LayoutView& view) {
    return twipsPerInch / view.canvas.pixelsPerInchX / view.zoom;
}

// The result is narrowed to float.
LayoutPoint canvasToLayout(const LayoutView& view, double pixelX, double pixelY) {
    const UserScale scale = canvasScale(view);
    const double perPixelY = twipsPerInch / view.canvas.pixelsPerInchY / view.zoom;
    return {static_cast<float>(scale.left + pixelX * millimetresPerPixel(view)),
            static_cast<float>(scale.top + pixelY * perPixelY)};
}

SurfacePoint layoutToCanvas(const LayoutView& view, double x, double y) {
    const UserScale scale = canvasScale(view);
    const double perPixelY = twipsPerInch / view.canvas.pixelsPerInchY / view.zoom;
    return {(x - scale.left) / millimetresPerPixel(view), (y - scale.top) / perPixelY};
}

int16_t clampZoom(int zoom) {
    return static_cast<int16_t>(
        std::clamp<int>(zoom, LayoutView::minimumZoom, LayoutView::maximumZoom));
}

// The quotient is clamped to 0..25 before the int cast so that a huge value cannot wrap. clampZoom
// then raises 0 or 1 to 2. For example, 15000 / (1900 + 600) gives 6.
int16_t fitZoom(double innerWidthTwips, float layoutWidth) {
    const double quotient = intFloor(innerWidthTwips / (double(layoutWidth) + fitAllowance));
    return clampZoom(static_cast<int>(std::clamp<double>(quotient, 0, LayoutView::maximumZoom)));
}

// The negated test also rejects NaN. A quotient of exactly 2 leaves the zoom unchanged.
std::optional<int16_t> zoomForWindowWidth(double windowWidthTwips, float layoutWidth) {
    const double quotient = intFloor(windowWidthTwips / (double(layoutWidth) + resizeAllowance));
    if (!(quotient > LayoutView::minimumZoom))
        return std::nullopt;
    return clampZoom(static_cast<int>(std::min<double>(quotient, LayoutView::maximumZoom)));
}

// A zero delta keeps the zoom.
int16_t wheelZoom(int16_t zoom, int wheelDelta) {
    if (wheelDelta == 0)
        return zoom;
    return clampZoom(zoom + (wheelDelta < 0 ? 1 : -1));
}

// anchor is taken at the old zoom, and atZero is the point under the same pixel at the new zoom
// with both values 0. The difference in 10-mm steps, rounded by cLng and floored at 0, becomes the
// new scroll value.
void zoomAbout(LayoutView& view, int16_t zoom, SurfacePoint pixel) {
    const LayoutPoint anchor = canvasToLayout(view, pixel.x, pixel.y);
    view.zoom = clampZoom(zoom);
    LayoutView moved = view;
    moved.horizontalValue = 0;
    moved.verticalValue = 0;
    const LayoutPoint atZero = canvasToLayout(moved, pixel.x, pixel.y);
    const auto steps = [](double distance) {
        return std::max<int32_t>(cLng(distance / millimetresPerStep), 0);
    };
    view.horizontalValue = steps(anchor.x - atZero.x);
    view.verticalValue = steps(anchor.y - atZero.y);
}

// The larger of the zoom-based figure and the steps needed to reach past the widest stock's end
// view.
int32_t horizontalScrollMaximum(const LayoutView& view, float layoutWidth) {
    const int32_t byZoom = cLng(intFloor(layoutWidth) * view.zoom / 200.0 + 100);
    const UserScale scale = canvasScale(view);
    return std::max(byZoom, stepsToShow(leftMargin + layoutWidth + rightReach, scale.width));
}

int32_t verticalScrollMaximum(const LayoutView& view, float bottom) {
    const UserScale scale = canvasScale(view);
    const int32_t byDrawing = cLng(scale.height / 10 * view.zoom + 100);
    const double extent = topMargin + (double(bottom) - view.verticalOrigin) + bottomReach;
    return std::max(byDrawing, stepsToShow(extent, scale.height));
}

// The count is clamped to the table. A negative count gives row 0's top.
float layoutBottom(const LayoutTables& layout) {
    float bottom = layout.stockRows[0].top;
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    for (int s = 0; s < stockCount; ++s)
        bottom = std::max(bottom, layout.stockRows[static_cast<std::size_t>(s)].bottom);
    return bottom;
}

// Floored to whole steps and clamped to 0..max(0, maximum), so a negative maximum still gives 0.
int32_t verticalValueShowing(const LayoutView& view, float top) {
    const double steps = (double(top) - view.verticalOrigin) / millimetresPerStep;
    return std::clamp<int32_t>(cLng(intFloor(steps)), 0, std::max(0, view.verticalMaximum));
}

} // namespace hozokko
