// The rule editor's grids: their columns, filling them from the parts and
// reading the cells back into the rules.
#include "rules/rule_grid.h"

#include <algorithm>

#include "base/item_writer.h"
#include "base/text_value.h"
#include "rules/rule_editor_texts.h"
#include "work/material_record.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// Member pointers to ResizeRule fields in column order within one block. ruleColumn's offset
// indexes this array, so this order fixes which column edits which field.
constexpr std::array<float ResizeRule::*, changeColumnsPerDirection> changeFields = {
    &ResizeRule::Length, &ResizeRule::Xmove, &ResizeRule::Ymove, &ResizeRule::Zmove,
    &ResizeRule::Wide};
// The first four entries are the limit fields that firstShownRepeatOffset keeps hidden.
constexpr std::array<float ResizeRule::*, repeatColumnsPerDirection> repeatFields = {
    &ResizeRule::Lmin,     &ResizeRule::Lmax,      &ResizeRule::Wmin, &ResizeRule::Wmax,
    &ResizeRule::RptNo,    &ResizeRule::RptX,      &ResizeRule::RptY, &ResizeRule::RptZ,
    &ResizeRule::RptCount, &ResizeRule::RptIntrval};
// The limits (Lmin..Wmax) come first in a repeat block and never show.
constexpr int firstShownRepeatOffset = 4;

// Widths of the fixed columns, indexed by column number.
constexpr std::array<int, fixedColumnCount> fixedColumnTwips = {500, 1000, 600, 600, 600};
constexpr int changeColumnTwips = 900;
constexpr int repeatColumnTwips = 830;

int blockWidth(int grid) {
    return grid == changeGrid ? changeColumnsPerDirection : repeatColumnsPerDirection;
}

// An out-of-range material index gives an empty name instead of reading past the table.
std::string materialName(const MaterialTables& materials, int16_t index) {
    if (index < 0 || index >= materials.materialCount())
        return {};
    return materials.workMaterials[static_cast<std::size_t>(index)].name;
}

// An out-of-range material index gives thickness 0.
float materialThickness(const MaterialTables& materials, int16_t index) {
    if (index < 0 || index >= materials.materialCount())
        return 0;
    return materials.workMaterials[static_cast<std::size_t>(index)].thickness;
}

} // namespace

// Columns are laid out as the fixed columns, then one block each for W, H and D. In the change
// grid, with five fixed columns and five fields per block, column 12 gives (12-5)/5 = 1 (H) and
// offset 2 (Ymove). Columns outside the blocks return a default RuleColumn, which callers skip
// through its direction test.
RuleColumn ruleColumn(int grid, int column) {
    const int block = blockWidth(grid);
    if (column < fixedColumnCount || column >= fixedColumnCount + 3 * block)
        return {};
    const int offset = (column - fixedColumnCount) % block;
    RuleColumn result;
    result.direction = (column - fixedColumnCount) / block;
    result.offset = offset;
    result.field = grid == changeGrid ? changeFields[static_cast<std::size_t>(offset)]
                                      : repeatFields[static_cast<std::size_t>(offset)];
    return result;
}

int directionBlockStart(int grid, int direction) {
    return fixedColumnCount + direction * blockWidth(grid);
}

// Fixed columns always keep their width. Rule columns of another direction are hidden, and in the
// repeat grid so are offsets below firstShownRepeatOffset. For example, with direction W in the
// repeat grid, its first four block columns stay hidden and the other six show.
int columnWidthTwips(int grid, int column, int direction) {
    if (column >= 0 && column < fixedColumnCount)
        return fixedColumnTwips[static_cast<std::size_t>(column)];
    const RuleColumn rule = ruleColumn(grid, column);
    if (rule.direction != direction)
        return hiddenColumnTwips;
    if (grid == changeGrid)
        return changeColumnTwips;
    return rule.offset >= firstShownRepeatOffset ? repeatColumnTwips : hiddenColumnTwips;
}

bool columnShown(int grid, int column, int direction) {
    return columnWidthTwips(grid, column, direction) > hiddenColumnTwips;
}

