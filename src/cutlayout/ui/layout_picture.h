// The kept picture of the cut layout behind the canvas: drawn again only
// when the layout, the view or the canvas size changed, and painted with
// the overlay (ghost, guides, markers) on top, so that a mouse move during
// a drag costs a copy of the picture and a few lines.
#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

namespace hozokko {

class LayoutSession;

class LayoutPicture {
public:
    // Draws the layout anew when the session's picture or the size changed;
    // true when it did.
    // `size` is in the canvas' pixels, `pixelRatio` the screen pixels to one.
    bool refresh(LayoutSession& session, QSize size, double pixelsPerInch, double pixelRatio = 1);
    // Draws the layout anew whatever changed.
    void redraw(LayoutSession& session, QSize size, double pixelsPerInch, double pixelRatio = 1);
    // The picture inside `dirty`, then the session's overlay.
    void paint(QPainter& painter, const QRect& dirty, LayoutSession& session) const;
    // The pixels the session's overlay covers on a canvas of `size`: what a
    // mouse move repaints (with what the overlay covered before).
    static QRect overlayArea(const LayoutSession& session, QSize size);

    // The colour of the picture at a canvas pixel.
    QColor pixelAt(QPoint at) const;
    // The session's picture version the image was drawn at.
    uint64_t version() const { return version_; }

private:
    QImage image_;
    QSize size_;
    uint64_t version_ = 0;
    double pixelsPerInch_ = 96;
};

} // namespace hozokko
