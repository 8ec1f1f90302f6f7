// The pixel runs of a stroked rectangle. The painter's aliased one-pixel
// stroke walks each edge in 26.6 fixed point: a horizontal edge covers the
// row of its truncated y from round(x1) up to round(x2), a vertical edge the
// column of its truncated x; where one edge ends beside the next without
// touching it, the next edge starts one pixel earlier, and a pixel shared
// by both is drawn once. Following the same walk gives the same pixels.
#include "platform/qt/rectangle_outline.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace hozokko {

namespace {

// Each edge spans at least this many pixels, so that every edge moves the
// stroke's last pixel and the corners follow the rules above.
constexpr int shortestEdge = 3;

enum Direction { noDirection = 0, down = 1, up = 2, right = 4, left = 8 };

struct Pixel {
    int x = -1;
    int y = -1;
    bool operator==(const Pixel&) const = default;
};

struct Walk {
    Pixel lastPixel;
    int lastDirection = noDirection;
    std::vector<QRect> runs;
};

int fixed(double value) {
    return static_cast<int>(value * 64.);
}

// One edge from a to b along one axis: `along` is x for a horizontal edge.
// Returns false when the edge is too short for the rules above.
bool walkEdge(Walk& walk, bool horizontal, double fromAlong, double toAlong, double across) {
    int start = fixed(fromAlong);
    int end = fixed(toAlong);
    const bool swapped = start > end;
    if (swapped)
        std::swap(start, end);
    const int direction = horizontal ? (swapped ? left : right) : (swapped ? up : down);
    const int line = fixed(across) >> 6;
    int first = (start + 32) >> 6;
    int stop = (end + 32) >> 6;
    if (stop - first < shortestEdge)
        return false;
    const auto pixel = [&](int at) { return horizontal ? Pixel{at, line} : Pixel{line, at}; };
    Pixel firstPixel = pixel(first);
    Pixel lastPixel = pixel(stop - 1);
    if (swapped)
        std::swap(firstPixel, lastPixel);
    if (walk.lastPixel.x >= 0) {
        if (firstPixel == walk.lastPixel) {
            if (swapped)
                --stop;
            else
                ++first;
        } else if (walk.lastDirection != direction &&
                   ((walk.lastPixel.x != firstPixel.x && walk.lastPixel.y != firstPixel.y) ||
                    std::abs(walk.lastPixel.x - firstPixel.x) > 1 ||
                    std::abs(walk.lastPixel.y - firstPixel.y) > 1)) {
            if (swapped)
                ++stop;
            else
                --first;
        }
    }
    walk.lastDirection = direction;
    walk.lastPixel = lastPixel;
    walk.runs.push_back(horizontal ? QRect(first, line, stop - first, 1)
                                   : QRect(line, first, 1, stop - first));
    return true;
}

} // namespace

std::optional<std::vector<QRect>> rectangleOutlineRuns(std::span<const SurfacePoint> points,
                                                       int deviceWidth, int deviceHeight) {
    if (points.size() != 5 || points[0] != points[4])
        return std::nullopt;
    // Within a pixel of the device the stroke is not cut short at its edges.
    for (const SurfacePoint& p : points)
        if (!(p.x >= -1 && p.x <= deviceWidth + 1 && p.y >= -1 && p.y <= deviceHeight + 1))
            return std::nullopt;
    const auto edge = [&](Walk& walk, std::size_t i) {
        const SurfacePoint& a = points[i];
        const SurfacePoint& b = points[i + 1];
        if (a.y == b.y)
            return walkEdge(walk, true, a.x, b.x, a.y);
        return a.x == b.x && walkEdge(walk, false, a.y, b.y, a.x);
    };
    // A closed outline starts as if its closing edge had just been drawn, so
    // that the first corner is joined like the others.
    Walk walk;
    if (!edge(walk, 3))
        return std::nullopt;
    walk.runs.clear();
    for (std::size_t i = 0; i < 4; ++i)
        if (!edge(walk, i))
            return std::nullopt;
    return std::move(walk.runs);
}

} // namespace hozokko
