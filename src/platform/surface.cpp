// The user-to-device mapping and the user-unit drawing calls of every surface.
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hozokko {

// Pixels become twips at one resolution on both axes: 1000 pixels at 100 per inch give 1000 × 1440
// / 100 = 14400 twips.
DeviceSize DeviceSize::fromPixels(double width, double height, double pixelsPerInch) {
    return DeviceSize{width * twipsPerInch / pixelsPerInch, height * twipsPerInch / pixelsPerInch,
                      pixelsPerInch, pixelsPerInch};
}

Surface::Surface(const DeviceSize& device) : device_(device) {}

// The scale spans the whole sheet, margins included, so the page offsets are added to the device
// before dividing. The scale's width must be non-zero.
double Surface::twipsPerUnitX() const {
    return (device_.widthTwips + pageOffsets_.left + pageOffsets_.right) / scale_.width;
}

double Surface::twipsPerUnitY() const {
    return (device_.heightTwips + pageOffsets_.top + pageOffsets_.bottom) / scale_.height;
}

// The user point is mapped into twips on the sheet, then shifted by the left or top offset onto
// the device. Example: a 14400-twip device, no offsets and a scale 1000 wide give 14.4 twips per
// unit, so x = 500 becomes 7200 twips, which is 500 pixels at 100 per inch.
SurfacePoint Surface::toDevice(double x, double y) const {
    const double twipsX = (x - scale_.left) * twipsPerUnitX() - pageOffsets_.left;
    const double twipsY = (y - scale_.top) * twipsPerUnitY() - pageOffsets_.top;
    return {twipsX * device_.pixelsPerInchX / twipsPerInch,
            twipsY * device_.pixelsPerInchY / twipsPerInch};
}

// This is the exact inverse of toDevice: pixels to twips, add the offset back, then divide into
// user units.
SurfacePoint Surface::toUser(const SurfacePoint& device) const {
    const double twipsX = device.x * twipsPerInch / device_.pixelsPerInchX + pageOffsets_.left;
    const double twipsY = device.y * twipsPerInch / device_.pixelsPerInchY + pageOffsets_.top;
    return {scale_.left + twipsX / twipsPerUnitX(), scale_.top + twipsY / twipsPerUnitY()};
}

// Sizes map without the scale's origin or the offsets, since only a length changes.
double Surface::pixelsToUserWidth(double pixels) const {
    return pixels * twipsPerInch / device_.pixelsPerInchX / twipsPerUnitX();
}

double Surface::pixelsToUserHeight(double pixels) const {
    return pixels * twipsPerInch / device_.pixelsPerInchY / twipsPerUnitY();
}

void Surface::line(double x1, double y1, double x2, double y2) {
    drawDeviceLine(toDevice(x1, y1), toDevice(x2, y2));
}

// Every point is mapped before the device call, which sees only pixels.
void Surface::polyline(std::span<const SurfacePoint> points) {
    std::vector<SurfacePoint> mapped;
    mapped.reserve(points.size());
    for (const SurfacePoint& p : points)
        mapped.push_back(toDevice(p.x, p.y));
    drawDevicePolyline(mapped);
}

void Surface::polygon(std::span<const SurfacePoint> points, FillRule rule) {
    std::vector<SurfacePoint> mapped;
    mapped.reserve(points.size());
    for (const SurfacePoint& p : points)
        mapped.push_back(toDevice(p.x, p.y));
    fillDevicePolygon(mapped, rule);
}

void Surface::ellipse(double x1, double y1, double x2, double y2) {
    drawDeviceEllipse(toDevice(x1, y1), toDevice(x2, y2));
}

void Surface::text(double x, double y, std::string_view text) {
    drawDeviceText(toDevice(x, y), text);
}

double Surface::textWidth(std::string_view text) const {
    return pixelsToUserWidth(deviceTextWidth(text));
}

double Surface::textHeight() const {
    return pixelsToUserHeight(deviceTextHeight());
}

void Surface::clear() {
    clearDevice();
}

// Both corners are mapped and then ordered, so a negative size or a flipped scale still gives a
// clip with positive width and height.
void Surface::setClip(double left, double top, double width, double height) {
    const SurfacePoint a = toDevice(left, top);
    const SurfacePoint b = toDevice(left + width, top + height);
    deviceClip_ = SurfaceRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                              std::abs(b.y - a.y)};
    // Subclasses hear of every clip change through this hook, for example to apply it to their
    // painter.
    deviceClipChanged();
}

void Surface::clearClip() {
    deviceClip_.reset();
    deviceClipChanged();
}

} // namespace hozokko
