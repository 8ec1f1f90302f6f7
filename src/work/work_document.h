// The tables one work file holds, borrowed from their owner: a work is read
// into and written from exactly these, and nothing else of the program.
#pragma once

#include "work/dimension_line.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"
#include "work/parts_tree.h"

namespace hozokko {

struct WorkDocument {
    WorkTables& work;
    PartsTree& partsTree;
    MaterialTables& materials;
    LayoutTables& layout;
    DimensionTables& dimensions;
};

} // namespace hozokko
