// Work extents from the parts' centre lines.
#include "work/work_geometry.h"

#include <algorithm>

#include "work/work_tables.h"

namespace hozokko {

namespace {
constexpr float worldCentre = 7500.0f;
constexpr float boxStart = 9999999.0f;
} // namespace

Point3 centreOfCentreLines(const WorkTables& work) {
    Point3 low{boxStart, boxStart, boxStart};
    Point3 high{-boxStart, -boxStart, -boxStart};
    const int count = std::min(work.partCount, WorkTables::capacity);
    for (int i = 1; i <= count; ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        if (part.deleted != 0)
            continue;
        for (const Point3 point : {Point3{part.startX, part.startY, part.startZ},
                                   Point3{part.endX, part.endY, part.endZ}}) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y),
                    std::max(high.z, point.z)};
        }
    }
    if (low.x > high.x)
        return {worldCentre, worldCentre, worldCentre};
    const Point3 centre{snapToGrid(high.x - (high.x - low.x) / 2),
                        snapToGrid(high.y - (high.y - low.y) / 2),
                        snapToGrid(high.z - (high.z - low.z) / 2)};
    if (centre.x == 0 || centre.y == 0 || centre.z == 0)
        return {worldCentre, worldCentre, worldCentre};
    return centre;
}

WorkBox cornerBox(const WorkTables& work) {
    if (work.partCount == 0)
        return {{6750, 6750, 6750}, {8250, 8250, 8250}};
    Point3 low{boxStart, boxStart, boxStart};
    Point3 high{-boxStart, -boxStart, -boxStart};
    const int count = std::min(work.partCount, WorkTables::capacity);
    for (int i = 1; i <= count; ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        if (part.deleted != 0)
            continue;
        for (const Point3& corner : part.corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y),
                    std::max(high.z, corner.z)};
        }
    }
    return {{snapToGrid(low.x), snapToGrid(low.y), snapToGrid(low.z)},
            {snapToGrid(high.x), snapToGrid(high.y), snapToGrid(high.z)}};
}

void shiftCentreLines(WorkTables& work, const Point3& offset) {
    const int count = std::min(work.partCount, WorkTables::capacity);
    for (int i = 1; i <= count; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        part.startX += offset.x;
        part.startY += offset.y;
        part.startZ += offset.z;
        part.endX += offset.x;
        part.endY += offset.y;
        part.endZ += offset.z;
    }
}

} // namespace hozokko
