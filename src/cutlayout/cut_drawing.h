// The cut sequence drawn over a drawn cut layout: each cut as a red line
// along its kerf, numbered in a circle at its middle, for the user who asked
// to see in which order the sheets are cut.
#pragma once

#include <string>
#include <vector>

#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_rows.h"
#include "platform/surface.h"
#include "work/layout_records.h"

namespace hozokko {

// Draws over the surface's current scale (layout millimetres), after the
// layout itself; only the cuts of stocks the filter passes. The numbers are
// written in `fontFace`.
void drawCuts(Surface& surface, const LayoutTables& layout, const std::vector<Cut>& cuts,
              float kerf, const std::string& fontFace, const StockFilter& stocks = {});

} // namespace hozokko
