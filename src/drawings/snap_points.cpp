// Snap points of the views: one number per distinct projected corner.
#include "drawings/snap_points.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hozokko {

uint64_t ViewSnapPoints::keyOf(const ViewPoint& point) {
    // +0 and -0 are the same point.
    const float x = point.x == 0 ? 0.0f : point.x;
    const float y = point.y == 0 ? 0.0f : point.y;
    // Packs the raw bits of x into the high 32 bits and of y into the low 32, so two points share
    // a key only when both floats are bit-for-bit equal after the sign of zero is folded.
    return (static_cast<uint64_t>(std::bit_cast<uint32_t>(x)) << 32) | std::bit_cast<uint32_t>(y);
}

int ViewSnapPoints::add(const ViewPoint& point) {
    // count() + 1 is taken before any insertion, so the first new point gets 1 and the next
    // distinct one 2; a repeated point keeps its stored number and adds nothing to points_, so
    // number n always stays points_[n - 1].
    const auto [found, added] = numbers_.try_emplace(keyOf(point), count() + 1);
    if (added)
        points_.push_back(point);
    return found->second;
}

void ViewSnapPoints::clear() {
    // Both containers are emptied together so that numbering starts again at 1 and the map never
    // names a point the vector no longer holds.
    points_.clear();
    numbers_.clear();
}

std::optional<int> ViewSnapPoints::handleAt(const ViewPoint& at, double half) const {
    // Scans from the highest number down and tests each axis within `half` inclusive, a square
    // rather than a circle: with half 0.5 and a point at (10, 10), (10.5, 9.6) is a hit.
    for (int number = count(); number >= 1; --number) {
        const ViewPoint& p = point(number);
        if (std::abs(static_cast<double>(at.x) - p.x) <= half &&
            std::abs(static_cast<double>(at.y) - p.y) <= half)
            return number;
    }
    return std::nullopt;
}

ViewSnapPoints collectSnapPoints(const WorkTables& work, int view) {
    ViewSnapPoints snaps;
    // The count is clamped to the table capacity; parts are read from slot 1, and corners shared
    // by several parts collapse into one snap point.
    const int count = std::min(work.partCount, WorkTables::capacity);
    for (int j = 1; j <= count; ++j) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(j)];
        for (int k = 1; k <= 8; ++k)
            snaps.add(projectToView(view, partCorner(part, k)));
    }
    return snaps;
}

} // namespace hozokko
