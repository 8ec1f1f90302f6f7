// The picture grid of the work browser: draws the cells the model laid out
// (thumbnail or placeholder, caption, selection border, hover frame) and
// turns mouse events into the model's hover, click and double-click.
#pragma once

#include <vector>

#include <QPixmap>
#include <QWidget>

#include "browser/work_browser_model.h"

namespace hozokko {

class ThumbnailGrid : public QWidget {
    Q_OBJECT
public:
    ThumbnailGrid(WorkBrowserModel& model, QWidget* parent = nullptr);

    // Loads the pictures of the model's cells; called after every rebuild.
    void reloadPictures();

    // Where cell `index` and its caption are drawn, in this widget.
    QRect cellRect(int index) const;
    QRect captionRect(int index) const;

    QSize sizeHint() const override;

signals:
    // A picture was clicked and the model stored the selection.
    void thumbnailClicked(int index);
    // A double click on a caption stored the work as the chosen one.
    void captionDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawCell(QPainter& painter, const BrowserCell& cell);
    bool onCaption(int index, const QPoint& point) const;

    WorkBrowserModel& model_;
    std::vector<QPixmap> pictures_;
    QPixmap placeholder_;
    int pressedIndex_ = 0;
};

// The neutral picture shown for a work without a readable thumbnail.
QPixmap placeholderPicture(int size);

} // namespace hozokko
