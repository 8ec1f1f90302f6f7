// The two grids of the rule editor: the change amounts (grid 0) and the
// repeat settings (grid 1), each a header row and one row per listed part,
// five fixed columns describing the part, then the rule columns of W, H and D.
// Cells hold text, as the user typed it, until they are read back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "work/part_record.h"

namespace hozokko {

struct LanguageTable;
struct MaterialTables;

enum RuleGridKind { changeGrid = 0, repeatGrid = 1 };

inline constexpr int fixedColumnCount = 5;
inline constexpr int changeColumnsPerDirection = 5;
inline constexpr int repeatColumnsPerDirection = 10;
// Grid 0: 5 fixed + 3 x 5. Grid 1: 5 fixed + 3 x 10 and one empty column.
inline constexpr std::array<int, 2> ruleGridColumns = {20, 36};
// Twips of a hidden column; a shown column is wider.
inline constexpr int hiddenColumnTwips = 1;

// The rule field a column holds: `direction` is -1 for the fixed columns and
// the empty last column of grid 1.
struct RuleColumn {
    int direction = -1;
    int offset = 0; // place within the direction's block
    float ResizeRule::*field = nullptr;
};
RuleColumn ruleColumn(int grid, int column);

// The first column of a direction's block.
int directionBlockStart(int grid, int direction);

// Width in twips with `direction` shown: the chosen direction's change
// columns, or its six repeat columns (its limits never show); every other
// rule column is hidden.
int columnWidthTwips(int grid, int column, int direction);
bool columnShown(int grid, int column, int direction);
// The shown rule columns, left to right.
std::vector<int> shownRuleColumns(int grid, int direction);

struct RuleGrid {
    int columns = 0;
    // cells[row][column]; row 0 holds the headers.
    std::vector<std::vector<std::string>> cells;

    int rows() const { return static_cast<int>(cells.size()); }
    const std::string& cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    std::string& cell(int row, int column) {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    bool operator==(const RuleGrid&) const = default;
};

// Both grids from parts 1..`listedParts`, values as plain numbers.
std::array<RuleGrid, 2> fillRuleGrids(const WorkTables& work, const MaterialTables& materials,
                                      const LanguageTable& language, int listedParts);

// Empties every rule cell of the part rows; headers and the fixed columns
// stay, so the user still sees which row is which part.
void clearRuleCells(std::array<RuleGrid, 2>& grids);

// The 45 rule values of every listed part from the cells; a cell that does
// not start with a number counts as 0.
void readBackRules(const std::array<RuleGrid, 2>& grids, WorkTables& work);

} // namespace hozokko
