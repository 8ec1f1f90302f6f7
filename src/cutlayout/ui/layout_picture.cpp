// The kept picture of the cut layout (declared in layout_picture.h).
#include "cutlayout/ui/layout_picture.h"

#include <cmath>

#include <QPainter>

#include "cutlayout/layout_session.h"
#include "platform/qt/painter_surface.h"

namespace hozokko {

namespace {

// Pens of the overlay reach this far beyond its shapes.
constexpr int overlayPenMargin = 3;

} // namespace

// An empty size draws nothing and returns false. Any change in size, picture version, resolution
// or pixel ratio triggers a redraw.
bool LayoutPicture::refresh(LayoutSession& session, QSize size, double pixelsPerInch,
                            double pixelRatio) {
    if (size.isEmpty())
        return false;
    if (size_ == size && version_ == session.pictureVersion() && pixelsPerInch_ == pixelsPerInch &&
        image_.devicePixelRatio() == pixelRatio)
        return false;
    redraw(session, size, pixelsPerInch, pixelRatio);
    return true;
}

// The image is reallocated only when the size or ratio changed: 400 by 300 at ratio 2 gives an 800
// by 600 image. It is cleared to white on every redraw, because the session draws onto it from
// scratch.
void LayoutPicture::redraw(LayoutSession& session, QSize size, double pixelsPerInch,
                           double pixelRatio) {
    if (size_ != size || image_.devicePixelRatio() != pixelRatio) {
        // Drawn at the screen's own resolution, in the canvas' coordinates.
        image_ = QImage(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(pixelRatio);
        size_ = size;
    }
    pixelsPerInch_ = pixelsPerInch;
    version_ = session.pictureVersion();
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter,
                           DeviceSize::fromPixels(size.width(), size.height(), pixelsPerInch));
    session.drawPicture(surface);
}

// Only the dirty area is copied, with the source in image pixels: a 30 by 40 area at (10, 20) with
// ratio 1.5 reads 45 by 60 at (15, 30). The overlay is drawn on top for each paint and never kept
// in the image.
void LayoutPicture::paint(QPainter& painter, const QRect& dirty, LayoutSession& session) const {
    const double ratio = image_.devicePixelRatio();
    const QRectF source(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio);
    painter.drawImage(QRectF(dirty), image_, source);
    painter.save();
    painter.setClipRect(dirty);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter,
                           DeviceSize::fromPixels(size_.width(), size_.height(), pixelsPerInch_));
    surface.setScale(canvasScale(session.view()));
    drawLayoutOverlay(surface, session.overlay());
    painter.restore();
}

// Canvas coordinates are scaled by the ratio and truncated to image pixels.
QColor LayoutPicture::pixelAt(QPoint at) const {
    const double ratio = image_.devicePixelRatio();
    return image_.pixelColor(
        QPoint(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)));
}

// Returns an empty rectangle when there is no overlay. Otherwise the bounds are rounded outward
// and widened by the pen margin: corners (10.4, 20.7) and (50.2, 60.1) give (7, 17) to (54, 64)
// inclusive. The result is then clipped to the canvas.
QRect LayoutPicture::overlayArea(const LayoutSession& session, QSize size) {
    const auto bounds = overlayBounds(session.overlay());
    if (!bounds)
        return {};
    const SurfacePoint topLeft = layoutToCanvas(session.view(), bounds->left, bounds->top);
    const SurfacePoint bottomRight =
        layoutToCanvas(session.view(), bounds->right(), bounds->bottom());
    const QRect area(QPoint(static_cast<int>(std::floor(topLeft.x)) - overlayPenMargin,
                            static_cast<int>(std::floor(topLeft.y)) - overlayPenMargin),
                     QPoint(static_cast<int>(std::ceil(bottomRight.x)) + overlayPenMargin,
                            static_cast<int>(std::ceil(bottomRight.y)) + overlayPenMargin));
    return area & QRect(QPoint(0, 0), size);
}

} // namespace hozokko
