// Scanline rasterizer: triangle setup computes each attribute's plane once;
// every row starts from the plane at its first pixel centre and steps the
// attributes by their x gradients (colours and texture coordinates in fixed
// point), so nothing drifts from row to row and the same input always gives
// the same pixels.
#include "platform/vexom/rasterizer.h"

#include "platform/vexom/pixel_shading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hozokko::vexom {

using namespace raster;

namespace {

struct Claim {
    bool any = false;    // some pixel was claimed
    int32_t covered = 0; // of them, pixels nothing had been drawn in before
};

// Claims the pixels [x, end) of a row where depth q (from `first`, stepping
// by `step`) is nearer: writes their depth and owner. Counting the newly
// covered pixels is only asked for where the tile's count is kept. Pixels
// up to rowEnd can be read and written back four at a time.
template <bool Count>
Claim claimRow(float* __restrict depth, uint32_t* __restrict owner, int32_t x, int32_t end,
               int32_t rowEnd, float first, float step, uint32_t id) {
    const int32_t start = x;
    Claim claim;
#if defined(__SSE2__)
    // Four pixels at a time; each pixel's depth is worked out from the row
    // start, so the result is the same as one at a time.
    const __m128 firstV = _mm_set1_ps(first);
    const __m128 stepV = _mm_set1_ps(step);
    const __m128i idV = _mm_set1_epi32(static_cast<int32_t>(id));
    const __m128 empty = _mm_setzero_ps();
    __m128 indexV = _mm_setr_ps(0, 1, 2, 3);
    const __m128 four = _mm_set1_ps(4);
    int any = 0;
    // Pixels newly covered, counted per lane (a true lane is -1) and summed
    // after the loop.
    __m128i covered = _mm_setzero_si128();
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    // The last, shorter group too (its other lanes left as they are), which
    // also keeps the narrow spans of thin parts to one group.
    for (; x < end && x + 4 <= rowEnd; x += 4, indexV = _mm_add_ps(indexV, four)) {
        const __m128 q = _mm_add_ps(firstV, _mm_mul_ps(stepV, indexV));
        const __m128 old = _mm_loadu_ps(depth + x);
        __m128 nearer = _mm_cmpgt_ps(q, old);
        if (x + 4 > end)
            nearer = _mm_and_ps(
                nearer, _mm_castsi128_ps(_mm_cmpgt_epi32(_mm_set1_epi32(end - x), laneIndex)));
        // Groups of four are mostly all hidden (drawn nearest first) or all
        // shown: neither needs the owners read.
        const int shown = _mm_movemask_ps(nearer);
        if (shown == 0)
            continue;
        any |= shown;
        if constexpr (Count)
            covered = _mm_sub_epi32(covered,
                                    _mm_castps_si128(_mm_and_ps(nearer, _mm_cmpeq_ps(old, empty))));
        __m128i* ownerAt = reinterpret_cast<__m128i*>(owner + x);
        if (shown == 0xF) {
            _mm_storeu_ps(depth + x, q);
            _mm_storeu_si128(ownerAt, idV);
            continue;
        }
        _mm_storeu_ps(depth + x, _mm_or_ps(_mm_and_ps(nearer, q), _mm_andnot_ps(nearer, old)));
        const __m128i mask = _mm_castps_si128(nearer);
        _mm_storeu_si128(ownerAt, _mm_or_si128(_mm_and_si128(mask, idV),
                                               _mm_andnot_si128(mask, _mm_loadu_si128(ownerAt))));
    }
    claim.any = any != 0;
    if constexpr (Count) {
        alignas(16) int32_t counts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), covered);
        claim.covered += counts[0] + counts[1] + counts[2] + counts[3];
    }
#endif
    for (; x < end; ++x) {
        const float q = first + step * static_cast<float>(x - start);
        if (q > depth[x]) {
            if constexpr (Count)
                claim.covered += depth[x] == 0 ? 1 : 0;
            depth[x] = q;
            owner[x] = id;
            claim.any = true;
        }
    }
    return claim;
}

