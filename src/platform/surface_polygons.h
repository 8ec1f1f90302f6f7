// The polygon operations of the layout drawing: shapes given as flat lists
// x1, y1, x2, y2, ... in user units, mapped once per drawing pass and drawn
// in device pixels, so a screen and a printer sheet get the same shapes.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"

namespace hozokko {

// Turns user coordinates into device pixels: device x = ((x - scale left) +
// xOffset) * xFactor * pixels per inch / 1440, likewise for y.
struct DeviceMapping {
    double xFactor = 1; // twips per user unit
    double yFactor = 1;
    double xOffset = 0; // user units: the sheet margin outside the device
    double yOffset = 0;
    double scaleLeft = 0;
    double scaleTop = 0;
    double pixelsPerInchX = 96;
    double pixelsPerInchY = 96;

    SurfacePoint map(double x, double y) const;
};

// Factors and offsets from the surface's size, scale and page offsets.
DeviceMapping mapToDevice(const Surface& surface);

// Paints the polygon with winding fill in the surface's fill.
void fillPolygon(Surface& surface, const DeviceMapping& mapping, std::span<const double> points);
// Closed polyline with the surface's pen: point 1, each further point, back to point 1.
void outlinePolygon(Surface& surface, const DeviceMapping& mapping, std::span<const double> points);
// The same closed polyline with the points taken as pixels from the scale
// origin, without the mapping factors.
void outlineRaw(Surface& surface, std::span<const double> points);
// Ellipse inside the box of points 1 and 2; returns `size` in device units
// (CLng of size * x factor * vertical pixels per inch / 1440).
int32_t ellipseInBox(Surface& surface, const DeviceMapping& mapping, std::span<const double> points,
                     double size);

} // namespace hozokko
