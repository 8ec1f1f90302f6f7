// A surface that draws nothing and records every call in device pixels with
// the drawing state it was made in, so tests can check what was drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace hozokko {

struct DrawCall {
    enum class Kind { clear, line, polyline, polygon, ellipse, text };

    Kind kind = Kind::clear;
    // Device pixels: the two ends of a line, the polyline or polygon points,
    // the two corners of an ellipse's box, the top-left corner of a text.
    std::vector<SurfacePoint> points;
    std::string text;
    Pen pen;
    Fill fill;
    FillRule rule = FillRule::winding;
    Font font;
    Colour textColour = blackColour;
    // The clip the call was drawn under; none when unclipped.
    std::optional<SurfaceRect> clip;
};

// Text metric: a line is one em high (the font's points at the vertical
// resolution); ASCII and half-width katakana advance half an em, every other
// character a whole em.
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(const DeviceSize& device);

    const std::vector<DrawCall>& calls() const { return calls_; }
    void forget() { calls_.clear(); }

    // The text calls whose text is `text`, or contains it.
    std::vector<DrawCall> textsEqualTo(std::string_view text) const;
    std::vector<DrawCall> textsContaining(std::string_view text) const;
    std::vector<DrawCall> callsOfKind(DrawCall::Kind kind) const;

    void drawDeviceLine(const SurfacePoint& from, const SurfacePoint& to) override;
    void drawDevicePolyline(std::span<const SurfacePoint> points) override;
    void fillDevicePolygon(std::span<const SurfacePoint> points, FillRule rule) override;
    void drawDeviceEllipse(const SurfacePoint& corner1, const SurfacePoint& corner2) override;
    void drawDeviceText(const SurfacePoint& topLeft, std::string_view text) override;
    double deviceTextWidth(std::string_view text) const override;
    double deviceTextHeight() const override;
    void clearDevice() override;

private:
    DrawCall record(DrawCall::Kind kind) const;

    std::vector<DrawCall> calls_;
};

} // namespace hozokko
