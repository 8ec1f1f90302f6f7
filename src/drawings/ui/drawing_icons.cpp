// Tool-button pictures: a dimension line in each direction, a cross for
// deleting and a printer.
#include "drawings/ui/drawing_icons.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hozokko {

namespace {

// Width and height in pixels of each icon; every coordinate below lies in this square.
constexpr int side = 32;

// A dimension line from a to b with arrowheads and short extension ticks.
void dimension(QPainter& p, QPointF a, QPointF b) {
    // The unit vector along a→b and its normal, turned a quarter turn, place the ticks 7 pixels
    // either side of each end and the arrowhead bases.
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length;
    const QPointF normal(-unit.y(), unit.x());
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawLine(a, b);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(a - normal * 7, a + normal * 7);
    p.drawLine(b - normal * 7, b + normal * 7);
    // No pen while filling the heads, so the triangles get no outline over the line.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 200));
    // At a the head runs inward along +unit, at b along −unit, so each tip sits on its end and
    // both heads point outward.
    for (const auto& [tip, inward] : {std::pair{a, unit}, std::pair{b, -unit}}) {
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip + inward * 7 + normal * 3.5);
        head.lineTo(tip + inward * 7 - normal * 3.5);
        head.closeSubpath();
        p.drawPath(head);
    }
}

} // namespace

QIcon drawingIcon(DrawingIcon icon) {
    QPixmap pixmap(side, side);
    // Filled transparent first so that only the strokes drawn below cover the button face.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The switch names all five enum values, so every icon asked for gets a picture.
    switch (icon) {
    case DrawingIcon::automatic:
        dimension(p, {6, 26}, {26, 6});
        break;
    case DrawingIcon::vertical:
        dimension(p, {16, 4}, {16, 28});
        break;
    case DrawingIcon::horizontal:
        dimension(p, {4, 16}, {28, 16});
        break;
    case DrawingIcon::remove:
        p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case DrawingIcon::print:
        p.setPen(QPen(QColor(50, 50, 50), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 10));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 9));
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        break;
    }
    return QIcon(pixmap);
}

} // namespace hozokko
