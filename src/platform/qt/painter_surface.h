// The surface drawn with QPainter: the one backend for images, PDF and SVG
// (and later the windows and the printer).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/surface.h"

namespace hozokko {

// The installed font family that stands in for a face named in the data:
// the Japanese Gothic faces become Noto Sans CJK JP (the fixed-pitch one its
// mono form), Mincho faces Noto Serif CJK JP, the sans-serif faces DejaVu
// Sans. Other names are kept for the font database to resolve.
std::string substituteFontFamily(std::string_view face);

// The QFont of a surface font on a device of the given vertical resolution.
QFont painterFont(const Font& font);

class PainterSurface : public Surface {
public:
    // The painter must be active on a device of the given size.
    PainterSurface(QPainter& painter, const DeviceSize& device);
    // A clip left set does not outlive the surface on the shared painter.
    ~PainterSurface() override;

    void drawDeviceLine(const SurfacePoint& from, const SurfacePoint& to) override;
    void drawDevicePolyline(std::span<const SurfacePoint> points) override;
    void fillDevicePolygon(std::span<const SurfacePoint> points, FillRule rule) override;
    void drawDeviceEllipse(const SurfacePoint& corner1, const SurfacePoint& corner2) override;
    void drawDeviceText(const SurfacePoint& topLeft, std::string_view text) override;
    double deviceTextWidth(std::string_view text) const override;
    double deviceTextHeight() const override;
    void clearDevice() override;

protected:
    void deviceClipChanged() override;

private:
    void usePen();
    void useBrush();
    bool outlinesAsRuns() const;
    // A font resolved once for the surface's life, with its metrics and the
    // widths of texts measured in it: a drawing pass switches between a few
    // fonts for every piece, and font resolution and text shaping dominate it.
    struct ResolvedFont {
        Font font;
        QFont qtFont;
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
    };
    ResolvedFont& resolved() const;

    QPainter& painter_;
    mutable std::vector<ResolvedFont> fonts_;
    mutable std::size_t current_ = 0;
    // What the painter was last given, so unchanged state is not set again.
    std::optional<QPen> painterPen_;
    std::optional<QBrush> painterBrush_;
    std::optional<std::size_t> painterFont_;
    void setPainterPen(const QPen& pen);
    void setPainterBrush(const QBrush& brush);
};

} // namespace hozokko
