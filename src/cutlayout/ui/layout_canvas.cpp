// The canvas of the cut-layout window (declared in layout_canvas.h).
#include "cutlayout/ui/layout_canvas.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include "cutlayout/layout_session.h"
#include "cutlayout/layout_window_texts.h"

namespace hozokko {

namespace {

// The vertical gap in pixels between the stacked row buttons.
constexpr int buttonGap = 2;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// PointerShape::normal falls through to the arrow cursor.
Qt::CursorShape cursorOf(PointerShape pointer) {
    switch (pointer) {
    case PointerShape::pointedPiece:
        return Qt::WhatsThisCursor;
    case PointerShape::background:
        return Qt::SizeAllCursor;
    case PointerShape::noDrop:
        return Qt::ForbiddenCursor;
    case PointerShape::normal:
        break;
    }
    return Qt::ArrowCursor;
}

// Used for moves: every button held at that moment. The right and middle buttons share the second
// flag, and Shift fills the third.
MouseButtons heldButtons(const QMouseEvent& event) {
    return {(event.buttons() & Qt::LeftButton) != 0,
            (event.buttons() & (Qt::RightButton | Qt::MiddleButton)) != 0,
            (event.modifiers() & Qt::ShiftModifier) != 0};
}

// Used for press and release: only the button that caused the event, with the same flags as
// heldButtons.
MouseButtons buttonOf(const QMouseEvent& event) {
    return {event.button() == Qt::LeftButton,
            event.button() == Qt::RightButton || event.button() == Qt::MiddleButton,
            (event.modifiers() & Qt::ShiftModifier) != 0};
}

} // namespace

// Mouse tracking passes moves with no button held to the session. The opaque-paint attribute is
// set because the picture covers every pixel.
LayoutCanvas::LayoutCanvas(LayoutSession& session, const LayoutWindowTexts& texts, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName("layoutCanvas");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(200, 150);
    addStock_ = makeButton(texts.addStock, texts.addStockTip, "addStockButton");
    changeStock_ = makeButton(texts.changeStock, texts.changeStockTip, "changeStockButton");
    deleteStock_ = makeButton(texts.deleteStock, texts.deleteStockTip, "deleteStockButton");
    mirror_ = makeButton(texts.mirror, texts.mirrorTip, "mirrorButton");
    turnOver_ = makeButton(texts.turnOver, texts.turnOverTip, "turnOverButton");
    connect(addStock_, &QPushButton::clicked, this, &LayoutCanvas::addStockClicked);
    connect(changeStock_, &QPushButton::clicked, this, &LayoutCanvas::changeStockClicked);
    connect(deleteStock_, &QPushButton::clicked, this, &LayoutCanvas::deleteStockClicked);
    connect(mirror_, &QPushButton::clicked, this, &LayoutCanvas::mirrorClicked);
    connect(turnOver_, &QPushButton::clicked, this, &LayoutCanvas::turnOverClicked);
    // The three row buttons all take the size hint of addStock_, but at least 48 pixels wide, so
    // the column lines up. The session is given that size.
    const QSize rowButton = addStock_->sizeHint();
    for (QPushButton* button : {addStock_, changeStock_, deleteStock_})
        button->setFixedSize(std::max(rowButton.width(), 48), rowButton.height());
    session_.setRowButtonsSize(addStock_->width(), addStock_->height());
}

// Each button is a hidden child of the canvas until placeButtons shows it. NoFocus leaves the
// keyboard focus where it was, and the arrow cursor overrides whatever cursor the canvas shows.
QPushButton* LayoutCanvas::makeButton(const std::string& caption, const std::string& tip,
                                      const char* name) {
    auto* button = new QPushButton(qs(caption), this);
    button->setObjectName(name);
    button->setToolTip(qs(tip));
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

double LayoutCanvas::pixelsPerInch() const {
    return logicalDpiX();
}

// When the session's picture version differs from the kept picture's, the whole canvas is
// repainted. Otherwise only the overlay is repainted: if it moved from 20 by 20 at (10, 10) to 20
// by 20 at (40, 10), the union is 50 by 20 at (10, 10), which erases the old ghost too. An overlay
// that vanished repaints its old area.
void LayoutCanvas::sessionChanged() {
    placeButtons();
    setCursor(cursorOf(session_.pointer()));
    if (picture_.version() != session_.pictureVersion()) {
        shownOverlay_ = LayoutPicture::overlayArea(session_, size());
        update();
        return;
    }
    const QRect now = LayoutPicture::overlayArea(session_, size());
    if (now != shownOverlay_)
        update(now | shownOverlay_);
    else if (!now.isEmpty())
        update(now);
    shownOverlay_ = now;
}

// The row buttons stack downward from rowButtonsAt, each one its height plus buttonGap below the
// last: at height 24 they sit at y, y+26 and y+52. The x value is truncated and y is rounded. The
// flip buttons sit bottom-aligned at flipButtonsAt, with mirror_ ending and turnOver_ starting at
// its x.
void LayoutCanvas::placeButtons() {
    const bool rowButtons = session_.rowButtonsShown();
    if (rowButtons) {
        const SurfacePoint at = session_.rowButtonsAt();
        int y = static_cast<int>(std::lround(at.y));
        for (QPushButton* button : {addStock_, changeStock_, deleteStock_}) {
            button->move(static_cast<int>(at.x), y);
            y += button->height() + buttonGap;
        }
    }
    for (QPushButton* button : {addStock_, changeStock_, deleteStock_})
        button->setVisible(rowButtons);

    const bool flipButtons = session_.flipButtonsShown();
    if (flipButtons) {
        const SurfacePoint at = session_.flipButtonsAt();
        const int centre = static_cast<int>(std::lround(at.x));
        const int bottom = static_cast<int>(std::lround(at.y));
        mirror_->adjustSize();
        turnOver_->adjustSize();
        mirror_->move(centre - mirror_->width(), bottom - mirror_->height());
        turnOver_->move(centre, bottom - turnOver_->height());
    }
    mirror_->setVisible(flipButtons);
    turnOver_->setVisible(flipButtons);
}

// refresh draws the picture again only when the version, size, resolution or pixel ratio changed;
// otherwise painting is a copy plus the overlay.
void LayoutCanvas::paintEvent(QPaintEvent* event) {
    // While a placement lets events run the tables are half built: the
    // picture of before stays.
    if (!session_.placement().placementRunning)
        picture_.refresh(session_, size(), pixelsPerInch(), devicePixelRatioF());
    QPainter painter(this);
    picture_.paint(painter, event->rect(), session_);
}

// The session learns the new size first, so that the window, answering viewMoved, reads scroll
// values for it.
void LayoutCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    session_.setCanvasSize(width(), height(), pixelsPerInch());
    emit viewMoved();
}

// The scroll values are compared before and after the move. viewMoved is emitted only when the
// move panned the view, while pointerMoved is emitted on every move.
void LayoutCanvas::mouseMoveEvent(QMouseEvent* event) {
    const LayoutView before = session_.view();
    const QPointF at = event->position();
    session_.mouseMove(at.x(), at.y(), heldButtons(*event));
    sessionChanged();
    const LayoutView& after = session_.view();
    if (after.horizontalValue != before.horizontalValue ||
        after.verticalValue != before.verticalValue)
        emit viewMoved();
    emit pointerMoved();
}

void LayoutCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    session_.mousePress(at.x(), at.y(), buttonOf(*event));
    sessionChanged();
}

// A release may end a drag or a pan, so both signals are always emitted.
void LayoutCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    session_.mouseRelease(at.x(), at.y(), buttonOf(*event));
    sessionChanged();
    emit viewMoved();
    emit layoutEdited();
}

// Only a left double click reaches the session.
void LayoutCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    session_.doubleClick();
    sessionChanged();
    emit layoutEdited();
}

// Only the vertical angle delta is passed, which is 120 per notch on most mice. The event is
// accepted so it does not scroll a parent.
void LayoutCanvas::wheelEvent(QWheelEvent* event) {
    const QPointF at = event->position();
    session_.wheel(event->angleDelta().y(), at.x(), at.y());
    sessionChanged();
    emit viewMoved();
    event->accept();
}

} // namespace hozokko
