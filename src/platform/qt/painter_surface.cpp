// QPainter backend of the surface: pens, fills, polygons, ellipses and text
// in device pixels, fonts through the substitution of the data's face names.
#include "platform/qt/painter_surface.h"

#include <algorithm>
#include <array>

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include "platform/qt/rectangle_outline.h"

namespace hozokko {

namespace {

// The surface colour holds red in its low byte, green in the next and blue in the third. For
// example 0x0000FF gives red 255, green 0 and blue 0. Any higher byte is ignored.
QColor qtColour(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// Surface texts are UTF-8. The explicit size means the view needs no terminating zero.
QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPolygonF qtPolygon(std::span<const SurfacePoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const SurfacePoint& p : points)
        polygon.append(QPointF(p.x, p.y));
    return polygon;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// The tests run in order and the first match decides. "ＭＳ Ｐゴシック" and "MS UI Gothic" also contain
// the plain Gothic parts, so the proportional test must come before the fixed-pitch one.
std::string substituteFontFamily(std::string_view face) {
    if (contains(face, "明朝") || contains(face, "Mincho"))
        return "Noto Serif CJK JP";
    if (contains(face, "Ｐゴシック") || contains(face, "PGothic") || contains(face, "UI Gothic"))
        return "Noto Sans CJK JP";
    // The plain Gothic face is fixed-pitch; printed tables line up in it.
    if (contains(face, "ゴシック") || contains(face, "Gothic"))
        return "Noto Sans Mono CJK JP";
    // Latin faces map only when the whole name matches; a longer name that merely contains one of
    // these keeps its own name.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> latin{{
        {"MS Sans Serif", "DejaVu Sans"},
        {"Microsoft Sans Serif", "DejaVu Sans"},
        {"Arial", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"MS Serif", "DejaVu Serif"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
    }};
    for (const auto& [name, installed] : latin)
        if (face == name)
            return std::string(installed);
    return std::string(face);
}

QFont painterFont(const Font& font) {
    QFont qfont(QString::fromStdString(substituteFontFamily(font.face)));
    // A zero or negative size has no glyphs; the smallest size stands in.
    qfont.setPointSizeF(std::max(font.points, 0.01));
    qfont.setBold(font.bold);
    return qfont;
}

PainterSurface::PainterSurface(QPainter& painter, const DeviceSize& device)
    : Surface(device), painter_(painter) {}

// Clipping is turned off only when this surface left a clip set, so the shared painter goes on
// unclipped to whoever draws next.
PainterSurface::~PainterSurface() {
    if (deviceClip())
        painter_.setClipping(false);
}

// The cache records only what this surface gave the painter. The first call always reaches the
// painter because the optional starts empty.
void PainterSurface::setPainterPen(const QPen& pen) {
    if (painterPen_ && *painterPen_ == pen)
        return;
    painter_.setPen(pen);
    painterPen_ = pen;
}

void PainterSurface::setPainterBrush(const QBrush& brush) {
    if (painterBrush_ && *painterBrush_ == brush)
        return;
    painter_.setBrush(brush);
    painterBrush_ = brush;
}

// Flat caps end a line exactly at its end points instead of extending it by half the pen width.
void PainterSurface::usePen() {
    QPen qtPen(qtColour(pen().colour));
    qtPen.setWidthF(pen().width);
    qtPen.setStyle(pen().style == LineStyle::dotted ? Qt::DotLine : Qt::SolidLine);
    qtPen.setCapStyle(Qt::FlatCap);
    setPainterPen(qtPen);
}

// The "none" style sets no brush, so an ellipse drawn with it is outlined only.
void PainterSurface::useBrush() {
    switch (fill().style) {
    case FillStyle::none:
        setPainterBrush(QBrush(Qt::NoBrush));
        break;
    case FillStyle::solid:
        setPainterBrush(QBrush(qtColour(fill().colour), Qt::SolidPattern));
        break;
    case FillStyle::diagonalCross:
        setPainterBrush(QBrush(qtColour(fill().colour), Qt::DiagCrossPattern));
        break;
    }
}

void PainterSurface::drawDeviceLine(const SurfacePoint& from, const SurfacePoint& to) {
    usePen();
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

// Whether a one-pixel solid outline may be filled as pixel runs: on a plain
// image with nothing between the pen and the pixels that the runs would skip.
bool PainterSurface::outlinesAsRuns() const {
    const QPaintDevice* target = painter_.device();
    const QPaintEngine* engine = painter_.paintEngine();
    return target != nullptr && target->devType() == QInternal::Image && engine != nullptr &&
           engine->type() == QPaintEngine::Raster && engine->systemClip().isEmpty() &&
           !painter_.hasClipping() && painter_.deviceTransform().isIdentity() &&
           !painter_.testRenderHint(QPainter::Antialiasing) && painter_.opacity() == 1.0 &&
           painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
           pen().style == LineStyle::solid && pen().width == 1;
}

void PainterSurface::drawDevicePolyline(std::span<const SurfacePoint> points) {
    // A long outline stroked pixel by pixel dominates a full layout's drawing;
    // a rectangle's edges filled as runs set the same pixels far faster.
    if (outlinesAsRuns()) {
        const QPaintDevice* target = painter_.device();
        // The runs are absent for any shape that is not a closed, axis-aligned four-edge outline
        // inside the device. In that case drawing falls through to the ordinary stroked polyline.
        if (const auto runs = rectangleOutlineRuns(points, target->width(), target->height())) {
            const QColor colour = qtColour(pen().colour);
            for (const QRect& run : *runs)
                painter_.fillRect(run, colour);
            return;
        }
    }
    usePen();
    painter_.drawPolyline(qtPolygon(points));
}

void PainterSurface::fillDevicePolygon(std::span<const SurfacePoint> points, FillRule rule) {
    // With no fill nothing is drawn. The pen is cleared so the polygon gets no stroke of its own
    // on top of the fill.
    if (fill().style == FillStyle::none)
        return;
    setPainterPen(QPen(Qt::NoPen));
    useBrush();
    painter_.drawPolygon(qtPolygon(points),
                         rule == FillRule::winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void PainterSurface::drawDeviceEllipse(const SurfacePoint& corner1, const SurfacePoint& corner2) {
    usePen();
    useBrush();
    painter_.drawEllipse(
        QRectF(QPointF(corner1.x, corner1.y), QPointF(corner2.x, corner2.y)).normalized());
}

// The entry found last time is tried first, since consecutive calls mostly use one font. Otherwise
// the search leaves current_ at the match. On a miss, current_ ends equal to fonts_.size(), which
// is the index of the entry appended next. A later append can invalidate the returned reference.
PainterSurface::ResolvedFont& PainterSurface::resolved() const {
    if (current_ < fonts_.size() && fonts_[current_].font == font())
        return fonts_[current_];
    for (current_ = 0; current_ < fonts_.size(); ++current_)
        if (fonts_[current_].font == font())
            return fonts_[current_];
    const QFont qtFont = painterFont(font());
    fonts_.push_back({font(), qtFont, QFontMetricsF(qtFont, painter_.device()), {}});
    return fonts_.back();
}

void PainterSurface::drawDeviceText(const SurfacePoint& topLeft, std::string_view text) {
    const ResolvedFont& resolvedFont = resolved();
    // painterFont_ holds an index into fonts_, not a font. This works because entries are only
    // ever appended, so an index keeps naming the same font.
    if (painterFont_ != current_) {
        painter_.setFont(resolvedFont.qtFont);
        painterFont_ = current_;
    }
    setPainterPen(QPen(qtColour(textColour())));
    // Callers give the text's top-left corner, but the painter draws from the baseline, so the
    // font's ascent is added to y.
    painter_.drawText(QPointF(topLeft.x, topLeft.y + resolvedFont.metrics.ascent()), qtText(text));
}

double PainterSurface::deviceTextWidth(std::string_view text) const {
    ResolvedFont& resolvedFont = resolved();
    // try_emplace inserts a zero placeholder and reports whether it was new. The text is measured
    // only the first time it is seen in this font; after that a width costs one lookup.
    const auto [at, added] = resolvedFont.widths.try_emplace(std::string(text), 0.0);
    if (added)
        at->second = resolvedFont.metrics.horizontalAdvance(qtText(text));
    return at->second;
}

double PainterSurface::deviceTextHeight() const {
    return resolved().metrics.height();
}

void PainterSurface::clearDevice() {
    const QPaintDevice* target = painter_.device();
    // This covers the whole device with the back colour, but a clip left set on the painter still
    // limits it.
    painter_.fillRect(QRectF(0, 0, target->width(), target->height()), qtColour(backColour()));
}

void PainterSurface::deviceClipChanged() {
    // The clip rectangle is in device pixels. With no clip, the painter's clipping is switched off
    // rather than given an empty rectangle.
    if (const std::optional<SurfaceRect>& clip = deviceClip())
        painter_.setClipRect(QRectF(clip->left, clip->top, clip->width, clip->height));
    else
        painter_.setClipping(false);
}

} // namespace hozokko
