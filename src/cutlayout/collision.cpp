// Overlap test of layout parts (declared in collision.h).
#include "cutlayout/collision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hozokko {

namespace {

// A part's rectangle: x, y and the far corner as the test computes it.
struct Rect {
    float x = 0;
    float y = 0;
    float right = 0;
    float bottom = 0;
};

Rect rectAt(const LayoutPart& part, float x, float y) {
    return {x, y, x + part.length, y + part.width};
}

Rect rectOf(const LayoutPart& part) {
    return rectAt(part, part.x, part.y);
}

std::array<float, 4> toArray(const Rect& r) {
    return {r.x, r.y, r.right, r.bottom};
}
Rect fromArray(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2], a[3]};
}

struct Segment {
    float x1, y1, x2, y2;
};

// Edges 0 top, 1 right, 2 bottom, 3 left.
std::array<Segment, 4> edgesOf(const Rect& r) {
    return {Segment{r.x, r.y, r.right, r.y}, Segment{r.right, r.y, r.right, r.bottom},
            Segment{r.right, r.bottom, r.x, r.bottom}, Segment{r.x, r.bottom, r.x, r.y}};
}

// Side of (px, py) relative to the line through the segment: -1, 0 or 1.
int sideOf(const Segment& s, float px, float py) {
    const double cross =
        (double(s.x2) - s.x1) * (double(py) - s.y1) - (double(s.y2) - s.y1) * (double(px) - s.x1);
    return (cross > 0) - (cross < 0);
}

// Each segment's ends lie strictly on opposite sides of the other's line;
// touching or collinear segments do not cross.
bool crossProperly(const Segment& a, const Segment& b) {
    return sideOf(a, b.x1, b.y1) * sideOf(a, b.x2, b.y2) < 0 &&
           sideOf(b, a.x1, a.y1) * sideOf(b, a.x2, a.y2) < 0;
}

bool strictlyBetween(float value, float low, float high) {
    return value > low && value < high;
}

void lay(MarkerLine& line, const Segment& s) {
    line = {true, s.x1, s.y1, s.x2, s.y2};
}

// The four tests of the tested rectangle p against another part's rectangle o.
bool test(const Rect& p, const Rect& o, CollisionMarkers* markers) {
    bool hit = false;
    const Segment diagonal{p.x, p.y, p.right, p.bottom};
    const auto hitWithDiagonal = [&] {
        hit = true;
        if (markers)
            lay((*markers)[0], diagonal);
    };
    if (p.y >= o.y && p.bottom <= o.bottom && p.x >= o.x && p.right <= o.right)
        hitWithDiagonal();
    // The other part inside p: not crossing p's edges, it would otherwise go
    // unreported, and the placement would lay p over it at a corner point
    // that two parts left.
    if (o.y >= p.y && o.bottom <= p.bottom && o.x >= p.x && o.right <= p.right)
        hitWithDiagonal();
    if (p.x == o.x && p.right == o.right &&
        (strictlyBetween(p.y, o.y, o.bottom) || strictlyBetween(p.bottom, o.y, o.bottom)))
        hitWithDiagonal();
    if (p.y == o.y && p.bottom == o.bottom &&
        (strictlyBetween(p.x, o.x, o.right) || strictlyBetween(p.right, o.x, o.right)))
        hitWithDiagonal();
    const auto ownEdges = edgesOf(p);
    const auto otherEdges = edgesOf(o);
    for (std::size_t n = 0; n < ownEdges.size(); ++n)
        for (const Segment& other : otherEdges)
            if (crossProperly(ownEdges[n], other)) {
                hit = true;
                if (markers)
                    lay((*markers)[n], ownEdges[n]);
            }
    return hit;
}

// Every case above needs the closed bounding boxes to meet.
bool boxesMeet(const Rect& a, const Rect& b) {
    return std::max(a.x, a.right) >= std::min(b.x, b.right) &&
           std::max(b.x, b.right) >= std::min(a.x, a.right) &&
           std::max(a.y, a.bottom) >= std::min(b.y, b.bottom) &&
           std::max(b.y, b.bottom) >= std::min(a.y, a.bottom);
}

