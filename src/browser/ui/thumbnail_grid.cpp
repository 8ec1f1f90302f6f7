// Drawing and mouse handling of the work browser's picture grid.
#include "browser/ui/thumbnail_grid.h"

#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace hozokko {

namespace {

// Taken from the model so that pixel positions here agree with the model's cellIndexAt.
constexpr int cellSize = WorkBrowserModel::cellPixels;
constexpr int captionOffset = WorkBrowserModel::captionOffsetPixels;

const QColor hoverBorder(0, 0, 255);
// The hover fill is translucent (alpha 96) so the picture shows through; the caption background is
// mostly opaque (alpha 200).
const QColor hoverFill(255, 255, 192, 96);
const QColor selectedBorder(64, 64, 64);
const QColor newCaption(255, 0, 0);
const QColor captionBackground(255, 255, 255, 200);

QString qtText(const std::string& text) {
    // The std::string is read as UTF-8.
    return QString::fromStdString(text);
}

} // namespace

QPixmap placeholderPicture(int size) {
    // Drawn for any cell without a readable picture; for size 100 the body is the rectangle at
    // 30,25 of 40×55, and the shelves lie at y ≈ 43.3 and 61.7.
    QPixmap picture(size, size);
    picture.fill(QColor(236, 236, 236));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(176, 176, 176), 3));
    // A plain cabinet outline with two shelves.
    const QRectF body(size * 0.3, size * 0.25, size * 0.4, size * 0.55);
    painter.drawRect(body);
    for (int shelf = 1; shelf <= 2; ++shelf) {
        const double y = body.top() + body.height() * shelf / 3.0;
        painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
    }
    return picture;
}

ThumbnailGrid::ThumbnailGrid(WorkBrowserModel& model, QWidget* parent)
    : QWidget(parent), model_(model), placeholder_(placeholderPicture(cellSize)) {
    // Mouse tracking delivers moves without a pressed button, which hover needs; the fixed size
    // means scrolling goes through the model's scrollValue, and the opaque flag holds because
    // paintEvent fills every pixel.
    setMouseTracking(true);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ThumbnailGrid::sizeHint() const {
    // Exactly visibleColumns × rows cells, in pixels.
    return {cellSize * WorkBrowserModel::visibleColumns, cellSize * WorkBrowserModel::rows};
}

void ThumbnailGrid::reloadPictures() {
    // One pixmap per model cell in cell order, so pictures_[index - 1] belongs to cell index.
    pictures_.clear();
    pictures_.reserve(model_.cells().size());
    for (const BrowserCell& cell : model_.cells()) {
        QImage image;
        if (!cell.thumbnail.empty()) {
            QImageReader reader(QString::fromStdString(cell.thumbnail.string()));
            image = reader.read();
        }
        // A missing or unreadable file gets the placeholder; others are fitted keeping their
        // aspect, so 200×100 with a cell of 100 becomes 100×50, centred later by drawCell.
        pictures_.push_back(image.isNull() ? placeholder_
                                           : QPixmap::fromImage(image.scaled(
                                                 cellSize, cellSize, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation)));
    }
    // A press made before the reload must not complete a click on whatever work now sits there.
    pressedIndex_ = 0;
    update();
}

QRect ThumbnailGrid::cellRect(int index) const {
    // Indexes count from 1; any other value gives a null rectangle.
    if (index < 1 || index > model_.fileCount())
        return {};
    const BrowserCell& cell = model_.cells()[static_cast<std::size_t>(index - 1)];
    // Columns shift left by the scroll value: column 5 with scrollValue 3 starts at 2 × cellSize.
    return {(cell.column - model_.scrollValue()) * cellSize, cell.row * cellSize, cellSize,
            cellSize};
}

QRect ThumbnailGrid::captionRect(int index) const {
    const QRect cell = cellRect(index);
    if (cell.isNull())
        return {};
    const QString caption = qtText(model_.cells()[static_cast<std::size_t>(index - 1)].caption);
    // A little room beyond the advance: rounded metrics must not elide a
    // caption that fits.
    const int width =
        std::min(fontMetrics().horizontalAdvance(caption) + 8, cellSize - 2 * captionOffset);
    return {cell.left() + captionOffset, cell.top() + captionOffset, width,
            fontMetrics().height() + 4};
}

bool ThumbnailGrid::onCaption(int index, const QPoint& point) const {
    // Index 0 means no cell under the point.
    return index > 0 && captionRect(index).contains(point);
}

void ThumbnailGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Every pixel is filled first, as the opaque paint flag requires; then only cells whose
    // shifted column lies in 0 to visibleColumns - 1 are drawn.
    painter.fillRect(rect(), palette().base());
    for (const BrowserCell& cell : model_.cells()) {
        const int column = cell.column - model_.scrollValue();
        if (column >= 0 && column < WorkBrowserModel::visibleColumns)
            drawCell(painter, cell);
    }
}

