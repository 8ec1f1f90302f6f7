// The pixel runs of a stroked rectangle. The painter's aliased one-pixel
// stroke walks each edge in 26.6 fixed point: a horizontal edge covers the
// row of its truncated y from round(x1) up to round(x2), a vertical edge the
// column of its truncated x; where one edge ends beside the next without
// touching it, the next edge starts one pixel earlier, and a pixel shared
// by both is drawn once (by the earlier edge). Following the same walk gives the same pixels.
#include "platform/qt/rectangle_outline.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace hozokko {

namespace {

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

// One edge along one axis (`along` is x for a horizontal edge). An edge that
// covers no pixel leaves the walk as it was.
void walkEdge(Walk& walk, bool horizontal, double fromAlong, double toAlong, double across) {
    int start = fixed(fromAlong);
    int end = fixed(toAlong);
    if (start == end)
        return;
    const bool swapped = start > end;
    if (swapped)
        std::swap(start, end);
    const int direction = horizontal ? (swapped ? left : right) : (swapped ? up : down);
    const int line = fixed(across) >> 6;
    int first = (start + 32) >> 6;
    int stop = (end + 32) >> 6;
    if (first == stop)
        return;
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
    // The stroke sets the pixel it stands on before it tests for the end: an
    // edge emptied by the shared pixel still sets the one after it.
    const int length = std::max(stop - first, 1);
    walk.runs.push_back(horizontal ? QRect(first, line, length, 1) : QRect(line, first, 1, length));
}

} // namespace

std::optional<std::vector<QRect>> rectangleOutlineRuns(std::span<const SurfacePoint> points,
                                                       int deviceWidth, int deviceHeight) {
    if (points.size() != 5 || points[0] != points[4])
        return std::nullopt;
    // Up to a pixel beyond the device's far edges the stroke is not cut
    // short; left of or above the device the painters differ in how they
    // mark the pixel before the first.
    for (const SurfacePoint& p : points)
        if (!(p.x >= 0 && p.x <= deviceWidth + 1 && p.y >= 0 && p.y <= deviceHeight + 1))
            return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i)
        if (points[i].x != points[i + 1].x && points[i].y != points[i + 1].y)
            return std::nullopt;
    const auto edge = [&](Walk& walk, std::size_t i) {
        const SurfacePoint& a = points[i];
        const SurfacePoint& b = points[i + 1];
        if (a.y == b.y)
            walkEdge(walk, true, a.x, b.x, a.y);
        else
            walkEdge(walk, false, a.y, b.y, a.x);
    };
    // A closed outline starts as if its closing edge had just been drawn, so
    // that the first corner is joined like the others.
    Walk walk;
    edge(walk, 3);
    walk.runs.clear();
    for (std::size_t i = 0; i < 4; ++i) {
        const Pixel before = walk.lastPixel;
        edge(walk, i);
        // A middle edge that does not move the last pixel makes the stroke
        // start the next edge from the earlier corner: not a rectangle any more.
        if ((i == 1 || i == 2) && walk.lastPixel == before)
            return std::nullopt;
    }
    return std::move(walk.runs);
}

} // namespace hozokko
