// The recording surface of the tests, with its fixed text metric.
#include "platform/recording_surface.h"

#include "base/utf8.h"

namespace hozokko {

namespace {

// The font's size in points, converted to pixels at the device's vertical resolution, is the em.
double emPixels(const Font& font, const DeviceSize& device) {
    return font.points * device.pixelsPerInchY / pointsPerInch;
}

// The ASCII range plus the half-width katakana block U+FF61 to U+FF9F advance half an em.
bool isHalfWidth(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

} // namespace

RecordingSurface::RecordingSurface(const DeviceSize& device) : Surface(device) {}

// Each call takes a snapshot of the pen, fill, font, text colour and device clip as they stand
// when it is made. Later changes to the state do not alter recorded calls.
DrawCall RecordingSurface::record(DrawCall::Kind kind) const {
    DrawCall call;
    call.kind = kind;
    call.pen = pen();
    call.fill = fill();
    call.font = font();
    call.textColour = textColour();
    call.clip = deviceClip();
    return call;
}

void RecordingSurface::drawDeviceLine(const SurfacePoint& from, const SurfacePoint& to) {
    DrawCall call = record(DrawCall::Kind::line);
    // The two points are already in device pixels, mapped by the base class.
    call.points = {from, to};
    calls_.push_back(std::move(call));
}

void RecordingSurface::drawDevicePolyline(std::span<const SurfacePoint> points) {
    DrawCall call = record(DrawCall::Kind::polyline);
    call.points.assign(points.begin(), points.end());
    calls_.push_back(std::move(call));
}

void RecordingSurface::fillDevicePolygon(std::span<const SurfacePoint> points, FillRule rule) {
    DrawCall call = record(DrawCall::Kind::polygon);
    call.points.assign(points.begin(), points.end());
    call.rule = rule;
    calls_.push_back(std::move(call));
}

void RecordingSurface::drawDeviceEllipse(const SurfacePoint& corner1, const SurfacePoint& corner2) {
    DrawCall call = record(DrawCall::Kind::ellipse);
    call.points = {corner1, corner2};
    calls_.push_back(std::move(call));
}

void RecordingSurface::drawDeviceText(const SurfacePoint& topLeft, std::string_view text) {
    DrawCall call = record(DrawCall::Kind::text);
    call.points = {topLeft};
    call.text = std::string(text);
    calls_.push_back(std::move(call));
}

// Code points are counted, not bytes, so "Ab" plus one kanji measures 0.5 + 0.5 + 1 = 2 ems.
double RecordingSurface::deviceTextWidth(std::string_view text) const {
    double ems = 0;
    for (char32_t c : toCodePoints(text))
        ems += isHalfWidth(c) ? 0.5 : 1.0;
    return ems * emPixels(font(), device());
}

double RecordingSurface::deviceTextHeight() const {
    return emPixels(font(), device());
}

void RecordingSurface::clearDevice() {
    // A clear is recorded like any other call, with the state that applied.
    calls_.push_back(record(DrawCall::Kind::clear));
}

// The matches are copies, in drawing order, and the search is case-sensitive.
std::vector<DrawCall> RecordingSurface::textsEqualTo(std::string_view text) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls_)
        if (call.kind == DrawCall::Kind::text && call.text == text)
            found.push_back(call);
    return found;
}

std::vector<DrawCall> RecordingSurface::textsContaining(std::string_view text) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls_)
        if (call.kind == DrawCall::Kind::text && call.text.find(text) != std::string::npos)
            found.push_back(call);
    return found;
}

std::vector<DrawCall> RecordingSurface::callsOfKind(DrawCall::Kind kind) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls_)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

} // namespace hozokko
