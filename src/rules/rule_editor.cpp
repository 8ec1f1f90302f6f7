// The rule editor's decisions: the in-place editor and its keys, the limit
// boxes, saving and clearing.
#include "rules/rule_editor.h"

#include <algorithm>

#include "base/item_writer.h"
#include "base/number_format.h"
#include "base/text_value.h"
#include "base/utf8.h"
#include "rules/resize_rule_file.h"
#include "rules/rule_editor_texts.h"
#include "shell/shell_state.h"
#include "work/part_record.h"

namespace hozokko {

namespace {

// Colours are in the 0x00BBGGRR layout that numberCellColour returns, so red sits in the low byte.
constexpr uint32_t white = 0x00FFFFFF;
constexpr uint32_t red = 0x000000FF;

// Full-width digits, point and minus as ASCII, as typed with the input
// method on.
std::u32string narrowed(std::string_view text) {
    return toCodePoints(asciiNumberText(text));
}

// checkLimits compares this value and save stores it; 0 means the direction has no limit.
double limitValue(std::string_view text) {
    return typedNumber(text);
}

} // namespace

// Walks the narrowed characters once. A point is kept only while none has been kept, and a minus
// only at index 0 of the whole narrowed text, dropped characters included. So "-1.2.3" gives
// "-1.23" with removed set, and in "a-1" the minus is dropped too. Every kept character is ASCII,
// so the cast to char keeps it whole.
FilteredText filterRuleText(std::string_view typed) {
    const std::u32string characters = narrowed(typed);
    FilteredText result;
    bool point = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const bool keep =
            (c >= U'0' && c <= U'9') || (c == U'.' && !point) || (c == U'-' && i == 0);
        if (!keep) {
            result.removed = true;
            continue;
        }
        point = point || c == U'.';
        result.text += static_cast<char>(c);
    }
    return result;
}

