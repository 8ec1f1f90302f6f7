// Left-packing of one stock: its pieces are pushed together from the left
// end with the kerf between them, and neighbouring lumber pieces whose
// facing ends are cut at complementary angles share one cut.
#pragma once

#include <cstdint>

#include "cutlayout/placement_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"

namespace hozokko {

// Packs the pieces on `stock` to the left unless its material has free
// placement. The pointed piece (just dropped) goes behind the last piece
// that ends before `startX`. Sets each piece's x, its over-length warning
// and its shared-cut mark; `currentStock` becomes the selected part's stock.
void packLeft(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
              int16_t stock, float startX);

// Where `next` starts when packed behind `previous` lying at `previousX`:
// one kerf after its end, or, when their facing ends are cut at
// complementary angles, one cut-back run before it (the shared cut).
// `sharedCut` is the mark left-packing keeps: set when both runs are equal.
struct PackedStart {
    float x = 0;
    bool sharedCut = false;
};
PackedStart packBehind(const LayoutPart& previous, float previousX, const LayoutPart& next,
                       float kerf);

} // namespace hozokko
