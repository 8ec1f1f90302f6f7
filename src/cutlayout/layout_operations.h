// Filling and maintaining the cut-layout tables from the work's parts:
// clearing, copying the parts in, keeping an existing layout in step with a
// changed work, inserting a stock and the remaining length of a stock.
#pragma once

#include <cstdint>

#include "cutlayout/placement_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// The work material at `index`; an empty record for an index outside the
// list, so that a damaged work lays out instead of failing.
const MaterialRecord& layoutMaterial(const MaterialTables& materials, int index);

// Whether the parts of `material` are laid out in two dimensions, as boards:
// the material has free placement (left-packing leaves it alone), or some
// part of it is narrower than the stock. Otherwise they are lumber, laid
// end to end.
bool laidOutAsSheets(const LayoutTables& layout, const MaterialTables& materials, int16_t material);

// Every slot unplaced and unturned, the counters zero, no pointed part.
void clearLayout(LayoutTables& layout, PlacementState& placement);

// Builds layoutParts 1..partCount from the work's parts (deleted parts
// included). A part of width 0 takes its material's width, in the work too.
// Returns how many parts did not fit in the layout's 900 slots (they are
// left out).
int32_t copyWorkToLayout(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                         PlacementState& placement);

struct SyncReport {
    int32_t appendedParts = 0;
    int32_t deletedParts = 0;
    // Parts new to the layout that found no free slot or no stock slot.
    int32_t partsLeftOut = 0;
};

// Brings an existing layout in step with the work: stocks and matching
// layout parts take the work's current values (re-applying each part's
// mirror, turn-over and rotation), parts new to the layout are appended on
// the last stock of their material (a new stock when there is none), layout
// parts whose key left the work are deleted (their stocks stay). Unless the
// vertical snap guide is shown, every stock is then packed to the left.
// The pointed and selected part indices follow their parts through the
// deletion (0 when their part was deleted).
SyncReport syncLayoutWithWork(WorkTables& work, const MaterialTables& materials,
                              LayoutTables& layout, PlacementState& placement,
                              bool verticalGuideShown = false);

// The window's "追加": inserts a copy of stock `currentStock` after it; the
// parts of later stocks move with their stocks and keep their place in their
// rows. False (nothing changed) when all 901 stock slots are in use.
bool insertStock(LayoutTables& layout, PlacementState& placement);

// The greatest length of stocks 0..stockCount-1, at least 1900: the
// width the view of the layout fits to.
float widestStockLength(const LayoutTables& layout);

// remaining = the stock's length minus the greatest right end of the parts
// on it (the whole length when there are none).
void updateRemaining(LayoutTables& layout, int16_t stock);

// The exchanges of "左右" (ends swapped) and "裏表" (turned over) on the end
// cuts; the callers keep the `mirrored` and `turnedOver` flags.
void exchangeEnds(LayoutPart& part);
void turnOverEnds(LayoutPart& part);

} // namespace hozokko