// Trims blanks at both ends, allows one leading sign, then accepts only digits with at most one
// point. A true result needs at least one digit, so "", "-" and "." fail while " +3. " passes. An
// emptied limit box therefore blocks saving.
bool isLimitNumber(std::string_view text) {
    std::u32string characters = narrowed(text);
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\t'; };
    while (!characters.empty() && blank(characters.back()))
        characters.pop_back();
    std::size_t i = 0;
    while (i < characters.size() && blank(characters[i]))
        ++i;
    if (i < characters.size() && (characters[i] == U'-' || characters[i] == U'+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c >= U'0' && c <= U'9') {
            digits = true;
        } else if (c == U'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Row 0 of each grid is the header, so the per-row vectors get listed + 1 entries and part rows
// run from 1.
RuleEditor::RuleEditor(const WorkTables& work, const MaterialTables& materials,
                       const LanguageTable& language)
    : language_(language) {
    const int listed = std::clamp(work.openedPartCount, 0, WorkTables::capacity);
    grids_ = fillRuleGrids(work, materials, language, listed);
    selected_.assign(static_cast<std::size_t>(listed + 1), false);
    typeNumber_.assign(static_cast<std::size_t>(listed + 1), 0);
    name = work.workName;
    // "0" is the no-limit text that checkLimits accepts and save stores as 0.
    minimum.fill("0");
    maximum.fill("0");
    // A later part's non-zero Wmin/Wmax overwrites an earlier one, so each box shows the last
    // listed part that has that limit set.
    for (int row = 1; row <= listed; ++row) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(row)];
        selected_[static_cast<std::size_t>(row)] = part.selected != 0;
        typeNumber_[static_cast<std::size_t>(row)] = part.typeNumber;
        for (std::size_t d = 0; d < 3; ++d) {
            if (part.rules[d].Wmin != 0)
                minimum[d] = formatSingle(part.rules[d].Wmin);
            if (part.rules[d].Wmax != 0)
                maximum[d] = formatSingle(part.rules[d].Wmax);
        }
    }
    // Each grid starts on row 1, or row 0 when no parts are listed, and on the first shown rule
    // column of the default direction.
    for (int grid = changeGrid; grid <= repeatGrid; ++grid)
        current_[static_cast<std::size_t>(grid)] = {listed > 0 ? 1 : 0,
                                                    shownRuleColumns(grid, direction_).front()};
    // moveTo loads editorText_ from that cell; remember then snapshots everything, so modified()
    // starts false.
    moveTo(currentCell());
    remember();
}

// Keeps the field offset within its block. For example, a cell on the third change field of W
// moves to the third change field of H. When that column is hidden in the new direction, as the
// limit fields of a repeat block are, the cell falls back to the first shown column. Both grids
// are moved, but only the shown grid's cell feeds the editor text.
void RuleEditor::setDirection(int direction) {
    direction_ = std::clamp(direction, 0, 2);
    // The same field of the new direction stays current.
    for (int grid = changeGrid; grid <= repeatGrid; ++grid) {
        GridCell& cell = current_[static_cast<std::size_t>(grid)];
        const int column =
            directionBlockStart(grid, direction_) + ruleColumn(grid, cell.column).offset;
        cell.column = columnShown(grid, column, direction_)
                          ? column
                          : shownRuleColumns(grid, direction_).front();
    }
    moveTo(currentCell());
}

// The editor text is reloaded from the current cell remembered for the newly shown grid.
void RuleEditor::setShownGrid(int grid) {
    shownGrid_ = std::clamp(grid, 0, 1);
    moveTo(currentCell());
}

bool RuleEditor::setCurrentCell(int row, int column) {
    if (listedParts() == 0)
        return false;
    GridCell cell = currentCell();
    cell.row = std::clamp(row, 1, listedParts());
    // A click on a fixed or hidden column leaves the column unchanged, so only the row moves.
    if (columnShown(shownGrid_, column, direction_) && column >= fixedColumnCount)
        cell.column = column;
    if (cell == currentCell())
        return false;
    moveTo(cell);
    return true;
}

// The filtered text is written even when characters were dropped, so the cell never holds a
// rejected character.
bool RuleEditor::editText(std::string_view typed) {
    FilteredText filtered = filterRuleText(typed);
    writeCell(filtered.text);
    return !filtered.removed;
}

void RuleEditor::pressKey(RuleEditorKey key) {
    if (!editorShown())
        return;
    const GridCell cell = currentCell();
    const std::vector<int> columns = shownRuleColumns(shownGrid_, direction_);
    // place locates the current column among the shown rule columns, so left, right and enter step
    // over hidden columns.
    const auto place = std::find(columns.begin(), columns.end(), cell.column);
    GridCell next = cell;
    switch (key) {
    case RuleEditorKey::enter: {
        // The editor text is turned into its whole-number form before being written anywhere.
        const std::string value = formatNumber(textValue(editorText_), "###0");
        RuleGrid& grid = grids_[static_cast<std::size_t>(shownGrid_)];
        // Selected rows receive the value in the same column. writeCell then also sets the current
        // cell, whether or not its row is selected.
        for (int row = 1; row <= listedParts(); ++row)
            if (selected_[static_cast<std::size_t>(row)])
                grid.cell(row, cell.column) = value;
        writeCell(value);
        // On the last shown column of the last row, enter leaves the cell where it is.
        if (place + 1 != columns.end()) {
            next.column = *(place + 1);
        } else if (cell.row < listedParts()) {
            next = {cell.row + 1, columns.front()};
        }
        break;
    }
    case RuleEditorKey::up:
        next.row = std::max(cell.row - 1, 1);
        break;
    case RuleEditorKey::down:
        next.row = std::min(cell.row + 1, listedParts());
        break;
    case RuleEditorKey::left:
        if (place != columns.begin())
            next.column = *(place - 1);
        break;
    case RuleEditorKey::right:
        if (place + 1 != columns.end())
            next.column = *(place + 1);
        break;
    // The emptied cell later goes through textValue when readBackRules runs.
    case RuleEditorKey::erase:
        if (!editorText_.empty())
            writeCell({});
        break;
    }
    // moveTo reloads editorText_ from the destination, so after enter the editor shows the next
    // cell's stored text.
    moveTo(next);
}

uint32_t RuleEditor::numberCellColour(int grid, int row, bool byType,
                                      const ColourPalette& palette) const {
    // The header row and rows past the parts are always white.
    if (row < 1 || row > listedParts())
        return white;
    if (grid == changeGrid && byType) {
        // The type number is clamped to 0..ColourPalette::lastEntry before it is used as a palette
        // index.
        const auto type = std::clamp<int>(typeNumber_[static_cast<std::size_t>(row)], 0,
                                          ColourPalette::lastEntry);
        return palette.paletteColour[static_cast<std::size_t>(type)];
    }
    return selected_[static_cast<std::size_t>(row)] ? red : white;
}

// All six boxes must parse before any pair is compared, so a box holding no number is reported
// first. Boxes are checked in the order W minimum, W maximum, H minimum, and so on.
RuleSaveResult RuleEditor::checkLimits() const {
    for (int d = 0; d < 3; ++d) {
        for (bool isMaximum : {false, true}) {
            const std::string& box = (isMaximum ? maximum : minimum)[static_cast<std::size_t>(d)];
            if (!isLimitNumber(box))
                return {RuleSaveResult::Status::limitNotANumber,
                        limitNotANumberMessage(language_, d, isMaximum), d, isMaximum};
        }
    }
    for (int d = 0; d < 3; ++d) {
        const double low = limitValue(minimum[static_cast<std::size_t>(d)]);
        const double high = limitValue(maximum[static_cast<std::size_t>(d)]);
        // 0 is no limit, so only two set limits can cross.
        if (low != 0 && high != 0 && low > high)
            return {RuleSaveResult::Status::limitsCrossed, limitsCrossedMessage(language_, d), d,
                    false};
    }
    // The default result has status saved and direction -1.
    return {};
}

// Limits are checked first, so a refused save leaves work untouched. Grid values go only into the
// listed parts. The limit loop uses partCount instead, so repeat copies past the listed parts get
// the same limits.
RuleSaveResult RuleEditor::save(WorkTables& work, const std::string& systemDataPath) {
    RuleSaveResult result = checkLimits();
    if (!result.saved())
        return result;
    readBackRules(grids_, work);
    work.workName = name;
    const int count = std::clamp(work.partCount, 0, WorkTables::capacity);
    for (int i = 1; i <= count; ++i) {
        for (std::size_t d = 0; d < 3; ++d) {
            ResizeRule& rule = work.parts[static_cast<std::size_t>(i)].rules[d];
            rule.Wmin = static_cast<float>(limitValue(minimum[d]));
            rule.Wmax = static_cast<float>(limitValue(maximum[d]));
        }
    }
    // If writing fails, work is already changed in memory but remember is skipped, so modified()
    // stays true.
    if (!writeResizeRules(work, systemDataPath, work.workFileName)) {
        result.status = RuleSaveResult::Status::writeFailed;
        result.message = ruleFileNotWrittenMessage(
            language_, ruleFilePath(systemDataPath, work.workFileName).string());
        return result;
    }
    remember();
    return result;
}

RuleSaveResult RuleEditor::clearAll(WorkTables& work, const std::string& systemDataPath) {
    // The check runs before the cells are emptied, so a refused clear leaves the grids as they
    // were; save then checks again.
    if (RuleSaveResult refused = checkLimits(); !refused.saved())
        return refused;
    clearRuleCells(grids_);
    // Refreshes the editor text, which is now empty.
    moveTo(currentCell());
    return save(work, systemDataPath);
}

bool RuleEditor::modified() const {
    return grids_ != saved_.grids || name != saved_.name || minimum != saved_.minimum ||
           maximum != saved_.maximum;
}

// The cell is stored in the shown grid's slot; with row 0 the editor text is empty.
void RuleEditor::moveTo(GridCell cell) {
    current_[static_cast<std::size_t>(shownGrid_)] = cell;
    editorText_ = cell.row > 0 ? grid(shownGrid_).cell(cell.row, cell.column) : std::string();
}

void RuleEditor::writeCell(const std::string& text) {
    editorText_ = text;
    const GridCell cell = currentCell();
    // With no part rows there is no cell to write, so only the editor text changes.
    if (cell.row > 0)
        grids_[static_cast<std::size_t>(shownGrid_)].cell(cell.row, cell.column) = text;
}

// Called only after opening and after a successful write, giving modified() its baseline.
void RuleEditor::remember() {
    saved_ = {grids_, name, minimum, maximum};
}

} // namespace hozokko
