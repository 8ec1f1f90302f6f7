// One grid of the rule editor as a Qt table model: the cells and headers of
// the editor's grid, and the colour of each part's number cell.
#pragma once

#include <QAbstractTableModel>

namespace hozokko {

struct ColourPalette;
class RuleEditor;

class RuleGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RuleGridModel(const RuleEditor& editor, int grid, const ColourPalette& palette, bool byType,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Part row (from 1) and column of the editor's grid as a model index.
    QModelIndex cellIndex(int row, int column) const { return index(row - 1, column); }
    // The editor changed cells: shows them again.
    void refresh();

private:
    const RuleEditor& editor_;
    int grid_;
    const ColourPalette& palette_;
    bool byType_;
};

} // namespace hozokko
