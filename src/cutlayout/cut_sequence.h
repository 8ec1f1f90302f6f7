// The order in which a panel saw cuts a sheet: found from where the pieces
// lie (so it holds after hand edits too), stage by stage: the first-stage
// cuts right across the sheet, then inside each strip its cuts, inside each
// piece of a strip its cuts, and so on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "work/layout_records.h"
#include "work/material_record.h"

namespace hozokko {

enum class CutDirection {
    horizontal, // along the stock's length (x): a rip
    vertical,   // across it (y): a crosscut
};

struct Cut {
    int16_t stock = 0;
    // 1, 2, ... within the stock.
    int32_t order = 0;
    // 1 for the cuts right across the sheet; a cut of the stage after the
    // third only trims a single piece.
    int32_t stage = 0;
    CutDirection direction = CutDirection::horizontal;
    // Relative to the stock's top-left corner: where the kerf begins (y of a
    // horizontal cut, x of a vertical one), where the cut begins along its
    // direction, and how long it is.
    double position = 0;
    double start = 0;
    double length = 0;
    // Cuts a single piece free of waste.
    bool trim = false;

    bool operator==(const Cut&) const = default;
};

// The cuts of stock `stock` in order, or nothing when its pieces cannot all
// be cut out with straight cuts right through (not guillotine-cuttable).
// The first stage runs along the length unless across gives fewer stages.
std::optional<std::vector<Cut>> stockCuts(const LayoutTables& layout, int16_t stock, float kerf);

// The cuts of every board stock (laid out in two dimensions) whose layout
// is guillotine-cuttable, stock after stock.
std::vector<Cut> cutSequence(const LayoutTables& layout, const MaterialTables& materials,
                             float kerf);

// The highest stage of the cuts.
int32_t stagesOf(const std::vector<Cut>& cuts);

// Three stages (rip, crosscut, rip) with at most one trimming cut more for
// a single piece: what a panel saw service cuts.
bool withinThreeStages(const std::vector<Cut>& cuts);

} // namespace hozokko
