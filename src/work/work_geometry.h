// Extents of a work computed from its parts' centre lines and corners.
#pragma once

#include "work/part_record.h"

namespace hozokko {

// Centre of the bounding box of the start and end points of every part that
// is not deleted, snapped to the grid; (7500, 7500, 7500) when the work has
// no parts or any coordinate comes out 0.
Point3 centreOfCentreLines(const WorkTables& work);

// The box the corners of a work fill: the 3D view and the dimension drawing
// frame the work with it.
struct WorkBox {
    Point3 min;
    Point3 max;

    bool operator==(const WorkBox&) const = default;
};

// Bounding box of the corners (all ten points) of parts 1..partCount that
// are not deleted, each bound snapped to the grid; the 1500-mm cube about
// the centre of the world when the work has no parts.
WorkBox cornerBox(const WorkTables& work);

// Moves the start and end points of parts 1..partCount by the offset.
void shiftCentreLines(WorkTables& work, const Point3& offset);

} // namespace hozokko