Attributes attributesOf(const RasterVertex& v) {
    return {v.q, v.r, v.g, v.b, v.a, v.s, v.t};
}

Attributes attributesAt(const Attributes& origin, const Attributes& dx, const Attributes& dy,
                        float fx, float fy) {
    return {origin.q + dx.q * fx + dy.q * fy, origin.r + dx.r * fx + dy.r * fy,
            origin.g + dx.g * fx + dy.g * fy, origin.b + dx.b * fx + dy.b * fy,
            origin.a + dx.a * fx + dy.a * fy, origin.s + dx.s * fx + dy.s * fy,
            origin.t + dx.t * fx + dy.t * fy};
}

} // namespace

void Rasterizer::setTarget(uint32_t* colour, float* depth, int32_t stride, int32_t rows, int32_t x0,
                           int32_t y0, int32_t x1, int32_t y1, int32_t bandY0, int32_t bandY1) {
    colour_ = colour;
    depth_ = depth;
    stride_ = stride;
    rows_ = rows;
    clipX0_ = x0;
    clipY0_ = y0;
    clipX1_ = x1;
    clipY1_ = y1;
    bandY0_ = std::clamp(bandY0, y0, std::max(y0, y1));
    bandY1_ = std::clamp(bandY1, bandY0_, std::max(bandY0_, y1));
    // The depth buffer may hold anything: tiles are measured when first asked.
    tilesPerRow_ = (stride + tileSize - 1) / tileSize;
    const size_t tiles =
        static_cast<size_t>(tilesPerRow_) * static_cast<size_t>((rows + tileSize - 1) / tileSize);
    tileFarthest_.assign(tiles, 0.0f);
    tileStale_.assign(tiles, 1);
    tileUncovered_.assign(tiles, -1);
    const size_t pixels = static_cast<size_t>(stride) * static_cast<size_t>(bandY1_ - bandY0_);
    if (owner_.size() != pixels || !claimed_.empty())
        owner_.assign(pixels, 0);
    claimed_.clear();
}

bool Rasterizer::tileHides(int32_t tx, int32_t ty, float q, bool measure) {
    const size_t index =
        static_cast<size_t>(ty) * static_cast<size_t>(tilesPerRow_) + static_cast<size_t>(tx);
    // The kept value never exceeds the tile's true farthest depth (drawing only
    // brings pixels nearer), so it can hide without being measured again.
    const float withMargin = q + std::fabs(q) * 1e-6f;
    if (withMargin <= tileFarthest_[index])
        return true;
    // Pixels still showing the background are as far as can be.
    if (!tileStale_[index] || !measure || tileUncovered_[index] > 0)
        return false;
    const int32_t y0 = ty * tileSize, y1 = std::min(y0 + tileSize, rows_);
    const int32_t x0 = tx * tileSize, x1 = std::min(x0 + tileSize, stride_);
    float farthest = std::numeric_limits<float>::max();
    int32_t uncovered = 0;
    for (int32_t y = y0; y < y1; ++y) {
        const float* row = depth_ + static_cast<size_t>(y) * static_cast<size_t>(stride_);
        int32_t x = x0;
#if defined(__SSE2__)
        __m128 least = _mm_set1_ps(farthest);
        const __m128 empty = _mm_setzero_ps();
        // Background pixels counted per lane (a true lane is -1).
        __m128i background = _mm_setzero_si128();
        for (; x + 4 <= x1; x += 4) {
            const __m128 d = _mm_loadu_ps(row + x);
            least = _mm_min_ps(least, d);
            background = _mm_sub_epi32(background, _mm_castps_si128(_mm_cmpeq_ps(d, empty)));
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, least);
        farthest = std::min(std::min(lanes[0], lanes[1]), std::min(lanes[2], lanes[3]));
        alignas(16) int32_t counts[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), background);
        uncovered += counts[0] + counts[1] + counts[2] + counts[3];
#endif
        for (; x < x1; ++x) {
            farthest = std::min(farthest, row[x]);
            uncovered += row[x] == 0 ? 1 : 0;
        }
    }
    tileUncovered_[index] = uncovered;
    tileFarthest_[index] = farthest;
    tileStale_[index] = 0;
    return withMargin <= farthest;
}