void ThumbnailGrid::drawCell(QPainter& painter, const BrowserCell& cell) {
    const QRect area = cellRect(cell.index);
    const auto slot = static_cast<std::size_t>(cell.index - 1);
    // Until reloadPictures has run for these cells, the placeholder is used.
    const QPixmap& picture = slot < pictures_.size() ? pictures_[slot] : placeholder_;
    // Centring: a 100×50 picture in a cell of 100 is placed 25 pixels down.
    const QRect target(area.topLeft() + QPoint((cellSize - picture.width()) / 2,
                                               (cellSize - picture.height()) / 2),
                       picture.size());
    painter.drawPixmap(target, picture);

    if (cell.index == model_.borderedIndex()) {
        painter.setPen(QPen(selectedBorder, 1));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the 1-pixel pen inside the cell.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    if (cell.index == model_.hoverIndex()) {
        // Hover is drawn after the selection border, and the caption last, so the caption stays
        // readable over the fill.
        painter.fillRect(area, hoverFill);
        painter.setPen(QPen(hoverBorder, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }

    const QRect caption = captionRect(cell.index);
    painter.fillRect(caption, captionBackground);
    painter.setPen(cell.isNew ? newCaption : QColor(Qt::black));
    const QString text =
        fontMetrics().elidedText(qtText(cell.caption), Qt::ElideRight, caption.width() - 4);
    painter.drawText(caption.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Repaints only when setHover reports a change.
    if (model_.setHover(model_.cellIndexAt(point.x(), point.y())))
        update();
}

void ThumbnailGrid::leaveEvent(QEvent*) {
    // Leaving the widget clears the hover.
    if (model_.setHover(0))
        update();
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Only a left press is remembered; any other button clears it.
    pressedIndex_ =
        event->button() == Qt::LeftButton ? model_.cellIndexAt(point.x(), point.y()) : 0;
}

// A click is a press and a release on the same work, as the system's click.
void ThumbnailGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int index = model_.cellIndexAt(point.x(), point.y());
    // Index 0, no cell, is never a click.
    const bool clicked = event->button() == Qt::LeftButton && index != 0 && index == pressedIndex_;
    pressedIndex_ = 0;
    if (!clicked)
        return;
    // The caption lies inside the cell, so it is tested first; a caption click never reaches
    // clickThumbnail.
    if (onCaption(index, point)) {
        model_.clickCaption(index);
        update();
        return;
    }
    const bool chosen = model_.clickThumbnail(index);
    update();
    // thumbnailClicked is sent only when the model says the click chose the work.
    if (chosen)
        emit thumbnailClicked(index);
}

void ThumbnailGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int index = model_.cellIndexAt(point.x(), point.y());
    // The release that ends a double click is no second click.
    pressedIndex_ = 0;
    // onCaption is false for index 0, so a double click off every cell does nothing.
    if (event->button() == Qt::LeftButton && onCaption(index, point) &&
        model_.doubleClickCaption(index)) {
        update();
        emit captionDoubleClicked(index);
    }
}

bool ThumbnailGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = model_.cellIndexAt(help->pos().x(), help->pos().y());
        if (index > 0) {
            const BrowserCell& cell = model_.cells()[static_cast<std::size_t>(index - 1)];
            // The tip shows the caption and file name on two lines and is bound to the cell's
            // rectangle, so it closes when the mouse leaves the cell.
            QToolTip::showText(help->globalPos(), qtText(cell.caption + "\n" + cell.fileName), this,
                               cellRect(index));
        } else {
            QToolTip::hideText();
        }
        // The tooltip event counts as handled either way; every other event goes to QWidget.
        return true;
    }
    return QWidget::event(event);
}

} // namespace hozokko
