// The optimizing placement ("最適化配置"): the work's parts laid on the fewest
// stock pieces, boards so that a panel saw cuts each sheet in three stages,
// lumber end to end with the angled cuts shared. It fills the same tables as
// the automatic placement, which stays the default.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cutlayout/placement_state.h"
#include "cutlayout/search_control.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

struct OptimizeOptions {
    // Seconds the whole work may take. The search has a fixed budget of its
    // own, which gives the same layout on every run; the limit only ends it
    // earlier on a slow machine.
    double timeLimit = 1.0;
    // Scales that budget (1 is the program's own effort).
    double effort = 1.0;
    // How far the run is, 0..1, called on the thread that runs it.
    SearchProgress progress;
    // Set from any thread to cancel: the tables stay as they were.
    const std::atomic<bool>* stop = nullptr;
};

struct OptimizeSummary {
    // Stopped through the flag: nothing was changed.
    bool cancelled = false;
    // The time limit ended the search before its budget: the layout is
    // sound but may differ from one run to the next.
    bool timedOut = false;
    // Stock pieces with parts on them, before and after, boards (laid out
    // in two dimensions) and lumber apart.
    int32_t sheetsBefore = 0;
    int32_t sheetsAfter = 0;
    int32_t lumberBefore = 0;
    int32_t lumberAfter = 0;
    // Parts beyond the layout's 900 slots, left out as by the automatic placement.
    int32_t partsLeftOut = 0;
    // Parts larger than their stock: each alone on a stock, with the warning.
    int32_t oversizedParts = 0;
    // Parts that found no stock slot of the 901 (left unplaced).
    int32_t partsUnplaced = 0;

    int32_t sheetsSaved() const { return sheetsBefore - sheetsAfter; }
    int32_t lumberSaved() const { return lumberBefore - lumberAfter; }
};

// Lays the work's parts out afresh (the layout is cleared and the parts
// copied in, as for "自動配置") on as few stock pieces as the search finds:
//  - boards (materials with free placement, or with parts narrower than
//    the stock): three-stage guillotine layouts
//    (strips across the sheet, stacks cut from the strips, pieces cut from
//    the stacks, a piece shorter than its stack trimmed), pieces turned
//    where that fits better; the emptiest sheet last with its offcut whole;
//  - lumber: pieces end to end from the left, the kerf between them,
//    pieces whose facing ends are cut at complementary angles next to each
//    other so that they share the cut, as left-packing leaves them.
// Stocks are numbered material after material in the order of the parts;
// rows, filter lists and the window's pointer state are set as after a
// placement. The same work always gives the same layout unless the time
// limit cuts the search short.
OptimizeSummary optimizePlacement(WorkTables& work, const MaterialTables& materials,
                                  LayoutTables& layout, PlacementState& placement,
                                  const LanguageTable& language,
                                  const OptimizeOptions& options = {});

// The same in two steps, for a window that searches on a worker thread and
// keeps drawing the old layout meanwhile: the plan is made on copies and
// touches none of the tables (they must not change until it is taken over);
// taking it over, on the window's thread, replaces the layout and the
// placement state and gives the work's parts of width 0 their material's
// width, as "自動配置" does. A cancelled plan changes nothing.
struct OptimizedPlacement {
    OptimizeSummary summary;
    LayoutTables layout;
    PlacementState placement;
    // Widths of the work's parts 1.. as the layout took them.
    std::vector<float> partWidths;
};
OptimizedPlacement planOptimizedPlacement(const WorkTables& work, const MaterialTables& materials,
                                          const LayoutTables& layout,
                                          const PlacementState& placement,
                                          const LanguageTable& language,
                                          const OptimizeOptions& options = {});
void applyOptimizedPlacement(OptimizedPlacement plan, WorkTables& work, LayoutTables& layout,
                             PlacementState& placement);

// What the run saved, as the window tells the user afterwards.
std::string optimizeSummaryText(const OptimizeSummary& summary, const LanguageTable& language);

} // namespace hozokko
