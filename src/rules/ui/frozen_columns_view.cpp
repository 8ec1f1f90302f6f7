// The frozen columns: a borderless view laid over the left edge, sharing the
// model, the selection and the vertical scroll of the view beneath.
#include "rules/ui/frozen_columns_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace hozokko {

// The overlay is a child of this view with no focus and no scroll bars of its own; both views
// scroll by pixel, so their rows stay level. stackUnder puts the scrolling viewport beneath the
// overlay, so the overlay is drawn on top of the left edge.
FrozenColumnsView::FrozenColumnsView(int frozenColumns, QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)), frozenColumns_(frozenColumns) {
    frozen_->setObjectName("frozenColumns");
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(frozen_);
    // The two scroll bars are linked both ways; setting a slider to the value it already holds
    // emits nothing, so the pair does not loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // Only a resized frozen column changes the overlay's width, so only then is it placed again;
    // row heights are always copied.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section < frozenColumns_) {
                    frozen_->setColumnWidth(section, size);
                    placeFrozenView();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
}

// Both views share one selection model, so a selection shows the same in both.
void FrozenColumnsView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    syncFrozenColumns();
}

// The overlay shows only frozen columns that this view also shows, with the same widths, row
// heights and header height, so its cells line up over the ones beneath. Nothing happens before a
// model is set.
void FrozenColumnsView::syncFrozenColumns() {
    if (!model())
        return;
    frozen_->setSelectionMode(selectionMode());
    frozen_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    for (int column = 0; column < model()->columnCount(); ++column) {
        const bool frozen = column < frozenColumns_;
        frozen_->setColumnHidden(column, !frozen || isColumnHidden(column));
        if (frozen)
            frozen_->setColumnWidth(column, columnWidth(column));
    }
    for (int row = 0; row < model()->rowCount(); ++row)
        frozen_->setRowHeight(row, rowHeight(row));
    placeFrozenView();
}

// Adds the shown columns among the frozen ones; with no model the result is 0.
int FrozenColumnsView::frozenWidth() const {
    int width = 0;
    for (int column = 0; column < frozenColumns_ && model() && column < model()->columnCount();
         ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    return width;
}

// After the normal scroll, a cell whose left edge lies under the overlay is scrolled back by the
// overlap: with a frozen width of 200 and a left edge of 150, the bar moves 50 pixels left. A
// frozen cell scrolls to the first scrolling column of its row instead, so only the vertical
// position follows.
void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Only the scrolling columns need to come into view, and not beneath the
    // frozen ones.
    if (!model() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
    } else if (index.column() >= frozenColumns_) {
        QTableView::scrollTo(index, hint);
        const int left = visualRect(index).left();
        if (left < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                            (frozenWidth() - left));
    } else {
        QTableView::scrollTo(model()->index(index.row(), frozenColumns_), hint);
    }
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenView();
}

void FrozenColumnsView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenView();
}

// Placed after the vertical header and frame, as wide as the frozen columns and tall enough to
// cover the header and the viewport.
void FrozenColumnsView::placeFrozenView() {
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

} // namespace hozokko
