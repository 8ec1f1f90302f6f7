// The 3D view of the open work (`Picture1`): shows the engine's picture at
// the widget's size, turns the work when dragged, picks parts on a click and
// passes wheel turns to the size slider.
#pragma once

#include <QPoint>
#include <QWidget>

namespace hozokko {

class WorkScene;

class WorkView : public QWidget {
    Q_OBJECT
public:
    WorkView(WorkScene& scene, QWidget* parent = nullptr);

    // Draws the scene again and shows it.
    void renderScene();
    // The picture as last shown (the engine's buffer as an opaque image).
    QImage sceneImage() const;

signals:
    // A wheel turn over the view; negative towards the user.
    void wheelTurned(int delta);
    // A click picked the part (0: the background); Shift adds to the selection.
    void partClicked(int part, bool addToSelection);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    WorkScene& scene_;
    QPoint last_;
    bool pressed_ = false;
    // The first move after the press only clears this mark.
    bool dragStarting_ = false;
    bool dragged_ = false;
};

} // namespace hozokko
