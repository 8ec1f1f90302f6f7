// The rule editor's grid forwarded to Qt's views.
#include "rules/ui/rule_grid_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "rules/rule_editor.h"

namespace hozokko {

namespace {

// The low byte is red, the next green and the third blue: 0x0000FF gives red 255, and 0xFF0000
// gives blue 255. Any higher bits are ignored.
QColor fromStoredColour(uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

constexpr int materialNameColumn = 1;

} // namespace

RuleGridModel::RuleGridModel(const RuleEditor& editor, int grid, const ColourPalette& palette,
                             bool byType, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), grid_(grid), palette_(palette),
      byType_(byType) {}

// Only the part rows count; the grid's row 0 is served as header text by headerData.
int RuleGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_.listedParts();
}

int RuleGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_.grid(grid_).columns;
}

QVariant RuleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Model row 0 is grid row 1, because grid row 0 holds the headers.
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(editor_.grid(grid_).cell(row, index.column()));
    case Qt::ToolTipRole:
        // A long material name is cut in its narrow column.
        if (index.column() == materialNameColumn)
            return QString::fromStdString(editor_.grid(grid_).cell(row, index.column()));
        return {};
    case Qt::BackgroundRole:
        // The number cell's colour comes from the editor, given the grid, the row, byType_ and the
        // palette; other rule cells keep the view's default.
        if (index.column() == 0)
            return fromStoredColour(editor_.numberCellColour(grid_, row, byType_, palette_));
        // The other fixed columns describe the part and are not edited.
        if (index.column() < fixedColumnCount)
            return QGuiApplication::palette().color(QPalette::Window);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (index.column() == materialNameColumn ? Qt::AlignLeft : Qt::AlignRight));
    default:
        return {};
    }
}

// Only horizontal display text inside the column range comes from grid row 0; every other request
// goes to the base class.
QVariant RuleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= editor_.grid(grid_).columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(editor_.grid(grid_).cell(0, section));
}

// Sends one dataChanged over every cell for display text; with no rows nothing is sent. Row and
// column counts are not announced again.
void RuleGridModel::refresh() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

} // namespace hozokko