void Rasterizer::markDrawn(int32_t y, int32_t x0, int32_t x1) {
    const size_t tileRow = static_cast<size_t>(y / tileSize) * static_cast<size_t>(tilesPerRow_);
    for (int32_t t = x0 / tileSize; t <= (x1 - 1) / tileSize; ++t) {
        tileStale_[tileRow + static_cast<size_t>(t)] = 1;
        tileUncovered_[tileRow + static_cast<size_t>(t)] = -1; // unknown until measured
    }
}

void Rasterizer::triangle(const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                          const RasterStyle& style) {
    const float e1x = v1.x - v0.x, e1y = v1.y - v0.y;
    const float e2x = v2.x - v0.x, e2y = v2.y - v0.y;
    const float area = e1x * e2y - e2x * e1y;
    if (!(std::fabs(area) > 1e-6f))
        return; // no area, or not a number
    // Which tiles under the triangle's box can show any of it: a tile whose
    // farthest pixel is nearer than the triangle's nearest point over the
    // tile hides it there.
    auto box = [](float a, float b, float c, float low, float high) {
        return std::pair(std::clamp(std::min({a, b, c}), low, high),
                         std::clamp(std::max({a, b, c}), low, high));
    };
    const auto [minX, maxX] = box(v0.x, v1.x, v2.x, -1.0f, static_cast<float>(clipX1_) + 1);
    const auto [minY, maxY] = box(v0.y, v1.y, v2.y, -1.0f, static_cast<float>(clipY1_) + 1);
    const int32_t boxX0 = std::max(floorToInt(minX), clipX0_);
    const int32_t boxX1 = std::min(ceilToInt(maxX) + 1, clipX1_);
    const int32_t boxY0 = std::max(floorToInt(minY), clipY0_);
    const int32_t boxY1 = std::min(ceilToInt(maxY) + 1, clipY1_);
    if (boxX0 >= boxX1 || boxY0 >= boxY1)
        return;
    // The rows of the box this band draws; the tiles are measured as when
    // the whole box is drawn (`measure` below), so the band's pixels match.
    const int32_t bandBoxY0 = std::max(boxY0, bandY0_), bandBoxY1 = std::min(boxY1, bandY1_);
    if (bandBoxY0 >= bandBoxY1)
        return;
    // Plane gradients of every attribute.
    const float inverse = 1.0f / area;
    const Attributes a0 = attributesOf(v0), a1 = attributesOf(v1), a2 = attributesOf(v2);
    Attributes dx, dy;
    auto gradient = [&](float p0, float p1, float p2, float& gx, float& gy) {
        const float d1 = p1 - p0, d2 = p2 - p0;
        gx = (d1 * e2y - d2 * e1y) * inverse;
        gy = (d2 * e1x - d1 * e2x) * inverse;
    };
    gradient(a0.q, a1.q, a2.q, dx.q, dy.q);
    gradient(a0.r, a1.r, a2.r, dx.r, dy.r);
    gradient(a0.g, a1.g, a2.g, dx.g, dy.g);
    gradient(a0.b, a1.b, a2.b, dx.b, dy.b);
    gradient(a0.a, a1.a, a2.a, dx.a, dy.a);
    gradient(a0.s, a1.s, a2.s, dx.s, dy.s);
    gradient(a0.t, a1.t, a2.t, dx.t, dy.t);

    const int32_t tx0 = boxX0 / tileSize, tx1 = (boxX1 - 1) / tileSize;
    const int32_t ty0 = bandBoxY0 / tileSize, ty1 = (bandBoxY1 - 1) / tileSize;
    const int32_t tilesAcross = tx1 - tx0 + 1;
    tileShows_.resize(static_cast<size_t>(tilesAcross) * static_cast<size_t>(ty1 - ty0 + 1));
    const float nearest = std::max({v0.q, v1.q, v2.q});
    // Measuring a tile again costs about what drawing a small triangle does:
    // small ones only use tiles already measured.
    const bool measure = (boxX1 - boxX0) * (boxY1 - boxY0) >= 4 * tileSize * tileSize;
    bool shows = false;
    for (int32_t ty = ty0; ty <= ty1; ++ty) {
        const float top = static_cast<float>(ty * tileSize) + 0.5f - v0.y;
        const float rise = std::max(dy.q * top, dy.q * (top + tileSize - 1));
        for (int32_t tx = tx0; tx <= tx1; ++tx) {
            const float left = static_cast<float>(tx * tileSize) + 0.5f - v0.x;
            const float q = std::min(
                nearest, a0.q + rise + std::max(dx.q * left, dx.q * (left + tileSize - 1)));
            const bool here = !tileHides(tx, ty, q, measure);
            tileShows_[static_cast<size_t>((ty - ty0) * tilesAcross + (tx - tx0))] = here;
            shows = shows || here;
        }
    }
    if (!shows)
        return;

    bool textured = false;
    SpanContext context = contextFor(style, v0, textured);
    context.rowEnd = stride_;
    const bool claim = !style.blend;
    uint32_t owner = 0;
    SpanFunction span = nullptr;
    if (claim) {
        claimed_.push_back(
            {a0, dx, dy, v0.x, v0.y, claimedSpan(spanIndex(style, textured)), context});
        owner = static_cast<uint32_t>(claimed_.size());
    } else {
        span = testedSpan(16 | spanIndex(style, textured));
    }

    // Vertices from top to bottom.
    const RasterVertex* top = &v0;
    const RasterVertex* mid = &v1;
    const RasterVertex* bottom = &v2;
    if (mid->y < top->y)
        std::swap(mid, top);
    if (bottom->y < mid->y)
        std::swap(bottom, mid);
    if (mid->y < top->y)
        std::swap(mid, top);

    const float clipTop = static_cast<float>(clipY0_), clipBottom = static_cast<float>(clipY1_);
    const int32_t yStart =
        std::max(ceilToInt(std::clamp(top->y - 0.5f, clipTop - 1, clipBottom + 1)), bandY0_);
    const int32_t yEnd =
        std::min(ceilToInt(std::clamp(bottom->y - 0.5f, clipTop - 1, clipBottom + 1)), bandY1_);
    auto slope = [](const RasterVertex* a, const RasterVertex* b) {
        const float h = b->y - a->y;
        return h > 0 ? (b->x - a->x) / h : 0.0f;
    };
    const float longSlope = slope(top, bottom);
    const float upperSlope = slope(top, mid);
    const float lowerSlope = slope(mid, bottom);
    const float clipLeft = static_cast<float>(clipX0_), clipRight = static_cast<float>(clipX1_);

    for (int32_t y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xLong = top->x + (yc - top->y) * longSlope;
        const float xShort =
            yc < mid->y ? top->x + (yc - top->y) * upperSlope : mid->x + (yc - mid->y) * lowerSlope;
        const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        const int32_t xStart =
            std::max(ceilToInt(std::clamp(left - 0.5f, clipLeft - 1, clipRight + 1)), clipX0_);
        const int32_t xEnd =
            std::min(ceilToInt(std::clamp(right - 0.5f, clipLeft - 1, clipRight + 1)), clipX1_);
        if (xStart >= xEnd)
            continue;
        const float fy = yc - v0.y;
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(stride_);
        float* rowDepth = depth_ + rowStart;
        const uint8_t* rowShows =
            tileShows_.data() + static_cast<size_t>((y / tileSize - ty0) * tilesAcross);
        for (int32_t x = xStart; x < xEnd;) {
            int32_t to = std::min(xEnd, (x / tileSize + 1) * tileSize);
            if (!rowShows[x / tileSize - tx0]) {
                x = to;
                continue;
            }
            while (to < xEnd && rowShows[to / tileSize - tx0])
                to = std::min(xEnd, to + tileSize);
            const float fx = static_cast<float>(x) + 0.5f - v0.x;
            if (claim) {
                // One tile at a time, to keep count of the background left.
                const size_t tileRow =
                    static_cast<size_t>(y / tileSize) * static_cast<size_t>(tilesPerRow_);
                for (int32_t from = x; from < to;) {
                    const int32_t until = std::min(to, (from / tileSize + 1) * tileSize);
                    const float q =
                        a0.q + dx.q * (static_cast<float>(from) + 0.5f - v0.x) + dy.q * fy;
                    const size_t tile = tileRow + static_cast<size_t>(from / tileSize);
                    uint32_t* rowOwner = owner_.data() + ownerAt(y);
                    if (tileUncovered_[tile] >= 0) {
                        const Claim c = claimRow<true>(rowDepth, rowOwner, from, until, stride_, q,
                                                       dx.q, owner);
                        if (c.any) {
                            tileStale_[tile] = 1;
                            tileUncovered_[tile] -= c.covered;
                        }
                    } else if (claimRow<false>(rowDepth, rowOwner, from, until, stride_, q, dx.q,
                                               owner)
                                   .any) {
                        tileStale_[tile] = 1;
                    }
                    from = until;
                }
            } else if (span(colour_ + rowStart, rowDepth, x, to, attributesAt(a0, dx, dy, fx, fy),
                            dx, context) &&
                       context.depthWrite) {
                markDrawn(y, x, to);
            }
            x = to;
        }
    }
}

