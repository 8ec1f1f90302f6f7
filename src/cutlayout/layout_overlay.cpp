// The shapes over the drawn cut layout (declared in layout_overlay.h).
#include "cutlayout/layout_overlay.h"

#include <algorithm>

namespace hozokko {

namespace {

// The width of every solid pen on the overlay: the row highlight, the selection lines, the ghost's
// border and the red overlap lines. The dotted snap guides use width 1.
constexpr double markerPenWidth = 2;

// A line whose shown flag is false draws nothing, so the fixed arrays of selection and collision
// lines can carry unused entries.
void drawLine(Surface& surface, const MarkerLine& line) {
    if (line.shown)
        surface.line(line.x1, line.y1, line.x2, line.y2);
}

void outline(Surface& surface, const SurfaceRect& rectangle, const Fill& fill) {
    // The first corner is repeated at the end so that the polyline closes all four sides. The fill
    // takes only the first four corners.
    const SurfacePoint corners[] = {{rectangle.left, rectangle.top},
                                    {rectangle.right(), rectangle.top},
                                    {rectangle.right(), rectangle.bottom()},
                                    {rectangle.left, rectangle.bottom()},
                                    {rectangle.left, rectangle.top}};
    if (fill.style != FillStyle::none) {
        surface.setFill(fill);
        surface.polygon(std::span(corners, 4));
    }
    // The border is drawn after the fill, in the current pen, so it stays on top of the hatching.
    surface.polyline(corners);
}

// Grows the bounds to hold the box spanned by two points given in either order; the first shape
// sets the bounds outright. Example: bounds {0,0,10,10} and the line (20,5)-(15,30) give left 0,
// top 0, width max(10,20) = 20, height max(10,30) = 30.
void include(std::optional<SurfaceRect>& bounds, double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2);
    const double top = std::min(y1, y2);
    const double right = std::max(x1, x2);
    const double bottom = std::max(y1, y2);
    if (!bounds) {
        bounds = SurfaceRect{left, top, right - left, bottom - top};
        return;
    }
    const double newLeft = std::min(bounds->left, left);
    const double newTop = std::min(bounds->top, top);
    bounds = SurfaceRect{newLeft, newTop, std::max(bounds->right(), right) - newLeft,
                         std::max(bounds->bottom(), bottom) - newTop};
}

void include(std::optional<SurfaceRect>& bounds, const MarkerLine& line) {
    if (line.shown)
        include(bounds, line.x1, line.y1, line.x2, line.y2);
}

void include(std::optional<SurfaceRect>& bounds, const std::optional<SurfaceRect>& rectangle) {
    if (rectangle)
        include(bounds, rectangle->left, rectangle->top, rectangle->right(), rectangle->bottom());
}

} // namespace

// Each edge comes out shown, with its coordinates narrowed to the floats MarkerLine holds.
std::array<MarkerLine, 4> edgeLines(const SurfaceRect& r) {
    const auto at = [](double x1, double y1, double x2, double y2) {
        return MarkerLine{true, static_cast<float>(x1), static_cast<float>(y1),
                          static_cast<float>(x2), static_cast<float>(y2)};
    };
    return {at(r.left, r.top, r.right(), r.top), at(r.right(), r.top, r.right(), r.bottom()),
            at(r.left, r.bottom(), r.right(), r.bottom()), at(r.left, r.top, r.left, r.bottom())};
}

// The drawing order sets what lies on top: the highlight at the bottom, then the selection, the
// guides and the hatched ghost, with the red overlap lines last so the ghost never covers them.
void drawLayoutOverlay(Surface& surface, const LayoutOverlay& overlay) {
    if (overlay.rowHighlight) {
        surface.setPen({highlightColour, markerPenWidth, LineStyle::solid});
        outline(surface, *overlay.rowHighlight, {});
    }
    surface.setPen({selectionColour, markerPenWidth, LineStyle::solid});
    for (const MarkerLine& line : overlay.selectionLines)
        drawLine(surface, line);
    surface.setPen({guideColour, 1, LineStyle::dotted});
    drawLine(surface, overlay.verticalGuide);
    drawLine(surface, overlay.horizontalGuide);
    if (overlay.ghost) {
        surface.setPen({selectionColour, markerPenWidth, LineStyle::solid});
        outline(surface, *overlay.ghost, {selectionColour, FillStyle::diagonalCross});
    }
    surface.setPen({redColour, markerPenWidth, LineStyle::solid});
    for (const MarkerLine& line : overlay.collisionMarkers)
        drawLine(surface, line);
}

// The union of every shown shape, with the pen width not added. It stays empty when nothing is
// shown.
std::optional<SurfaceRect> overlayBounds(const LayoutOverlay& overlay) {
    std::optional<SurfaceRect> bounds;
    include(bounds, overlay.rowHighlight);
    for (const MarkerLine& line : overlay.selectionLines)
        include(bounds, line);
    for (const MarkerLine& line : overlay.collisionMarkers)
        include(bounds, line);
    include(bounds, overlay.verticalGuide);
    include(bounds, overlay.horizontalGuide);
    include(bounds, overlay.ghost);
    return bounds;
}

} // namespace hozokko
