// Automatic placement of the work's parts on stock pieces: the order of the
// parts, the stocks created as they are needed, the rows and the material
// order the window filters by.
#pragma once

#include <cstdint>

#include "cutlayout/placement_state.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// The full automatic layout: clears the layout, copies the work's parts in,
// orders them, names the work file after the title (".dtz" appended unless
// it is there) and places them. Returns how many parts did not fit in the
// layout's 900 slots.
int32_t autoPlace(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                  PlacementState& placement, const LanguageTable& language,
                  const LetEventsRun& letEventsRun = {});

// Orders layoutParts 1..layoutCount in three exchange passes: thickest
// first; within one material and thickness, longest first; within one
// material, length and thickness, widest first. Equal parts end in the
// order the exchange procedure leaves them in.
void sortLayoutParts(LayoutTables& layout);

// Places the current layout parts from scratch (every part unplaced first),
// then refills the thickness and material filter lists.
void runPlacement(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                  const LanguageTable& language, const LetEventsRun& letEventsRun = {});

// The distinct materials of the layout parts in order of first appearance,
// and the material filter list ("all" entry, then their names).
void buildMaterialOrder(const LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language);

// The thickness filter list: the "all" entry, then each distinct stock
// thickness once, in stock order, in general number format.
void buildThicknessList(const LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language);

} // namespace hozokko
