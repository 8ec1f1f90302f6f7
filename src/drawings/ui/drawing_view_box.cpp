// A view box of the dimension drawing.
#include "drawings/ui/drawing_view_box.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/painter_surface.h"

namespace hozokko {

namespace {

// A handle is a square of 105 twips (7 pixels) on its point; a pick marker
// a little larger so that it frames the handle.
constexpr double handleHalfPixels = 3.5;
// One pixel larger than the handle's half-side, so a marker shows as a ring around a handle drawn
// on the same point.
constexpr double markerHalfPixels = 4.5;
constexpr Colour handleFill = 0xFFFFFF;
constexpr Colour handleBorder = 0x808080;
constexpr Colour handleDot = 0x000000;
constexpr Colour markerFill = 0x0000FF;   // red
constexpr Colour markerBorder = 0xFF0000; // blue
constexpr Colour labelBoxColour = 0x808080;

// The centre is turned into device pixels before the square is built, so handles keep the same
// on-screen size at any zoom.
void square(Surface& surface, const ViewPoint& centre, double halfPixels, Colour fill,
            Colour border) {
    const SurfacePoint c = surface.toDevice(centre.x, centre.y);
    const double h = halfPixels;
    // The first corner is repeated at the end so that the polyline outline closes.
    const SurfacePoint corners[] = {{c.x - h, c.y - h},
                                    {c.x + h, c.y - h},
                                    {c.x + h, c.y + h},
                                    {c.x - h, c.y + h},
                                    {c.x - h, c.y - h}};
    // The fill goes first and the outline second, so the border stays visible on top of it.
    surface.setFill({fill, FillStyle::solid});
    surface.fillDevicePolygon(corners, FillRule::winding);
    surface.setPen({border, 1, LineStyle::solid});
    surface.drawDevicePolyline(corners);
}

void segment(Surface& surface, const ViewSegment& s) {
    surface.line(s.a.x, s.a.y, s.b.x, s.b.y);
}

} // namespace

// Mouse tracking lets moves without a button reach mouseMoveEvent for the cursor change; the
// opaque flag is possible because paintEvent always covers the whole area, with the picture or
// with white.
DrawingViewBox::DrawingViewBox(int view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("Picture%1").arg(view));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

DeviceSize DrawingViewBox::deviceSize() const {
    // The max(…, 1) guards against a box not yet laid out, whose width or height can be 0.
    return DeviceSize::fromPixels(std::max(width(), 1), std::max(height(), 1), logicalDpiX());
}

void DrawingViewBox::redraw(const ViewWindow& window, const WorkTables& work,
                            const DimensionTables& dimensions, const ViewContents& contents,
                            const ViewStyle& style, DrawnView& drawn) {
    // window_ is set first because toView, toWidget and measureLabel all map through it.
    window_ = window;
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the ratio, so drawImage paints it at
    // widget size and still sharp on high-density screens.
    picture_ =
        QImage(QSize(std::max(width(), 1), std::max(height(), 1)) * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterSurface surface(painter, deviceSize());
    surface.setScale({window.left, window.top, window.width, window.height});
    drawView(surface, view_, work, dimensions, contents, style, drawn);
    drawn.window = window;
    // The 3.5-pixel handle half-side is converted into view millimetres at this window, so hit
    // tests done in view units match the squares painted on screen.
    drawn.handleHalf = surface.pixelsToUserWidth(handleHalfPixels);
    update();
}

void DrawingViewBox::showOverlays(const PlacingOverlays& overlays, const ViewSnapPoints& handles) {
    overlays_ = overlays;
    // Only a pointer to the caller's snap points is kept; each paint reads whatever they hold at
    // that moment.
    handles_ = &handles;
    update();
}

// A linear map from widget pixels to the window: with left 100, width 200 and a 400-pixel box,
// pixel x 100 gives 100 + 100·200/400 = 150.
ViewPoint DrawingViewBox::toView(const QPointF& position) const {
    return {
        static_cast<float>(window_.left + position.x() * window_.width / std::max(width(), 1)),
        static_cast<float>(window_.top + position.y() * window_.height / std::max(height(), 1))};
}

// The inverse of toView, using the same window and the same clamped widget size.
QPointF DrawingViewBox::toWidget(const ViewPoint& point) const {
    return {(point.x - window_.left) * std::max(width(), 1) / window_.width,
            (point.y - window_.top) * std::max(height(), 1) / window_.height};
}

LabelSize DrawingViewBox::measureLabel(int16_t fontSize, const ViewStyle& style) const {
    // The 1×1 image only gives the painter a target; the measurement depends on the scale set from
    // window_, so it follows the window of the last redraw.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    PainterSurface surface(painter, deviceSize());
    surface.setScale({window_.left, window_.top, window_.width, window_.height});
    return valueLabelSize(surface, fontSize, style);
}

// The paint order is the picture, then the handles, the pick markers, the measured segment, the
// preview lines and the label box, each later layer drawn on top.
void DrawingViewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(QPointF(0, 0), picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter, deviceSize());
    surface.setScale({window_.left, window_.top, window_.width, window_.height});
    if (handles_) {
        for (const ViewPoint& point : handles_->points())
            square(surface, point, handleHalfPixels, handleFill, handleBorder);
        // All dots come after all the squares, so a neighbour's square never hides a dot; the fill
        // is set once for the whole loop.
        surface.setFill({handleDot, FillStyle::solid});
        for (const ViewPoint& point : handles_->points()) {
            const SurfacePoint c = surface.toDevice(point.x, point.y);
            surface.drawDeviceEllipse({c.x - 1, c.y - 1}, {c.x + 1, c.y + 1});
        }
    }
    for (const std::optional<ViewPoint>& marker : overlays_.pickMarkers)
        if (marker)
            square(surface, *marker, markerHalfPixels, markerFill, markerBorder);
    if (overlays_.measuredShown) {
        surface.setPen({measuredSegmentColour, 1, LineStyle::dotted});
        segment(surface, overlays_.measured);
    }
    if (overlays_.previewShown) {
        surface.setPen({dimensionLineColour, 1, LineStyle::solid});
        segment(surface, overlays_.preview.extension1);
        segment(surface, overlays_.preview.extension2);
        segment(surface, overlays_.preview.dimension);
    }
    if (overlays_.labelBoxShown) {
        const ViewWindow& box = overlays_.labelBox;
        // The label box is given in view units and drawn through the scaled polyline, unlike the
        // handle squares, which are built in device pixels.
        const SurfacePoint corners[] = {{box.left, box.top},
                                        {box.left + box.width, box.top},
                                        {box.left + box.width, box.top + box.height},
                                        {box.left, box.top + box.height},
                                        {box.left, box.top}};
        surface.setPen({labelBoxColour, 1, LineStyle::solid});
        surface.polyline(corners);
    }
}

void DrawingViewBox::mousePressEvent(QMouseEvent* event) {
    // Only the left and right buttons are passed on; the flag tells the receiver which of the two
    // it was.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    emit pressed(view_, toView(event->position()), event->button() == Qt::RightButton);
}

void DrawingViewBox::mouseMoveEvent(QMouseEvent* event) {
    const ViewPoint at = toView(event->position());
    // Measures 3.5 pixels in view units at the current window, so the cursor changes exactly over
    // a painted handle.
    const double half = std::abs(toView({handleHalfPixels, 0}).x - toView({0, 0}).x);
    const bool overHandle = handles_ && handles_->handleAt(at, half).has_value();
    setCursor(overHandle ? Qt::PointingHandCursor : Qt::CrossCursor);
    emit moved(view_, at);
}

void DrawingViewBox::mouseReleaseEvent(QMouseEvent* event) {
    // Only left releases are passed on; a right button acts on its press alone.
    if (event->button() == Qt::LeftButton)
        emit released(view_, toView(event->position()));
}

} // namespace hozokko
