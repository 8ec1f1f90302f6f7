// The core of the automatic placement: stock after stock, material after
// material, each part at the first free corner point of a stock that takes
// it, turned by the rules for edges and tight fits.
#pragma once

#include <cstdint>

#include "cutlayout/collision.h"
#include "cutlayout/placement_state.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"

namespace hozokko {

// Places every layout part that is not placed yet. Stocks are numbered in
// order of use, material after material; a stock holds one material. Parts
// that fit nowhere wander one stock further per pass; at the last stock slot
// (900) they stay, marked with the warning, and placement ends there.
void placeParts(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                const LanguageTable& language, const LetEventsRun& letEventsRun);

// A stock of material `materialIndex` as the placement starts it: the
// material's thickness, length, width, name and price (whole yen).
void initialiseStock(StockRecord& stock, const MaterialRecord& material, int16_t materialIndex);

// Tries the free points of stock `stock` in order; true when part `part`
// was placed (at a point truncated to whole millimetres). The part may be
// left turned either way.
bool tryPlacePart(LayoutTables& layout, PlacementState& placement, CollisionIndex& index,
                  int16_t part, int16_t stock);

} // namespace hozokko
