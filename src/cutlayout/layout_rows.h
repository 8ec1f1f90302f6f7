// The strips of layout space the stocks are drawn in: computing them from the
// stocks and the row spacing, moving the parts' y between absolute and
// row-relative values around a change of the rows, and the window's row filter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cutlayout/placement_state.h"
#include "work/layout_records.h"

namespace hozokko {

// Computes stockRows 0..stockCount (one row beyond the last stock). A row is
// shown when the last part on it (in table order) is; a hidden row takes no
// space. Rows of one material are spaced CInt(spacing / 2 + 10) apart, other
// rows CInt(spacing + 10). Resets candidateCount of those rows to 1.
void layoutRows(LayoutTables& layout, PlacementState& placement);

// Before the rows change: every part's y becomes relative to its row's top
// (and loses its warning).
void toRowRelative(LayoutTables& layout);

// After the rows changed: recomputes rows 0..stockCount-1 with every row
// taking space and the gaps not made whole, then makes every part's y
// absolute again (and clears its warning).
void toAbsolute(LayoutTables& layout, PlacementState& placement);

// Which stock rows the window shows: `shown(stock)`; an empty filter shows all.
using StockFilter = std::function<bool(int16_t stock)>;
bool passesFilter(const StockFilter& filter, int16_t stock);

// The window's choice of rows: by thickness ("板厚別") or by material ("材料別").
struct RowFilter {
    enum class Mode { byThickness, byMaterial };
    Mode mode = Mode::byThickness;
    int selectedIndex = -1;   // selected entry of the active list; -1 none, 0 the "all" entry
    std::string selectedText; // text of that entry
    std::string allText;      // text of the "all" entry ("全て" / "ALL")
};

bool stockShown(const RowFilter& filter, const StockRecord& stock);

// The "all" entry of the filter lists.
std::string allEntryText(bool japanese);

} // namespace hozokko