bool between(float value, float a, float b) {
    return (a < value && value < b) || (b < value && value < a);
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

// test() without the markers, quicker: the edges are axis-parallel, so only
// an edge of p and a perpendicular edge of o can cross, and for finite
// values the signs of the cross products reduce to strict comparisons.
bool hits(const Rect& p, const Rect& o) {
    if (!boxesMeet(p, o))
        return false;
    if (!finite(p) || !finite(o))
        return test(p, o, nullptr);
    if (p.y >= o.y && p.bottom <= o.bottom && p.x >= o.x && p.right <= o.right)
        return true;
    if (o.y >= p.y && o.bottom <= p.bottom && o.x >= p.x && o.right <= p.right)
        return true;
    if (p.x == o.x && p.right == o.right &&
        (strictlyBetween(p.y, o.y, o.bottom) || strictlyBetween(p.bottom, o.y, o.bottom)))
        return true;
    if (p.y == o.y && p.bottom == o.bottom &&
        (strictlyBetween(p.x, o.x, o.right) || strictlyBetween(p.right, o.x, o.right)))
        return true;
    const bool verticalOfOCrossesP = between(o.x, p.x, p.right) || between(o.right, p.x, p.right);
    if (verticalOfOCrossesP && (between(p.y, o.y, o.bottom) || between(p.bottom, o.y, o.bottom)))
        return true;
    const bool horizontalOfOCrossesP =
        between(o.y, p.y, p.bottom) || between(o.bottom, p.y, p.bottom);
    return horizontalOfOCrossesP && (between(p.right, o.x, o.right) || between(p.x, o.x, o.right));
}

void truncate(float& x, float& y, CollisionMarkers* markers) {
    x = std::floor(x);
    y = std::floor(y);
    if (markers)
        for (MarkerLine& line : *markers)
            line.shown = false;
}

int16_t validLayoutCount(const LayoutTables& layout) {
    return static_cast<int16_t>(std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot));
}

// Cell size of the index, mm: a few lumber widths, a small panel.
constexpr double cellSize = 128;
// Rectangles covering more cells than this are tested always.
constexpr double mostIndexedCells = 4096;
// Cell coordinates stay well inside 32 bits so that two make one key.
constexpr double farthestIndexedCell = 1e9;

int64_t cellKey(int64_t x, int64_t y) {
    return (x << 32) ^ (y & 0xffffffff);
}

// The cells a rectangle covers, from its corners as the test computes them.
template <typename Range> Range cellsOf(const Rect& r) {
    Range range;
    const double lowX = std::floor(std::min(r.x, r.right) / cellSize);
    const double highX = std::floor(std::max(r.x, r.right) / cellSize);
    const double lowY = std::floor(std::min(r.y, r.bottom) / cellSize);
    const double highY = std::floor(std::max(r.y, r.bottom) / cellSize);
    const bool indexable = !std::isnan(r.x) && !std::isnan(r.right) && !std::isnan(r.y) &&
                           !std::isnan(r.bottom) && lowX >= -farthestIndexedCell &&
                           highX <= farthestIndexedCell && lowY >= -farthestIndexedCell &&
                           highY <= farthestIndexedCell &&
                           (highX - lowX + 1) * (highY - lowY + 1) <= mostIndexedCells;
    if (!indexable) {
        range.everywhere = true;
        return range;
    }
    range.firstX = static_cast<int64_t>(lowX);
    range.lastX = static_cast<int64_t>(highX);
    range.firstY = static_cast<int64_t>(lowY);
    range.lastY = static_cast<int64_t>(highY);
    return range;
}

template <typename Range, typename Visit> void forEachCell(const Range& range, Visit visit) {
    for (int64_t x = range.firstX; x <= range.lastX; ++x)
        for (int64_t y = range.firstY; y <= range.lastY; ++y)
            visit(cellKey(x, y));
}

} // namespace

bool collides(const LayoutTables& layout, int16_t part, float& x, float& y,
              CollisionMarkers* markers) {
    truncate(x, y, markers);
    const Rect tested = rectAt(layout.layoutParts[static_cast<std::size_t>(part)], x, y);
    bool hit = false;
    for (int16_t i = 1; i <= validLayoutCount(layout); ++i)
        if (i != part &&
            test(tested, rectOf(layout.layoutParts[static_cast<std::size_t>(i)]), markers))
            hit = true;
    return hit;
}

CollisionIndex::CollisionIndex(const LayoutTables& layout)
    : layout_(layout), partCount_(validLayoutCount(layout)),
      ranges_(static_cast<std::size_t>(partCount_) + 1),
      versions_(static_cast<std::size_t>(partCount_) + 1),
      seen_(static_cast<std::size_t>(partCount_) + 1),
      rects_(static_cast<std::size_t>(partCount_) + 1),
      rectsAtLatest_(static_cast<std::size_t>(partCount_) + 1),
      changedSinceLatest_(static_cast<std::size_t>(partCount_) + 1) {
    for (int16_t i = 1; i <= partCount_; ++i) {
        insert(i);
        rects_[static_cast<std::size_t>(i)] =
            toArray(rectOf(layout.layoutParts[static_cast<std::size_t>(i)]));
    }
}

