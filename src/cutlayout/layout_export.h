// The cut layout laid out for files: one image of every row, or sheets of
// rows with a header and, at the end, the material list with its cost.
#pragma once

#include <string>
#include <vector>

#include "cutlayout/layout_drawing.h"

namespace hozokko {

// The user scale of one image showing every row: from 300 left of the
// stocks (their labels) to 400 beyond the longest stock (end views and
// remaining lengths), from 200 above the first row to 200 below the last.
// Lays the rows out as the drawing will.
UserScale wholeLayoutScale(LayoutTables& layout, PlacementState& placement);

struct LayoutSheet {
    double top = 0; // scale top
    // Rows firstStock..lastStock; none when lastStock < firstStock.
    int16_t firstStock = 0;
    int16_t lastStock = -1;
    bool materialList = false;
    double listTop = 0;
};

// Sheets of a fixed paper size, rows kept whole and in order; the layout
// runs across the sheet from 300 left of the stocks to 400 beyond the
// longest one. The last sheet ends with the material list.
class LayoutSheets {
public:
    LayoutSheets(LayoutTables& layout, PlacementState& placement, const MaterialTables& materials,
                 const ShellState& shell, const LayoutDrawingSettings& settings,
                 std::string workTitle);

    // Splits the rows into sheets with the text metrics of a surface over
    // the whole sheet; returns the number of sheets (at least 1).
    int plan(Surface& surface);
    const std::vector<LayoutSheet>& sheets() const { return sheets_; }

    // Draws sheet `page` (from 1) over the whole surface.
    void drawSheet(Surface& surface, int page);

private:
    UserScale sheetScale(const Surface& surface) const;
    void drawHeader(Surface& surface, int page);
    void drawMaterialList(Surface& surface, double top);

    LayoutTables& layout_;
    PlacementState& placement_;
    const MaterialTables& materials_;
    const ShellState& shell_;
    LayoutDrawingSettings settings_;
    std::string workTitle_;
    std::vector<LayoutSheet> sheets_;
    double margin_ = 0;
    double headerHeight_ = 0;
};

} // namespace hozokko
