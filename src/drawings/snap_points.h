// The wire frame of the parts in the three views: the twelve edges of each
// part's box, and the snap points (the distinct projected corners) whose
// handles the user clicks to measure between them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawings/drawing_views.h"
#include "work/part_record.h"

namespace hozokko {

// Corner numbers 1..8 of `corners` (corner k is point k - 1) joined by the
// twelve edges of a part's box.
inline constexpr std::array<std::pair<int, int>, 12> partEdges{{{1, 7},
                                                                {2, 1},
                                                                {8, 2},
                                                                {7, 8},
                                                                {4, 6},
                                                                {3, 4},
                                                                {5, 3},
                                                                {6, 5},
                                                                {1, 3},
                                                                {2, 4},
                                                                {7, 5},
                                                                {8, 6}}};

// Corner k (1..8) of a part.
inline const Point3& partCorner(const PartRecord& part, int k) {
    return part.corners[static_cast<std::size_t>(k - 1)];
}

// One view's snap points, numbered from 1 in the order they were found; a
// point that projects exactly onto an earlier one adds no new number.
class ViewSnapPoints {
public:
    // The number of the point, new or found.
    int add(const ViewPoint& point);
    int count() const { return static_cast<int>(points_.size()); }
    // Point `number` (1..count).
    const ViewPoint& point(int number) const {
        return points_[static_cast<std::size_t>(number - 1)];
    }
    const std::vector<ViewPoint>& points() const { return points_; }
    void clear();

    // The handle whose square of half-side `half` (view millimetres)
    // holds the point; the last one drawn wins, as it lies on top.
    std::optional<int> handleAt(const ViewPoint& at, double half) const;

private:
    static uint64_t keyOf(const ViewPoint& point);

    std::vector<ViewPoint> points_;
    std::unordered_map<uint64_t, int> numbers_;
};

// The snap points of corners 1..8 of parts 1..partCount in one view.
ViewSnapPoints collectSnapPoints(const WorkTables& work, int view);

} // namespace hozokko
