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

Rect rectOf(const LayoutPart& part) { return rectAt(part, part.x, part.y); }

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
    const double cross = (double(s.x2) - s.x1) * (double(py) - s.y1) -
                         (double(s.y2) - s.y1) * (double(px) - s.x1);
    return (cross > 0) - (cross < 0);
}

// Each segment's ends lie strictly on opposite sides of the other's line;
// touching or collinear segments do not cross.
bool crossProperly(const Segment& a, const Segment& b) {
    return sideOf(a, b.x1, b.y1) * sideOf(a, b.x2, b.y2) < 0 &&
           sideOf(b, a.x1, a.y1) * sideOf(b, a.x2, a.y2) < 0;
}

bool strictlyBetween(float value, float low, float high) { return value > low && value < high; }

void lay(MarkerLine& line, const Segment& s) { line = {true, s.x1, s.y1, s.x2, s.y2}; }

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

// Band height of the index, mm: a few lumber rows or part of a board row.
constexpr double bandHeight = 128;
// Rectangles spanning more bands than this (or NaN) are tested always.
constexpr int64_t widestIndexedSpan = 1024;
constexpr double farthestIndexedBand = 1e9;

} // namespace

bool collides(const LayoutTables& layout, int16_t part, float& x, float& y,
              CollisionMarkers* markers) {
    truncate(x, y, markers);
    const Rect tested = rectAt(layout.layoutParts[static_cast<std::size_t>(part)], x, y);
    bool hit = false;
    for (int16_t i = 1; i <= validLayoutCount(layout); ++i)
        if (i != part && test(tested, rectOf(layout.layoutParts[static_cast<std::size_t>(i)]), markers))
            hit = true;
    return hit;
}

CollisionIndex::CollisionIndex(const LayoutTables& layout)
    : layout_(layout), partCount_(validLayoutCount(layout)),
      ranges_(static_cast<std::size_t>(partCount_) + 1) {
    for (int16_t i = 1; i <= partCount_; ++i)
        insert(i);
}

namespace {

// The bands a box covers in y.
template <typename Range> Range bandsOf(float top, float bottom) {
    Range range;
    if (std::isnan(top) || std::isnan(bottom)) {
        range.everywhere = true;
        return range;
    }
    const double low = std::floor(std::min(top, bottom) / bandHeight);
    const double high = std::floor(std::max(top, bottom) / bandHeight);
    if (low < -farthestIndexedBand || high > farthestIndexedBand ||
        high - low > static_cast<double>(widestIndexedSpan)) {
        range.everywhere = true;
        return range;
    }
    range.first = static_cast<int64_t>(low);
    range.last = static_cast<int64_t>(high);
    return range;
}

} // namespace

void CollisionIndex::insert(int16_t part) {
    const Rect r = rectOf(layout_.layoutParts[static_cast<std::size_t>(part)]);
    BandRange& range = ranges_[static_cast<std::size_t>(part)];
    range = bandsOf<BandRange>(r.y, r.bottom);
    if (range.everywhere) {
        everywhere_.push_back(part);
        return;
    }
    for (int64_t band = range.first; band <= range.last; ++band)
        bands_[band].push_back(part);
}

void CollisionIndex::erase(int16_t part) {
    const BandRange& range = ranges_[static_cast<std::size_t>(part)];
    const auto drop = [part](std::vector<int16_t>& list) {
        list.erase(std::find(list.begin(), list.end(), part));
    };
    if (range.everywhere) {
        drop(everywhere_);
        return;
    }
    for (int64_t band = range.first; band <= range.last; ++band)
        drop(bands_[band]);
}

void CollisionIndex::update(int16_t part) {
    if (part < 1 || part > partCount_)
        return;
    erase(part);
    insert(part);
}

bool CollisionIndex::collides(int16_t part, float& x, float& y, CollisionMarkers* markers) {
    truncate(x, y, markers);
    const Rect tested = rectAt(layout_.layoutParts[static_cast<std::size_t>(part)], x, y);
    const BandRange range = bandsOf<BandRange>(tested.y, tested.bottom);
    nearby_.clear();
    if (range.everywhere) {
        for (int16_t i = 1; i <= partCount_; ++i)
            nearby_.push_back(i);
    } else {
        nearby_ = everywhere_;
        for (int64_t band = range.first; band <= range.last; ++band)
            if (const auto found = bands_.find(band); found != bands_.end())
                nearby_.insert(nearby_.end(), found->second.begin(), found->second.end());
        // Markers depend on the order the parts are tested in: table order.
        std::sort(nearby_.begin(), nearby_.end());
        nearby_.erase(std::unique(nearby_.begin(), nearby_.end()), nearby_.end());
    }
    bool hit = false;
    for (const int16_t i : nearby_) {
        if (i == part)
            continue;
        const Rect other = rectOf(layout_.layoutParts[static_cast<std::size_t>(i)]);
        if (boxesMeet(tested, other) && test(tested, other, markers))
            hit = true;
    }
    return hit;
}

} // namespace hozokko
