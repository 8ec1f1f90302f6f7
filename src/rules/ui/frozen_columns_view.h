// A table view whose first columns stay in place while the others scroll
// sideways: a second view over the same model and selection shows the
// frozen columns on top of the left edge and follows the vertical scroll.
#pragma once

#include <QTableView>

namespace hozokko {

class FrozenColumnsView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnsView(int frozenColumns, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    QTableView* frozenView() const { return frozen_; }
    // Width of the frozen columns in pixels.
    int frozenWidth() const;
    // Widths and hidden columns set on this view, taken over by the frozen one.
    void syncFrozenColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void placeFrozenView();

    QTableView* frozen_;
    int frozenColumns_;
};

} // namespace hozokko