namespace {

// The first pixel at or after x (before end) whose owner differs from `owner`.
[[gnu::always_inline]] inline int32_t ownerRunEnd(const uint32_t* owners, int32_t x, int32_t end,
                                                  uint32_t owner) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int32_t>(owner));
    for (; x + 4 <= end; x += 4) {
        const __m128i same =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(owners + x)), wanted);
        const int mask = _mm_movemask_ps(_mm_castsi128_ps(same));
        if (mask != 0xF)
            return x + std::countr_one(static_cast<unsigned>(mask));
    }
#endif
    while (x < end && owners[x] == owner)
        ++x;
    return x;
}

} // namespace

void Rasterizer::resolve() {
    for (int32_t y = bandY0_; y < bandY1_; ++y) {
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(stride_);
        uint32_t* rowOwner = owner_.data() + ownerAt(y);
        uint32_t* rowColour = colour_ + rowStart;
        const float yc = static_cast<float>(y) + 0.5f;
        for (int32_t x = ownerRunEnd(rowOwner, clipX0_, clipX1_, 0); x < clipX1_;
             x = ownerRunEnd(rowOwner, x, clipX1_, 0)) {
            const uint32_t owner = rowOwner[x];
            const int32_t end = ownerRunEnd(rowOwner, x + 1, clipX1_, owner);
            const ClaimedTriangle& t = claimed_[owner - 1];
            t.shade(
                rowColour, nullptr, x, end,
                attributesAt(t.origin, t.dx, t.dy, static_cast<float>(x) + 0.5f - t.x0, yc - t.y0),
                t.dx, t.context);
            std::fill(rowOwner + x, rowOwner + end, 0u);
            x = end;
        }
    }
    claimed_.clear();
}

