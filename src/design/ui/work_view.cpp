// The 3D view of the open work.
#include "design/ui/work_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "application/application_state.h"
#include "design/scene_builder.h"

namespace hozokko {

namespace {

// Turn per engine tick while dragging, about the axis across the drag.
constexpr float dragTurn = 0.1f;
// Scales the pixel change of one move into the turn axis. For example, a move 3 px to the right
// with no vertical change gives the axis (0, -30, 0), because the x part comes from the vertical
// change and the y part from the horizontal one.
constexpr float dragAxisScale = 10;

// The work's view is opaque; the axis indicator's overlay lets the work show
// through where its alpha is 0.
QImage toImage(const vexom::RgbaImage& picture, bool opaque = true) {
    // An empty picture gives a null QImage, which paintEvent treats as nothing to show.
    if (picture.empty())
        return {};
    // Rows are width * 4 bytes (four bytes per pixel). The wrapping QImage does not own the
    // picture's bytes, so copy() gives an image that outlives the engine buffer.
    return QImage(picture.bytes(), picture.width, picture.height, picture.width * 4,
                  opaque ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888)
        .copy();
}

} // namespace

WorkView::WorkView(WorkScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setObjectName("Picture1");
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With this attribute Qt does not clear the background, so paintEvent must cover every pixel,
    // either by the white fill or by the image stretched over rect().
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WorkView::renderScene() {
    scene_.render();
    // update() only schedules the repaint, which then reads the newly rendered buffer.
    update();
}

QImage WorkView::sceneImage() const {
    return toImage(scene_.image());
}

void WorkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage image = sceneImage();
    // While the engine is stopped the old buffer is not shown, only white.
    if (image.isNull() || !scene_.engineRunning()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(rect(), image);
    AxisIndicator& axis = scene_.axisIndicator();
    // The axis overlay is drawn unscaled in the bottom-left corner, over the stretched scene.
    if (axis.running()) {
        const QImage axes = toImage(axis.overlayImage(), false);
        if (!axes.isNull())
            painter.drawImage(QPoint(0, height() - axes.height()), axes);
    }
}

void WorkView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scene_.setViewSize(width(), height());
    if (scene_.engineRunning())
        scene_.render();
}

void WorkView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    last_ = event->position().toPoint();
    pressed_ = true;
    // The press position stays in last_ until the second move, because the first move returns
    // before updating it.
    dragStarting_ = true;
    // Reset on each press so that mouseReleaseEvent can tell a click from a drag.
    dragged_ = false;
}

void WorkView::mouseMoveEvent(QMouseEvent* event) {
    // Moves with any modifier held, moves without a prior left press, and moves over a work with
    // no parts turn nothing.
    if (!pressed_ || event->modifiers() != Qt::NoModifier || scene_.tables().work.partCount == 0)
        return;
    const QPoint position = event->position().toPoint();
    if (dragStarting_) {
        dragStarting_ = false;
        return;
    }
    if (position == last_)
        return;
    scene_.setRotation(static_cast<float>(last_.y() - position.y()) * dragAxisScale,
                       static_cast<float>(last_.x() - position.x()) * dragAxisScale, 0, dragTurn);
    // One engine tick applies the rotation just set, turning the work by dragTurn.
    scene_.tick(1);
    last_ = position;
    dragged_ = true;
    renderScene();
}

void WorkView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    // A drag turns the work; only a click without one picks.
    if (dragged_)
        return;
    const QPoint position = event->position().toPoint();
    emit partClicked(scene_.pickPart(position.x(), position.y()),
                     event->modifiers().testFlag(Qt::ShiftModifier));
}

void WorkView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit wheelTurned(delta);
    // Accepted even for a zero delta, so the wheel event does not reach the parent widget.
    event->accept();
}

} // namespace hozokko