// Gives the shown rule columns in ascending order; pressKey's left, right and enter moves depend
// on that order.
std::vector<int> shownRuleColumns(int grid, int direction) {
    std::vector<int> columns;
    for (int column = fixedColumnCount; column < ruleGridColumns[static_cast<std::size_t>(grid)];
         ++column)
        if (columnShown(grid, column, direction))
            columns.push_back(column);
    return columns;
}

// The part index equals the row number. Every rule column of every direction is filled, hidden
// ones included, so a change of direction needs no refill.
std::array<RuleGrid, 2> fillRuleGrids(const WorkTables& work, const MaterialTables& materials,
                                      const LanguageTable& language, int listedParts) {
    const RuleEditorTexts texts = ruleEditorTexts(language);
    listedParts = std::clamp(listedParts, 0, WorkTables::capacity);
    std::array<RuleGrid, 2> grids;
    for (int grid = changeGrid; grid <= repeatGrid; ++grid) {
        RuleGrid& g = grids[static_cast<std::size_t>(grid)];
        g.columns = ruleGridColumns[static_cast<std::size_t>(grid)];
        g.cells.assign(static_cast<std::size_t>(listedParts + 1),
                       std::vector<std::string>(static_cast<std::size_t>(g.columns)));
        for (int column = 0; column < fixedColumnCount; ++column)
            g.cell(0, column) = texts.fixedHeaders[static_cast<std::size_t>(column)];
        for (int column = fixedColumnCount; column < g.columns; ++column) {
            const RuleColumn rule = ruleColumn(grid, column);
            if (rule.direction < 0)
                continue;
            const auto offset = static_cast<std::size_t>(rule.offset);
            g.cell(0, column) =
                grid == changeGrid
                    ? texts.changeHeaders[offset]
                    : texts.repeatPrefixes[static_cast<std::size_t>(rule.direction)] +
                          texts.repeatHeaders[offset];
        }
        for (int row = 1; row <= listedParts; ++row) {
            const PartRecord& part = work.parts[static_cast<std::size_t>(row)];
            g.cell(row, 0) = std::to_string(row);
            g.cell(row, 1) = materialName(materials, part.material);
            g.cell(row, 2) = formatSingle(partWidth(part, materials));
            g.cell(row, 3) = formatSingle(materialThickness(materials, part.material));
            g.cell(row, 4) = formatSingle(part.length);
            for (int column = fixedColumnCount; column < g.columns; ++column) {
                const RuleColumn rule = ruleColumn(grid, column);
                if (rule.direction >= 0)
                    g.cell(row, column) = formatSingle(
                        part.rules[static_cast<std::size_t>(rule.direction)].*rule.field);
            }
        }
    }
    return grids;
}

// Every rule column of every part row is emptied, including the hidden limit columns; headers and
// fixed columns stay.
void clearRuleCells(std::array<RuleGrid, 2>& grids) {
    for (RuleGrid& grid : grids)
        for (int row = 1; row < grid.rows(); ++row)
            for (int column = fixedColumnCount; column < grid.columns; ++column)
                grid.cell(row, column).clear();
}

// Every rule column is written back through textValue, hidden ones included. Rows are capped at
// WorkTables::capacity so the parts array is never indexed past it.
void readBackRules(const std::array<RuleGrid, 2>& grids, WorkTables& work) {
    for (int grid = changeGrid; grid <= repeatGrid; ++grid) {
        const RuleGrid& g = grids[static_cast<std::size_t>(grid)];
        const int rows = std::min(g.rows() - 1, WorkTables::capacity);
        for (int row = 1; row <= rows; ++row) {
            PartRecord& part = work.parts[static_cast<std::size_t>(row)];
            for (int column = fixedColumnCount; column < g.columns; ++column) {
                const RuleColumn rule = ruleColumn(grid, column);
                if (rule.direction >= 0)
                    part.rules[static_cast<std::size_t>(rule.direction)].*rule.field =
                        static_cast<float>(textValue(g.cell(row, column)));
            }
        }
    }
}

} // namespace hozokko
