// What the rule editor window shows and decides: the two grids of the open
// work's parts, the direction shown, the current cell of each grid with the
// in-place editor over it, the work's name and size limits, and saving them
// into the parts and the work's rule file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_grid.h"

namespace hozokko {

struct ColourPalette;
struct LanguageTable;
struct MaterialTables;
struct WorkTables;

// The keys the in-place editor acts on.
enum class RuleEditorKey { enter, up, down, left, right, erase };

struct GridCell {
    int row = 0;
    int column = 0;

    bool operator==(const GridCell&) const = default;
};

// What a save did; `message` tells the user why nothing was saved.
struct RuleSaveResult {
    enum class Status { saved, limitNotANumber, limitsCrossed, writeFailed };
    Status status = Status::saved;
    std::string message;
    // The limit box at fault: its direction, and minimum or maximum.
    int direction = -1;
    bool maximum = false;

    bool saved() const { return status == Status::saved; }
};

// The editor's characters: digits, one point, a minus sign only first.
// Full-width digits, point and minus count as their ASCII forms. `removed`
// tells that something else was typed (and was dropped).
struct FilteredText {
    std::string text;
    bool removed = false;
};
FilteredText filterRuleText(std::string_view typed);

// A limit box holds a number: blanks around it, a sign, digits with at most
// one point.
bool isLimitNumber(std::string_view text);

class RuleEditor {
public:
    // Lists the parts as loaded (`openedPartCount`, no repeat copies).
    RuleEditor(const WorkTables& work, const MaterialTables& materials,
               const LanguageTable& language);

    int listedParts() const { return grids_[0].rows() - 1; }
    const RuleGrid& grid(int grid) const { return grids_[static_cast<std::size_t>(grid)]; }

    // The direction whose columns are shown: ruleW (default), ruleH, ruleD.
    int direction() const { return direction_; }
    void setDirection(int direction);
    // The grid of the chosen tab.
    int shownGrid() const { return shownGrid_; }
    void setShownGrid(int grid);

    // The current cell of a grid: always a shown rule column of a part row.
    GridCell currentCell(int grid) const { return current_[static_cast<std::size_t>(grid)]; }
    GridCell currentCell() const { return currentCell(shownGrid_); }
    // A click: the row becomes current; the column too when it is a shown
    // rule column. Returns false when nothing changed.
    bool setCurrentCell(int row, int column);
    // The editor stands over the current cell; with no parts there is none.
    bool editorShown() const { return listedParts() > 0; }
    const std::string& editorText() const { return editorText_; }

    // Each change of the editor's text: the allowed characters are kept and
    // copied into the current cell. False when a character was dropped (the
    // window beeps and puts the caret at the end).
    bool editText(std::string_view typed);
    // Enter writes the whole-number value into the current cell and the same
    // column of every selected part, then moves right, wrapping to the next
    // row; arrows move within the part rows and the shown rule columns;
    // erase empties the editor.
    void pressKey(RuleEditorKey key);

    // Colour (0x00BBGGRR) of a part's number cell: in grid 0 its palette
    // colour when the parts are coloured by type, else red when the part is
    // selected and white otherwise.
    uint32_t numberCellColour(int grid, int row, bool byType, const ColourPalette& palette) const;

    // Text2 and the limit boxes Text3 (minimum) and Text4 (maximum) of W, H, D.
    std::string name;
    std::array<std::string, 3> minimum;
    std::array<std::string, 3> maximum;

    // The grids read back into the listed parts' rules, the name into
    // `workName`, the limits into every part including repeat copies, then
    // the rule file written. Nothing changes when a limit box holds no
    // number or a minimum lies above its maximum.
    RuleSaveResult save(WorkTables& work, const std::string& systemDataPath);
    // Every rule cell emptied, then saved as above; the limits and the name
    // stay as their boxes show them.
    RuleSaveResult clearAll(WorkTables& work, const std::string& systemDataPath);

    // Something differs from what was last saved (or opened).
    bool modified() const;

private:
    RuleSaveResult checkLimits() const;
    void moveTo(GridCell cell);
    void writeCell(const std::string& text);
    void remember();

    const LanguageTable& language_;
    std::array<RuleGrid, 2> grids_;
    std::vector<bool> selected_;      // by row
    std::vector<int16_t> typeNumber_; // by row
    int direction_ = ruleW;
    int shownGrid_ = changeGrid;
    std::array<GridCell, 2> current_{};
    std::string editorText_;

    struct Saved {
        std::array<RuleGrid, 2> grids;
        std::string name;
        std::array<std::string, 3> minimum, maximum;
    } saved_;
};

} // namespace hozokko
