// Drawing the cut layout onto a surface: each stock row with its label, end
// view and remaining length, and each piece with its outline in its type's
// colour, its cut-backs, end angles, length, type number and width.
#pragma once

#include <cstdint>
#include <string>

#include "cutlayout/layout_rows.h"
#include "cutlayout/placement_state.h"
#include "platform/surface.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"

namespace hozokko {

// The colour of wood: stock rows, end views and pieces of a type without colour.
inline constexpr Colour layoutWoodColour = 0x0080C0FF;

// The over-length warning under a row.
inline constexpr const char* overLengthWarning = "※材料の長さを超えました。";

// A font chosen in the window's font lists: its face and the size selected.
struct FontChoice {
    std::string face;
    double size = 8;
};

// What the drawing reads from the cut-layout window.
struct LayoutDrawingSettings {
    bool windowVisible = true;
    // Twips per layout millimetre on the screen (the "Zoom" bar, 2..25).
    int16_t zoom = 15;
    // "1mm単位に切り上げ": "##0" / "###0"; "０．１mmまで表示": "##0.0" / "###0.0".
    std::string shortFormat = "##0";
    std::string lengthFormat = "###0";
    RowFilter rowFilter;
    // Further rows left out, for a printed sheet that shows only some; empty: none.
    StockFilter sheetRows;
    // Rows that can show on the surface; the others are passed over without
    // drawing, as if drawn, so that what shows stays the same. Empty: all.
    StockFilter rowsInView;
    FontChoice textFont;   // "文字フォント"
    FontChoice numberFont; // "数値フォント"
};

// The window's settings as it loads: 1-mm display, the interface fonts at
// size 8, all rows.
LayoutDrawingSettings defaultDrawingSettings(const ShellState& shell);

struct LayoutDrawingResult {
    bool drawn = false;
    // CInt(scale height / 10 * zoom + 100): the window's vertical scroll maximum.
    int16_t verticalScrollMaximum = 0;
};

// Every piece shown on its own and the rows laid out for it, as a drawing
// pass starts.
void prepareRows(LayoutTables& layout, PlacementState& placement);

// One drawing pass over the surface's current scale: every piece shown on
// its own, rows laid out afresh, the surface cleared, then stocks
// 0..highestStock-1 with their pieces. Updates every drawn stock's
// remaining length and `currentStock`. Nothing is drawn when the window is
// hidden or there are no stocks or no layout parts.
LayoutDrawingResult drawLayout(Surface& surface, LayoutTables& layout, PlacementState& placement,
                               const MaterialTables& materials, const ShellState& shell,
                               const LayoutDrawingSettings& settings);

} // namespace hozokko
