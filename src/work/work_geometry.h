// Extents of a work computed from its parts' centre lines.
#pragma once

#include "work/part_record.h"

namespace hozokko {

// Centre of the bounding box of the start and end points of every part that
// is not deleted, snapped to the grid; (7500, 7500, 7500) when the work has
// no parts or any coordinate comes out 0.
Point3 centreOfCentreLines(const WorkTables& work);

// Moves the start and end points of parts 1..partCount by the offset.
void shiftCentreLines(WorkTables& work, const Point3& offset);

} // namespace hozokko
