// One view box of the dimension drawing (`Picture1`..`Picture3`): keeps the
// view's drawing as a picture of its own, paints the handles and the placing
// overlays over it, and passes the mouse on in view millimetres.
#pragma once

#include <QImage>
#include <QWidget>

#include "drawings/dimension_editor.h"
#include "drawings/view_drawing.h"

namespace hozokko {

struct WorkTables;
struct DimensionTables;

class DrawingViewBox : public QWidget {
    Q_OBJECT
public:
    DrawingViewBox(int view, QWidget* parent = nullptr);

    int view() const { return view_; }
    const ViewWindow& window() const { return window_; }

    // Draws the view afresh into the box's picture at the window given,
    // filling `drawn` with its snap points and labels.
    void redraw(const ViewWindow& window, const WorkTables& work, const DimensionTables& dimensions,
                const ViewContents& contents, const ViewStyle& style, DrawnView& drawn);
    // The overlays painted over the picture, with a handle on every snap
    // point (kept by the caller while the box shows them); repaints.
    void showOverlays(const PlacingOverlays& overlays, const ViewSnapPoints& handles);

    ViewPoint toView(const QPointF& position) const;
    QPointF toWidget(const ViewPoint& point) const;
    // The size of " ####.0" at a font size in this view's millimetres.
    LabelSize measureLabel(int16_t fontSize, const ViewStyle& style) const;

    // The picture of the view as last drawn (without the overlays).
    const QImage& picture() const { return picture_; }

signals:
    void pressed(int view, ViewPoint at, bool rightButton);
    void moved(int view, ViewPoint at);
    void released(int view, ViewPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DeviceSize deviceSize() const;

    int view_;
    ViewWindow window_;
    QImage picture_;
    PlacingOverlays overlays_;
    const ViewSnapPoints* handles_ = nullptr;
};

} // namespace hozokko
