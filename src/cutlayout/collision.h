// The overlap test of a part at a trial position against the other parts,
// with the red marker lines it lays, and an index that answers the same test
// quickly while the placement fills a layout.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cutlayout/placement_state.h"
#include "work/layout_records.h"

namespace hozokko {

// Tests part `part` at (x, y) against every other layout part, placed or not.
// x and y are first truncated to whole millimetres (toward minus infinity),
// in the caller's variables too. A collision is: the part lies inside
// another, or another inside it; both share left and right edges and a top
// or bottom edge of the part lies strictly inside the other's span; the same
// across; or an edge of the part properly crosses an edge of the other.
// Together these catch every overlap of the interiors of two rectangles of
// positive size. When `markers` is given, all four are hidden first and then
// laid on the part's diagonal (the containment and shared-edge cases) or its
// crossing edge (0 top, 1 right, 2 bottom, 3 left).
bool collides(const LayoutTables& layout, int16_t part, float& x, float& y,
              CollisionMarkers* markers = nullptr);

// The same test over an index of the parts' rectangles in square cells of
// layout space, so that only parts near the trial position are tested, for
// the placement, which tests a thousand times more often than anyone looks
// at the markers. Answers equal those of collides(); the markers of the
// latest test are laid only when asked for, with the rectangles the parts
// had at that test. The owner calls update() after a part's position or
// size changed.
class CollisionIndex {
public:
    explicit CollisionIndex(const LayoutTables& layout);

    void update(int16_t part);
    // `hint`, when given, names a part that hit at this trial point before
    // and is tested first; it is set to the part a hit is found with.
    bool collides(int16_t part, float& x, float& y, int16_t* hint = nullptr);
    // A place to keep the hint of trial point `point` of stock `stock`.
    int16_t& pointHint(int16_t stock, std::size_t point);
    // The markers as collides() with markers would have left them after the
    // latest test; unchanged when there was none.
    void layLatestMarkers(CollisionMarkers& markers) const;

private:
    // The cells a rectangle covers; `everywhere` for rectangles too large
    // (or not a number) to index, which every query tests.
    struct CellRange {
        int64_t firstX = 0;
        int64_t lastX = -1;
        int64_t firstY = 0;
        int64_t lastY = -1;
        bool everywhere = false;

        bool operator==(const CellRange&) const = default;
    };
    // A part listed in a cell; stale once the part's version moved on.
    struct Entry {
        int16_t part;
        uint32_t version;
    };
    struct Cell {
        std::vector<Entry> entries;
        int32_t live = 0;
    };

    void insert(int16_t part);
    void erase(int16_t part);
    bool isLive(const Entry& entry) const;

    const LayoutTables& layout_;
    int16_t partCount_ = 0;
    std::vector<CellRange> ranges_;
    std::vector<uint32_t> versions_;
    std::unordered_map<int64_t, Cell> cells_;
    std::vector<int16_t> everywhere_;
    // The part the latest hit was with: the next trial points lie near, so
    // it is tested first (the answer is the same in any order).
    int16_t lastHit_ = 0;
    std::vector<std::vector<int16_t>> pointHints_;
    // A stamp per part already looked at in the current test.
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;

    // The rectangle each part had at its latest update.
    std::vector<std::array<float, 4>> rects_;
    // The latest test, and the rectangles of the parts that changed since.
    struct LatestTest {
        bool happened = false;
        int16_t part = 0;
        std::array<float, 4> rect{};
    };
    LatestTest latest_;
    std::vector<std::array<float, 4>> rectsAtLatest_;
    std::vector<uint32_t> changedSinceLatest_; // == latestNumber_ when changed
    uint32_t latestNumber_ = 0;
};

} // namespace hozokko
