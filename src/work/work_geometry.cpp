// Work extents from the parts' centre lines.
#include "work/work_geometry.h"

#include <algorithm>

#include "work/work_tables.h"

namespace hozokko {

namespace {
// Centre returned on every axis when no live part exists or when a snapped centre coordinate is 0;
// cornerBox's box for an empty work, 6750 to 8250, is this value minus and plus 750.
constexpr float worldCentre = 7500.0f;
// liveBounds starts min at this value and max at its negation, so the first point it adds sets
// both bounds on every axis.
constexpr float boxStart = 9999999.0f;

// The least and greatest coordinates of the points `pointsOf` gives for each
// part that is not deleted; min lies above max when there is none.
template <typename PointsOf> WorkBox liveBounds(const WorkTables& work, const PointsOf& pointsOf) {
    WorkBox box{{boxStart, boxStart, boxStart}, {-boxStart, -boxStart, -boxStart}};
    const int count = std::min(work.partCount, WorkTables::capacity);
    // Indices run from 1, not 0, up to partCount capped at the tables' capacity.
    for (int i = 1; i <= count; ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        if (part.deleted != 0)
            continue;
        // pointsOf gets the part and a callback and may call it any number of times; each call
        // widens the box to take in one point.
        pointsOf(part, [&box](const Point3& point) {
            box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y),
                       std::min(box.min.z, point.z)};
            box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y),
                       std::max(box.max.z, point.z)};
        });
    }
    return box;
}
} // namespace

Point3 centreOfCentreLines(const WorkTables& work) {
    const auto [low, high] = liveBounds(work, [](const PartRecord& part, const auto& add) {
        add(Point3{part.startX, part.startY, part.startZ});
        add(Point3{part.endX, part.endY, part.endZ});
    });
    // Each added point updates all three axes at once, so an unchanged x pair means no live part
    // was seen at all.
    if (low.x > high.x)
        return {worldCentre, worldCentre, worldCentre};
    // Midpoint as high minus half the span: with low.x 100 and high.x 700 this gives 700 - 300 =
    // 400, which is then snapped.
    const Point3 centre{snapToGrid(high.x - (high.x - low.x) / 2),
                        snapToGrid(high.y - (high.y - low.y) / 2),
                        snapToGrid(high.z - (high.z - low.z) / 2)};
    // A centred work can hit this too: live parts spanning -200 to 200 on one axis give a centre
    // of 200 - 200 = 0 there, so all three coordinates fall back.
    if (centre.x == 0 || centre.y == 0 || centre.z == 0)
        return {worldCentre, worldCentre, worldCentre};
    return centre;
}

WorkBox cornerBox(const WorkTables& work) {
    // Only a partCount of 0 gives the fixed box; any other count goes through liveBounds.
    if (work.partCount == 0)
        return {{6750, 6750, 6750}, {8250, 8250, 8250}};
    const auto [low, high] = liveBounds(work, [](const PartRecord& part, const auto& add) {
        // Every element of part.corners feeds the box, while centreOfCentreLines uses only the
        // start and end points.
        for (const Point3& corner : part.corners)
            add(corner);
    });
    return {{snapToGrid(low.x), snapToGrid(low.y), snapToGrid(low.z)},
            {snapToGrid(high.x), snapToGrid(high.y), snapToGrid(high.z)}};
}

void shiftCentreLines(WorkTables& work, const Point3& offset) {
    const int count = std::min(work.partCount, WorkTables::capacity);
    // Unlike liveBounds, this loop makes no deleted check, so deleted parts are shifted as well;
    // only the start and end coordinates change.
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