void CollisionIndex::insert(int16_t part) {
    const auto slot = static_cast<std::size_t>(part);
    CellRange& range = ranges_[slot];
    range = cellsOf<CellRange>(rectOf(layout_.layoutParts[slot]));
    if (range.everywhere) {
        everywhere_.push_back(part);
        return;
    }
    forEachCell(range, [&](int64_t key) {
        Cell& cell = cells_[key];
        cell.entries.push_back({part, versions_[slot]});
        ++cell.live;
        // Parts waiting unplaced come and go in the same cells: drop what
        // went stale before it outgrows what is live.
        if (cell.entries.size() > 2 * static_cast<std::size_t>(cell.live) + 16)
            std::erase_if(cell.entries, [this](const Entry& e) { return !isLive(e); });
    });
}

void CollisionIndex::erase(int16_t part) {
    const auto slot = static_cast<std::size_t>(part);
    const CellRange& range = ranges_[slot];
    if (range.everywhere)
        everywhere_.erase(std::find(everywhere_.begin(), everywhere_.end(), part));
    else
        forEachCell(range, [&](int64_t key) { --cells_[key].live; });
    ++versions_[slot];
}

bool CollisionIndex::isLive(const Entry& entry) const {
    return entry.version == versions_[static_cast<std::size_t>(entry.part)];
}

void CollisionIndex::update(int16_t part) {
    if (part < 1 || part > partCount_)
        return;
    const auto slot = static_cast<std::size_t>(part);
    if (latest_.happened && changedSinceLatest_[slot] != latestNumber_) {
        changedSinceLatest_[slot] = latestNumber_;
        rectsAtLatest_[slot] = rects_[slot];
    }
    const Rect rect = rectOf(layout_.layoutParts[slot]);
    rects_[slot] = toArray(rect);
    if (cellsOf<CellRange>(rect) == ranges_[slot])
        return;
    erase(part);
    insert(part);
}

bool CollisionIndex::collides(int16_t part, float& x, float& y, int16_t* hint) {
    truncate(x, y, nullptr);
    const Rect tested = rectAt(layout_.layoutParts[static_cast<std::size_t>(part)], x, y);
    latest_ = {true, part, toArray(tested)};
    // A new number forgets which parts changed since the test before.
    if (++latestNumber_ == 0) {
        std::fill(changedSinceLatest_.begin(), changedSinceLatest_.end(), 0);
        latestNumber_ = 1;
    }
    // The answer is the same whichever part is tested first: those that hit
    // nearby tests before are the likeliest to hit again.
    for (const int16_t likely : {hint ? *hint : int16_t{0}, lastHit_})
        if (likely > 0 && likely != part && likely <= partCount_ &&
            hits(tested, rectOf(layout_.layoutParts[static_cast<std::size_t>(likely)])))
            return true;
    const CellRange range = cellsOf<CellRange>(tested);
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const auto hitBy = [&](int16_t i) {
        uint32_t& seen = seen_[static_cast<std::size_t>(i)];
        if (i == part || seen == stamp_)
            return false;
        seen = stamp_;
        if (!hits(tested, rectOf(layout_.layoutParts[static_cast<std::size_t>(i)])))
            return false;
        lastHit_ = i;
        if (hint)
            *hint = i;
        return true;
    };
    if (range.everywhere) {
        for (int16_t i = 1; i <= partCount_; ++i)
            if (hitBy(i))
                return true;
        return false;
    }
    for (const int16_t i : everywhere_)
        if (hitBy(i))
            return true;
    bool hit = false;
    forEachCell(range, [&](int64_t cell) {
        if (hit)
            return;
        if (const auto found = cells_.find(cell); found != cells_.end())
            for (const Entry& entry : found->second.entries)
                if (isLive(entry) && hitBy(entry.part)) {
                    hit = true;
                    return;
                }
    });
    return hit;
}

int16_t& CollisionIndex::pointHint(int16_t stock, std::size_t point) {
    const auto s = static_cast<std::size_t>(std::max<int16_t>(stock, 0));
    if (pointHints_.size() <= s)
        pointHints_.resize(s + 1);
    std::vector<int16_t>& hints = pointHints_[s];
    if (hints.size() <= point)
        hints.resize(point + 1, 0);
    return hints[point];
}

void CollisionIndex::layLatestMarkers(CollisionMarkers& markers) const {
    if (!latest_.happened)
        return;
    for (MarkerLine& line : markers)
        line.shown = false;
    const Rect tested = fromArray(latest_.rect);
    for (int16_t i = 1; i <= partCount_; ++i) {
        if (i == latest_.part)
            continue;
        const auto slot = static_cast<std::size_t>(i);
        const Rect other = changedSinceLatest_[slot] == latestNumber_
                               ? fromArray(rectsAtLatest_[slot])
                               : fromArray(rects_[slot]);
        test(tested, other, &markers);
    }
}

} // namespace hozokko
