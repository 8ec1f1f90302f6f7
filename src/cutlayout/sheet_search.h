// The search for the fewest sheets: board pieces laid on sheets of one size
// so that a panel saw cuts each sheet in three stages, with the kerf between
// pieces, the waste gathered on the last sheet in one piece.
#pragma once

#include <cstdint>
#include <vector>

#include "cutlayout/search_control.h"
#include "cutlayout/sheet_plan.h"

namespace hozokko {

struct SheetProblem {
    // The sheet and the pieces, as they are (not grown by the kerf). Every
    // piece must fit the sheet one way or the other; every piece may turn.
    double length = 0;
    double width = 0;
    double kerf = 0;
    std::vector<double> pieceLengths;
    std::vector<double> pieceWidths;
    // A piece shorter than its stack may be trimmed with a fourth cut.
    bool trimming = true;
    // Work the improvement may do, in stacks a piece is tried on (about 10
    // million a second); the search ends earlier at the area bound.
    int64_t budget = 0;
};

// The sheets in order, fullest first, each with its pieces (indices into the
// problem's lists) and their corners.
using SheetLayouts = std::vector<std::vector<SheetPlacement>>;

SheetLayouts searchSheets(const SheetProblem& problem, SearchControl& control);

// No layout needs fewer sheets: the pieces' area, each grown by the kerf,
// over the sheet's grown area.
int32_t sheetAreaBound(const SheetProblem& problem);

} // namespace hozokko
