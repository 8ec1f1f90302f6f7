// The kept picture of the cut layout (declared in layout_picture.h).
#include "cutlayout/ui/layout_picture.h"

#include <QPainter>

#include "cutlayout/layout_session.h"
#include "platform/qt/painter_surface.h"

namespace hozokko {

bool LayoutPicture::refresh(LayoutSession& session, QSize size, double pixelsPerInch) {
    if (size.isEmpty())
        return false;
    if (image_.size() == size && version_ == session.pictureVersion() &&
        pixelsPerInch_ == pixelsPerInch)
        return false;
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    pixelsPerInch_ = pixelsPerInch;
    version_ = session.pictureVersion();
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter,
                           DeviceSize::fromPixels(size.width(), size.height(), pixelsPerInch));
    session.drawPicture(surface);
    return true;
}

void LayoutPicture::paint(QPainter& painter, const QRect& dirty, LayoutSession& session) const {
    painter.drawImage(dirty, image_, dirty);
    painter.save();
    painter.setClipRect(dirty);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSurface surface(painter,
                           DeviceSize::fromPixels(image_.width(), image_.height(), pixelsPerInch_));
    surface.setScale(canvasScale(session.view()));
    drawLayoutOverlay(surface, session.overlay());
    painter.restore();
}

} // namespace hozokko
