// Writing a work in the current layout ("V201s0", .dtz) and in the first
// edition's layout ("V10G", .dtf). These build the file text; saving with
// the file dialog and its messages is in work_save.h.
#pragma once

#include "base/item_writer.h"

namespace hozokko {

struct WorkDocument;

// Tag, layout, materials, scale, dimension lines, header, parts tree and
// the parts that are not deleted, repeat copies included.
void writeWorkV2(ItemWriter& writer, const WorkDocument& document);

// The first edition's layout. Parts cut from sheet material to a width other
// than the sheet's get a material of their own width ("合板18.0mm"), which is
// added to the open work's materials and given to the part.
void writeWorkV1(ItemWriter& writer, WorkDocument document);

} // namespace hozokko
