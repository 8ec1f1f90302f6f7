// The canvas of the cut-layout window: paints the kept picture of the
// layout with the overlay, turns the mouse into calls on the session, and
// carries the buttons that follow the mouse (per row "追加", "変更",
// "削除"; per piece "左右", "裏表").
#pragma once

#include <QRect>
#include <QWidget>

#include "cutlayout/ui/layout_picture.h"

class QPushButton;

namespace hozokko {

class LayoutSession;
struct LayoutWindowTexts;

class LayoutCanvas : public QWidget {
    Q_OBJECT
public:
    LayoutCanvas(LayoutSession& session, const LayoutWindowTexts& texts, QWidget* parent = nullptr);

    // Follows the session after a call from outside the canvas: the buttons,
    // the pointer and what needs painting.
    void sessionChanged();
    double pixelsPerInch() const;
    const LayoutPicture& picture() const { return picture_; }

signals:
    void addStockClicked();
    void changeStockClicked();
    void deleteStockClicked();
    void mirrorClicked();
    void turnOverClicked();
    // The canvas moved the view (wheel, panning) or changed the layout
    // (drop, double click): the window updates its bars and buttons.
    void viewMoved();
    void layoutEdited();
    // The mouse moved over the canvas: the current row may have changed.
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPushButton* makeButton(const std::string& caption, const std::string& tip, const char* name);
    void placeButtons();

    LayoutSession& session_;
    LayoutPicture picture_;
    QRect shownOverlay_;
    QPushButton* addStock_ = nullptr;
    QPushButton* changeStock_ = nullptr;
    QPushButton* deleteStock_ = nullptr;
    QPushButton* mirror_ = nullptr;
    QPushButton* turnOver_ = nullptr;
};

} // namespace hozokko
