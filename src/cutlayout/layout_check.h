// An independent check of a finished cut layout, from the tables alone:
// every part laid once at its own size, inside its stock, the kerf between
// pieces, and every board stock cuttable by a panel saw. The placements are
// held against it in the tests and the benchmark, so a search that gets
// faster by getting something wrong cannot pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

struct LayoutCheck {
    // One line per fault found; empty when the layout is sound.
    std::vector<std::string> faults;
    // Board stocks with parts, those that no sequence of through-cuts frees,
    // and those that need more than three stages (beyond a trimming cut of
    // single pieces).
    int32_t boardStocks = 0;
    int32_t notGuillotine = 0;
    int32_t beyondThreeStages = 0;

    bool sound() const { return faults.empty(); }
};

// `requireCuttable`: a board stock that is not cuttable in three stages is
// a fault (the optimizing placement); otherwise it is only counted.
LayoutCheck checkLayout(const WorkTables& work, const LayoutTables& layout,
                        const MaterialTables& materials, float kerf, bool requireCuttable);

} // namespace hozokko
