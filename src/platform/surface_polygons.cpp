// Polygon operations over a surface, in device pixels.
#include "platform/surface_polygons.h"

#include <vector>

#include "base/rounding.h"

namespace hozokko {

namespace {

// Values are taken in x, y pairs, and the loop needs both halves of a pair, so an odd trailing
// value is dropped: 5 values give 2 points.
std::vector<SurfacePoint> mapPoints(const DeviceMapping& mapping, std::span<const double> points) {
    std::vector<SurfacePoint> mapped;
    mapped.reserve(points.size() / 2);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        mapped.push_back(mapping.map(points[i], points[i + 1]));
    return mapped;
}

// The list is taken by value so the first point can be appended as the closing point, e.g. 3
// points become a 4-point polyline; an empty list draws nothing.
void drawClosed(Surface& surface, std::vector<SurfacePoint> points) {
    if (points.empty())
        return;
    points.push_back(points.front());
    surface.drawDevicePolyline(points);
}

} // namespace

// Example: scale left 0, no offset, 56.7 twips per unit and 96 pixels per inch, x = 10 gives 10 *
// 56.7 * 96 / 1440 = 37.8 pixels.
SurfacePoint DeviceMapping::map(double x, double y) const {
    return {((x - scaleLeft) + xOffset) * xFactor * pixelsPerInchX / twipsPerInch,
            ((y - scaleTop) + yOffset) * yFactor * pixelsPerInchY / twipsPerInch};
}

DeviceMapping mapToDevice(const Surface& surface) {
    DeviceMapping mapping;
    mapping.xFactor = surface.twipsPerUnitX();
    mapping.yFactor = surface.twipsPerUnitY();
    // The sheet margin is divided by the factor to become user units, so both factors must be
    // non-zero here.
    mapping.xOffset = -surface.pageOffsets().left / mapping.xFactor;
    mapping.yOffset = -surface.pageOffsets().top / mapping.yFactor;
    mapping.scaleLeft = surface.scale().left;
    mapping.scaleTop = surface.scale().top;
    mapping.pixelsPerInchX = surface.device().pixelsPerInchX;
    mapping.pixelsPerInchY = surface.device().pixelsPerInchY;
    return mapping;
}

void fillPolygon(Surface& surface, const DeviceMapping& mapping, std::span<const double> points) {
    const std::vector<SurfacePoint> mapped = mapPoints(mapping, points);
    if (!mapped.empty())
        surface.fillDevicePolygon(mapped, FillRule::winding);
}

void outlinePolygon(Surface& surface, const DeviceMapping& mapping,
                    std::span<const double> points) {
    drawClosed(surface, mapPoints(mapping, points));
}

// Only the scale origin is subtracted; the values go to the device as pixels without factors or
// page offsets.
void outlineRaw(Surface& surface, std::span<const double> points) {
    std::vector<SurfacePoint> raw;
    raw.reserve(points.size() / 2);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        raw.push_back({points[i] - surface.scale().left, points[i + 1] - surface.scale().top});
    drawClosed(surface, std::move(raw));
}

int32_t ellipseInBox(Surface& surface, const DeviceMapping& mapping, std::span<const double> points,
                     double size) {
    if (points.size() >= 4)
        surface.drawDeviceEllipse(mapping.map(points[0], points[1]),
                                  mapping.map(points[2], points[3]));
    // The size is converted even when fewer than four values leave no ellipse drawn; size 2 at
    // 56.7 twips per unit and 96 pixels per inch is 7.56 before cLng.
    return cLng(size * mapping.xFactor * mapping.pixelsPerInchY / twipsPerInch);
}

} // namespace hozokko
