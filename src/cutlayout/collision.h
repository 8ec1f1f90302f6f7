// The overlap test of a part at a trial position against the other parts,
// with the red marker lines it lays, and an index that answers the same test
// quickly while the placement fills a layout.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cutlayout/layout_records.h"
#include "cutlayout/placement_state.h"

namespace hozokko {

// Tests part `part` at (x, y) against every other layout part, placed or not.
// x and y are first truncated to whole millimetres (toward minus infinity),
// in the caller's variables too. A collision is: the part lies inside
// another; both share left and right edges and a top or bottom edge of the
// part lies strictly inside the other's span; the same across; or an edge of
// the part properly crosses an edge of the other. A part wholly inside the
// tested one without crossing its edges is not a collision. When `markers`
// is given, all four are hidden first and then laid on the part's diagonal
// (the first three cases) or its crossing edge (0 top, 1 right, 2 bottom,
// 3 left).
bool collides(const LayoutTables& layout, int16_t part, float& x, float& y,
              CollisionMarkers* markers = nullptr);

// The same test over an index of the parts' rectangles in bands of layout
// y, so that only parts near the trial position are tested. Answers and
// markers equal those of collides(); the owner calls update() whenever a
// part's position or size changes.
class CollisionIndex {
public:
    explicit CollisionIndex(const LayoutTables& layout);

    void update(int16_t part);
    bool collides(int16_t part, float& x, float& y, CollisionMarkers* markers = nullptr);

private:
    struct BandRange {
        int64_t first = 0;
        int64_t last = -1; // empty when last < first
        bool everywhere = false;
    };

    void insert(int16_t part);
    void erase(int16_t part);

    const LayoutTables& layout_;
    int16_t partCount_ = 0;
    std::vector<BandRange> ranges_;
    std::unordered_map<int64_t, std::vector<int16_t>> bands_;
    std::vector<int16_t> everywhere_;
    std::vector<int16_t> nearby_;
};

} // namespace hozokko