void Rasterizer::point(const RasterVertex& a, const RasterStyle& style) {
    plotLine(a, a, style);
}

void Rasterizer::line(const RasterVertex& a, const RasterVertex& b, const RasterStyle& style) {
    plotLine(a, b, style);
}

void Rasterizer::plotLine(const RasterVertex& a, const RasterVertex& b, const RasterStyle& style) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float steps = std::max(std::fabs(dx), std::fabs(dy));
    if (!(steps >= 0.0f))
        return; // not a number
    // Only the part of the line near the clip rectangle is stepped through.
    float t0 = 0, t1 = 1;
    auto limit = [&](float p, float q) {
        if (p == 0)
            return q >= 0;
        const float r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        return t0 <= t1;
    };
    const float margin = 2;
    if (!limit(-dx, a.x - (static_cast<float>(clipX0_) - margin)) ||
        !limit(dx, static_cast<float>(clipX1_) + margin - a.x) ||
        !limit(-dy, a.y - (static_cast<float>(bandY0_) - margin)) ||
        !limit(dy, static_cast<float>(bandY1_) + margin - a.y))
        return;
    const int32_t n = std::max(ceilToInt(steps), 1);
    const int32_t first = std::max(0, floorToInt(t0 * static_cast<float>(n)));
    const int32_t last = std::min(n, ceilToInt(t1 * static_cast<float>(n)));
    const float inverse = 1.0f / static_cast<float>(n);

    bool textured = false;
    SpanContext context = contextFor(style, a, textured);
    context.rowEnd = stride_;
    const SpanFunction span = testedSpan((style.blend ? 16 : 0) | spanIndex(style, textured));
    int32_t previousX = std::numeric_limits<int32_t>::min(), previousY = previousX;
    for (int32_t i = first; i <= last; ++i) {
        const float t = static_cast<float>(i) * inverse;
        const int32_t x = floorToInt(a.x + dx * t);
        const int32_t y = floorToInt(a.y + dy * t);
        if (x < clipX0_ || x >= clipX1_ || y < bandY0_ || y >= bandY1_ ||
            (x == previousX && y == previousY))
            continue;
        previousX = x;
        previousY = y;
        const size_t at =
            static_cast<size_t>(y) * static_cast<size_t>(stride_) + static_cast<size_t>(x);
        if (!textured) {
            // Plain lines, the usual wireframe: one pixel at a time inline,
            // with the pixel rules of the spans.
            const float q = a.q + (b.q - a.q) * t;
            if (!(q > depth_[at]))
                continue;
            if (context.depthWrite) {
                depth_[at] = q;
                markDrawn(y, x, x + 1);
            }
            uint32_t r = context.r, g = context.g, bl = context.b, al = context.a;
            if (style.gouraud) {
                r = toByte(a.r + (b.r - a.r) * t);
                g = toByte(a.g + (b.g - a.g) * t);
                bl = toByte(a.b + (b.b - a.b) * t);
                if (style.blend)
                    al = toByte(a.a + (b.a - a.a) * t);
            }
            if (style.blend) {
                const uint32_t under = colour_[at];
                r = blend255(r, red(under), al);
                g = blend255(g, green(under), al);
                bl = blend255(bl, blue(under), al);
            } else if (!claimed_.empty()) {
                owner_[ownerAt(y) + static_cast<size_t>(x)] = 0; // its colour is final
            }
            colour_[at] = packRgba(r, g, bl, 255);
            continue;
        }
        const RasterVertex v{0,
                             0,
                             a.q + (b.q - a.q) * t,
                             a.r + (b.r - a.r) * t,
                             a.g + (b.g - a.g) * t,
                             a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t,
                             a.s + (b.s - a.s) * t,
                             a.t + (b.t - a.t) * t};
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(stride_);
        // A one-pixel span: the same pixel rules as the triangles.
        if (!span(colour_ + rowStart, depth_ + rowStart, x, x + 1, attributesOf(v), Attributes{},
                  context))
            continue;
        if (!style.blend && !claimed_.empty())
            owner_[ownerAt(y) + static_cast<size_t>(x)] = 0; // its colour is final
        if (context.depthWrite)
            markDrawn(y, x, x + 1);
    }
}

} // namespace hozokko::vexom
