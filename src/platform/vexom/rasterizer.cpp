// Scanline rasterizer: triangle setup computes each attribute's plane once;
// every row starts from the plane at its first pixel centre and steps the
// attributes by their x gradients (colours and texture coordinates in fixed
// point), so nothing drifts from row to row and the same input always gives
// the same pixels.
#include "platform/vexom/rasterizer.h"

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

using raster::Attributes;
using raster::ClaimedTriangle;
using raster::SpanContext;
using raster::SpanFunction;
using raster::TextureView;

namespace {

inline int32_t floorToInt(float f) {
    const int32_t i = static_cast<int32_t>(f);
    return i - (f < static_cast<float>(i) ? 1 : 0);
}
inline int32_t ceilToInt(float f) {
    const int32_t i = static_cast<int32_t>(f);
    return i + (f > static_cast<float>(i) ? 1 : 0);
}
inline uint32_t toByte(float f) {
    const int32_t i = static_cast<int32_t>(f);
    return static_cast<uint32_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
}
// x * y / 255, rounded.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// source over target by alpha; each share rounded on its own, as the
// four-pixel code does it.
inline uint32_t blend255(uint32_t source, uint32_t target, uint32_t alpha) {
    return mul255(source, alpha) + mul255(target, 255 - alpha);
}

constexpr bool little = std::endian::native == std::endian::little;
constexpr int redShift = little ? 0 : 24;
constexpr int greenShift = little ? 8 : 16;
constexpr int blueShift = little ? 16 : 8;
constexpr int alphaShift = little ? 24 : 0;

inline uint32_t red(uint32_t w) { return (w >> redShift) & 255; }
inline uint32_t green(uint32_t w) { return (w >> greenShift) & 255; }
inline uint32_t blue(uint32_t w) { return (w >> blueShift) & 255; }
inline uint32_t alpha(uint32_t w) { return (w >> alphaShift) & 255; }

inline int32_t wrapIndex(int32_t i, int32_t size) {
    i %= size;
    return i < 0 ? i + size : i;
}

// Texel coordinates are 16.16 fixed point in texel units.
[[gnu::always_inline]] inline uint32_t texelNearest(const TextureView& t, int32_t u, int32_t v) {
    int32_t x = u >> 16, y = v >> 16;
    if (t.powerOfTwo) {
        x &= t.maskX;
        y &= t.maskY;
    } else {
        x = wrapIndex(x, t.width);
        y = wrapIndex(y, t.height);
    }
    return t.pixels[y * t.width + x];
}

// Mixes two packed pixels, all four channels at once (two per 32-bit lane
// pair); weight 0..256 is b's share.
[[gnu::always_inline]] inline uint32_t mixWords(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t evens = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight) >> 8) & 0x00FF00FF;
    const uint32_t odds = (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight) &
                          0xFF00FF00;
    return evens | odds;
}

// The caller has moved the coordinates back by half a texel, so texel
// centres fall on whole numbers. Weights have 7 bits, as in the four-pixel
// version below, which gives the same pixels.
[[gnu::always_inline]] inline uint32_t texelLinear(const TextureView& t, int32_t u, int32_t v) {
    int32_t x0 = u >> 16, y0 = v >> 16;
    const uint32_t wx = (static_cast<uint32_t>(u >> 9) & 127) << 1;
    const uint32_t wy = (static_cast<uint32_t>(v >> 9) & 127) << 1;
    int32_t x1 = x0 + 1, y1 = y0 + 1;
    if (t.powerOfTwo) {
        x0 &= t.maskX;
        x1 &= t.maskX;
        y0 &= t.maskY;
        y1 &= t.maskY;
    } else {
        x0 = wrapIndex(x0, t.width);
        x1 = wrapIndex(x1, t.width);
        y0 = wrapIndex(y0, t.height);
        y1 = wrapIndex(y1, t.height);
    }
    const uint32_t* row0 = t.pixels + y0 * t.width;
    const uint32_t* row1 = t.pixels + y1 * t.width;
    return mixWords(mixWords(row0[x0], row0[x1], wx), mixWords(row1[x0], row1[x1], wx), wy);
}

#if defined(__SSE2__)
// a + (b - a) * w / 128 per 16-bit channel, rounded down (w is 0..127).
[[gnu::always_inline]] inline __m128i lerp16(__m128i a, __m128i b, __m128i w) {
    return _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), 7));
}

// x * y / 255 rounded, per 16-bit channel (x, y 0..255), as mul255.
[[gnu::always_inline]] inline __m128i mul255x8(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Per-pixel 7-bit weights of four pixels, each spread over four channels:
// pixels 0 and 1 in `low`, 2 and 3 in `high`.
[[gnu::always_inline]] inline void spreadWeights(__m128i w, __m128i& low, __m128i& high) {
    const __m128i packed = _mm_packs_epi32(w, w);
    const __m128i doubled = _mm_unpacklo_epi16(packed, packed);
    low = _mm_unpacklo_epi32(doubled, doubled);
    high = _mm_unpackhi_epi32(doubled, doubled);
}

// Four pixels of a span: texture coordinates and colours in 16.16 fixed
// point, depth keys.
struct FourPixels {
    __m128i u, v, r, g, b, a;
    __m128 q;
};

// Colours four pixels from bilinear texels of a power-of-two texture
// modulated by their colours, optionally blended over what is there and
// depth tested: the same arithmetic as the one-pixel code. True when any
// pixel was drawn.
template <bool DepthTest, bool Blend>
[[gnu::always_inline]] inline bool shadeFour(const TextureView& t, const FourPixels& p,
                                             uint32_t* out, float* depth, bool depthWrite) {
    const __m128i maskX = _mm_set1_epi32(t.maskX), maskY = _mm_set1_epi32(t.maskY);
    const __m128i one = _mm_set1_epi32(1), seven = _mm_set1_epi32(127);
    const __m128i x0 = _mm_srai_epi32(p.u, 16), y0 = _mm_srai_epi32(p.v, 16);
    const __m128i wx = _mm_and_si128(_mm_srli_epi32(p.u, 9), seven);
    const __m128i wy = _mm_and_si128(_mm_srli_epi32(p.v, 9), seven);
    const __m128i left = _mm_and_si128(x0, maskX);
    const __m128i right = _mm_and_si128(_mm_add_epi32(x0, one), maskX);
    const __m128i shift = _mm_cvtsi32_si128(t.shiftY);
    const __m128i upper = _mm_sll_epi32(_mm_and_si128(y0, maskY), shift);
    const __m128i lower = _mm_sll_epi32(_mm_and_si128(_mm_add_epi32(y0, one), maskY), shift);
    alignas(16) int32_t index[4][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index[0]), _mm_add_epi32(upper, left));
    _mm_store_si128(reinterpret_cast<__m128i*>(index[1]), _mm_add_epi32(upper, right));
    _mm_store_si128(reinterpret_cast<__m128i*>(index[2]), _mm_add_epi32(lower, left));
    _mm_store_si128(reinterpret_cast<__m128i*>(index[3]), _mm_add_epi32(lower, right));
    __m128i texel[4];
    for (int c = 0; c < 4; ++c)
        texel[c] = _mm_setr_epi32(static_cast<int32_t>(t.pixels[index[c][0]]),
                                  static_cast<int32_t>(t.pixels[index[c][1]]),
                                  static_cast<int32_t>(t.pixels[index[c][2]]),
                                  static_cast<int32_t>(t.pixels[index[c][3]]));
    __m128i wxLow, wxHigh, wyLow, wyHigh;
    spreadWeights(wx, wxLow, wxHigh);
    spreadWeights(wy, wyLow, wyHigh);
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = lerp16(lerp16(_mm_unpacklo_epi8(texel[0], zero),
                                      _mm_unpacklo_epi8(texel[1], zero), wxLow),
                               lerp16(_mm_unpacklo_epi8(texel[2], zero),
                                      _mm_unpacklo_epi8(texel[3], zero), wxLow),
                               wyLow);
    const __m128i high = lerp16(lerp16(_mm_unpackhi_epi8(texel[0], zero),
                                       _mm_unpackhi_epi8(texel[1], zero), wxHigh),
                                lerp16(_mm_unpackhi_epi8(texel[2], zero),
                                       _mm_unpackhi_epi8(texel[3], zero), wxHigh),
                                wyHigh);
    // Colours as channels r, g, b, a of each pixel (clamped like fixedToByte;
    // alpha 255 unless blending).
    const __m128i alphaIn = Blend ? _mm_srai_epi32(p.a, 16) : _mm_set1_epi32(255);
    const __m128i rg = _mm_packs_epi32(_mm_srai_epi32(p.r, 16), _mm_srai_epi32(p.g, 16));
    const __m128i ba = _mm_packs_epi32(_mm_srai_epi32(p.b, 16), alphaIn);
    const __m128i rgPairs = _mm_unpacklo_epi16(rg, _mm_unpackhi_epi64(rg, rg));
    const __m128i baPairs = _mm_unpacklo_epi16(ba, _mm_unpackhi_epi64(ba, ba));
    const __m128i top = _mm_set1_epi16(255);
    auto clampByte = [&](__m128i c) { return _mm_min_epi16(_mm_max_epi16(c, zero), top); };
    __m128i shadedLow = mul255x8(low, clampByte(_mm_unpacklo_epi32(rgPairs, baPairs)));
    __m128i shadedHigh = mul255x8(high, clampByte(_mm_unpackhi_epi32(rgPairs, baPairs)));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    if constexpr (Blend) {
        auto over = [&](__m128i source, __m128i target) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
            return _mm_add_epi16(mul255x8(source, a), mul255x8(target, _mm_sub_epi16(top, a)));
        };
        shadedLow = over(shadedLow, _mm_unpacklo_epi8(under, zero));
        shadedHigh = over(shadedHigh, _mm_unpackhi_epi8(under, zero));
    }
    const __m128i result =
        _mm_or_si128(_mm_packus_epi16(shadedLow, shadedHigh),
                     _mm_set1_epi32(static_cast<int32_t>(packRgba(0, 0, 0, 255))));
    if constexpr (!DepthTest) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), result);
        return true;
    } else {
        const __m128 old = _mm_loadu_ps(depth);
        const __m128 nearer = _mm_cmpgt_ps(p.q, old);
        const __m128i mask = _mm_castps_si128(nearer);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_and_si128(mask, result), _mm_andnot_si128(mask, under)));
        if (depthWrite)
            _mm_storeu_ps(depth, _mm_or_ps(_mm_and_ps(nearer, p.q), _mm_andnot_ps(nearer, old)));
        return _mm_movemask_ps(nearer) != 0;
    }
}
#endif

constexpr float fixedOne = 65536.0f;
// Texture coordinates are worked out exactly at the ends of each run of this
// many pixels and stepped evenly in between.
constexpr int32_t runLength = 16;

inline int32_t toFixed(float f) { return static_cast<int32_t>(f * fixedOne); }
inline uint32_t fixedToByte(int32_t f) {
    const int32_t i = f >> 16;
    return static_cast<uint32_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
}
// A fixed-point step that cannot overflow over one run.
inline int32_t toFixedStep(float f) {
    constexpr float limit = 2.0e9f / runLength;
    return static_cast<int32_t>(std::clamp(f * fixedOne, -limit, limit));
}

// Colours pixels [x, end) of a row. With DepthTest only pixels nearer than
// the depth buffer are drawn (and the depth written when the context says);
// without it every pixel is coloured (pixels a triangle claimed earlier).
template <bool DepthTest, bool Textured, bool Perspective, bool Linear, bool Gouraud, bool Blend>
bool shadeSpan(uint32_t* __restrict colour, float* __restrict depth, int32_t x, int32_t end,
               const Attributes& start, const Attributes& d, const SpanContext& c) {
    bool drawn = false;
    int32_t r = 0, g = 0, b = 0, a = 0, dr = 0, dg = 0, db = 0, da = 0;
    if constexpr (Gouraud) {
        r = toFixed(start.r);
        g = toFixed(start.g);
        b = toFixed(start.b);
        dr = toFixed(d.r);
        dg = toFixed(d.g);
        db = toFixed(d.b);
        if constexpr (Blend) {
            a = toFixed(start.a);
            da = toFixed(d.a);
        }
    }
    const int32_t first = x;
    while (x < end) {
        const int32_t runEnd = std::min(end, x + runLength);
        const float k = static_cast<float>(x - first);
        float q = start.q + d.q * k;
        int32_t u = 0, v = 0, du = 0, dv = 0;
        if constexpr (Textured) {
            const float n = static_cast<float>(runEnd - x);
            float u0 = start.s + d.s * k, v0 = start.t + d.t * k;
            float u1 = u0 + d.s * n, v1 = v0 + d.t * n;
            if constexpr (Perspective) {
                const float w0 = 1.0f / q, w1 = 1.0f / (q + d.q * n);
                u0 *= w0;
                v0 *= w0;
                u1 *= w1;
                v1 *= w1;
            }
            // Whole repeats dropped, in texels, half a texel back for filtering.
            const float baseU = static_cast<float>(floorToInt(u0));
            const float baseV = static_cast<float>(floorToInt(v0));
            const float offset = Linear ? 0.5f : 0.0f;
            const float tu0 = (u0 - baseU) * c.texture.widthF - offset;
            const float tv0 = (v0 - baseV) * c.texture.heightF - offset;
            u = toFixed(tu0);
            v = toFixed(tv0);
            du = toFixedStep(((u1 - baseU) * c.texture.widthF - offset - tu0) / n);
            dv = toFixedStep(((v1 - baseV) * c.texture.heightF - offset - tv0) / n);
        }
#if defined(__SSE2__)
        if constexpr (Textured && Linear) {
            if (c.texture.powerOfTwo && little) {
                const int32_t fr = static_cast<int32_t>(c.r << 16);
                const int32_t fg = static_cast<int32_t>(c.g << 16);
                const int32_t fb = static_cast<int32_t>(c.b << 16);
                const int32_t fa = static_cast<int32_t>(c.a << 16);
                auto ramp = [](int32_t value, int32_t step) {
                    return _mm_setr_epi32(value, value + step, value + 2 * step, value + 3 * step);
                };
                for (; x + 4 <= runEnd; x += 4) {
                    FourPixels four;
                    four.u = ramp(u, du);
                    four.v = ramp(v, dv);
                    four.r = Gouraud ? ramp(r, dr) : _mm_set1_epi32(fr);
                    four.g = Gouraud ? ramp(g, dg) : _mm_set1_epi32(fg);
                    four.b = Gouraud ? ramp(b, db) : _mm_set1_epi32(fb);
                    four.a = Gouraud ? ramp(a, da) : _mm_set1_epi32(fa);
                    if constexpr (DepthTest)
                        four.q = _mm_setr_ps(q, q + d.q, q + 2 * d.q, q + 3 * d.q);
                    if (shadeFour<DepthTest, Blend>(c.texture, four, colour + x,
                                                    DepthTest ? depth + x : nullptr,
                                                    c.depthWrite))
                        drawn = true;
                    q += 4 * d.q;
                    u += 4 * du;
                    v += 4 * dv;
                    if constexpr (Gouraud) {
                        r += 4 * dr;
                        g += 4 * dg;
                        b += 4 * db;
                        a += 4 * da;
                    }
                }
            }
        }
#endif
        for (; x < runEnd; ++x) {
            if (!DepthTest || q > depth[x]) {
                drawn = true;
                if (DepthTest && c.depthWrite)
                    depth[x] = q;
                uint32_t pr, pg, pb, pa;
                if constexpr (Gouraud) {
                    pr = fixedToByte(r);
                    pg = fixedToByte(g);
                    pb = fixedToByte(b);
                    pa = Blend ? fixedToByte(a) : 255;
                } else {
                    pr = c.r;
                    pg = c.g;
                    pb = c.b;
                    pa = c.a;
                }
                if constexpr (Textured) {
                    const uint32_t texel =
                        Linear ? texelLinear(c.texture, u, v) : texelNearest(c.texture, u, v);
                    pr = mul255(pr, red(texel));
                    pg = mul255(pg, green(texel));
                    pb = mul255(pb, blue(texel));
                    if constexpr (Blend)
                        pa = mul255(pa, alpha(texel));
                }
                if constexpr (Blend) {
                    const uint32_t under = colour[x];
                    pr = blend255(pr, red(under), pa);
                    pg = blend255(pg, green(under), pa);
                    pb = blend255(pb, blue(under), pa);
                }
                colour[x] = packRgba(pr, pg, pb, 255);
            }
            q += d.q;
            if constexpr (Gouraud) {
                r += dr;
                g += dg;
                b += db;
                if constexpr (Blend)
                    a += da;
            }
            if constexpr (Textured) {
                u += du;
                v += dv;
            }
        }
    }
    return drawn;
}

// Index bits: 8 textured, 4 perspective, 2 linear filter, 1 Gouraud (and 16
// blend for depth-tested spans).
template <bool DepthTest, size_t... I> constexpr auto makeTable(std::index_sequence<I...>) {
    return std::array<SpanFunction, sizeof...(I)>{
        &shadeSpan<DepthTest, (I & 8) != 0, (I & 4) != 0, (I & 2) != 0, (I & 1) != 0,
                   (I & 16) != 0>...};
}
constexpr auto testedSpans = makeTable<true>(std::make_index_sequence<32>());
constexpr auto claimedSpans = makeTable<false>(std::make_index_sequence<16>());

size_t spanIndex(const RasterStyle& s, bool textured) {
    return (textured ? 8 : 0) | (textured && s.perspective ? 4 : 0) |
           (textured && s.linearFilter ? 2 : 0) | (s.gouraud ? 1 : 0);
}

SpanContext contextFor(const RasterStyle& style, const RasterVertex& first, bool& textured) {
    SpanContext c;
    textured = style.texture != nullptr && !style.texture->empty();
    if (textured) {
        const RgbaImage& image = *style.texture;
        TextureView& t = c.texture;
        t.pixels = image.pixels.data();
        t.width = image.width;
        t.height = image.height;
        t.widthF = static_cast<float>(image.width);
        t.heightF = static_cast<float>(image.height);
        t.powerOfTwo = std::has_single_bit(static_cast<uint32_t>(image.width)) &&
                       std::has_single_bit(static_cast<uint32_t>(image.height));
        t.maskX = image.width - 1;
        t.maskY = image.height - 1;
        t.shiftY = std::countr_zero(static_cast<uint32_t>(image.width));
    }
    c.r = toByte(first.r);
    c.g = toByte(first.g);
    c.b = toByte(first.b);
    c.a = style.blend ? toByte(first.a) : 255;
    c.depthWrite = style.depthWrite;
    return c;
}

// Claims the pixels [x, end) of a row where depth q (from `first`, stepping
// by `step`) is nearer: writes their depth and owner. True when any was.
bool claimRow(float* __restrict depth, uint32_t* __restrict owner, int32_t x, int32_t end,
              float first, float step, uint32_t id) {
    const int32_t start = x;
    bool claimed = false;
#if defined(__SSE2__)
    // Four pixels at a time; each pixel's depth is worked out from the row
    // start, so the result is the same as one at a time.
    const __m128 firstV = _mm_set1_ps(first);
    const __m128 stepV = _mm_set1_ps(step);
    const __m128i idV = _mm_set1_epi32(static_cast<int32_t>(id));
    __m128 indexV = _mm_setr_ps(0, 1, 2, 3);
    const __m128 four = _mm_set1_ps(4);
    __m128 any = _mm_setzero_ps();
    // No branch on the comparison: hidden and shown pixels mix unpredictably.
    for (; x + 4 <= end; x += 4, indexV = _mm_add_ps(indexV, four)) {
        const __m128 q = _mm_add_ps(firstV, _mm_mul_ps(stepV, indexV));
        const __m128 old = _mm_loadu_ps(depth + x);
        const __m128 nearer = _mm_cmpgt_ps(q, old);
        any = _mm_or_ps(any, nearer);
        _mm_storeu_ps(depth + x, _mm_or_ps(_mm_and_ps(nearer, q), _mm_andnot_ps(nearer, old)));
        const __m128i mask = _mm_castps_si128(nearer);
        __m128i* ownerAt = reinterpret_cast<__m128i*>(owner + x);
        _mm_storeu_si128(ownerAt, _mm_or_si128(_mm_and_si128(mask, idV),
                                               _mm_andnot_si128(mask, _mm_loadu_si128(ownerAt))));
    }
    claimed = _mm_movemask_ps(any) != 0;
#endif
    for (; x < end; ++x) {
        const float q = first + step * static_cast<float>(x - start);
        if (q > depth[x]) {
            depth[x] = q;
            owner[x] = id;
            claimed = true;
        }
    }
    return claimed;
}

Attributes attributesOf(const RasterVertex& v) { return {v.q, v.r, v.g, v.b, v.a, v.s, v.t}; }

Attributes attributesAt(const Attributes& origin, const Attributes& dx, const Attributes& dy,
                        float fx, float fy) {
    return {origin.q + dx.q * fx + dy.q * fy, origin.r + dx.r * fx + dy.r * fy,
            origin.g + dx.g * fx + dy.g * fy, origin.b + dx.b * fx + dy.b * fy,
            origin.a + dx.a * fx + dy.a * fy, origin.s + dx.s * fx + dy.s * fy,
            origin.t + dx.t * fx + dy.t * fy};
}

} // namespace

void Rasterizer::setTarget(uint32_t* colour, float* depth, int32_t stride, int32_t rows,
                           int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    colour_ = colour;
    depth_ = depth;
    stride_ = stride;
    rows_ = rows;
    clipX0_ = x0;
    clipY0_ = y0;
    clipX1_ = x1;
    clipY1_ = y1;
    // The depth buffer may hold anything: tiles are measured when first asked.
    tilesPerRow_ = (stride + tileSize - 1) / tileSize;
    const size_t tiles =
        static_cast<size_t>(tilesPerRow_) * static_cast<size_t>((rows + tileSize - 1) / tileSize);
    tileFarthest_.assign(tiles, 0.0f);
    tileStale_.assign(tiles, 1);
    const size_t pixels = static_cast<size_t>(stride) * static_cast<size_t>(rows);
    if (owner_.size() != pixels || !claimed_.empty())
        owner_.assign(pixels, 0);
    claimed_.clear();
}

bool Rasterizer::tileHides(int32_t tx, int32_t ty, float q) {
    const size_t index = static_cast<size_t>(ty) * static_cast<size_t>(tilesPerRow_) +
                         static_cast<size_t>(tx);
    // The kept value never exceeds the tile's true farthest depth (drawing only
    // brings pixels nearer), so it can hide without being measured again.
    const float withMargin = q + std::fabs(q) * 1e-6f;
    if (withMargin <= tileFarthest_[index])
        return true;
    if (!tileStale_[index])
        return false;
    const int32_t y0 = ty * tileSize, y1 = std::min(y0 + tileSize, rows_);
    const int32_t x0 = tx * tileSize, x1 = std::min(x0 + tileSize, stride_);
    float farthest = std::numeric_limits<float>::max();
    for (int32_t y = y0; y < y1; ++y) {
        const float* row = depth_ + static_cast<size_t>(y) * static_cast<size_t>(stride_);
        int32_t x = x0;
#if defined(__SSE2__)
        __m128 least = _mm_set1_ps(farthest);
        for (; x + 4 <= x1; x += 4)
            least = _mm_min_ps(least, _mm_loadu_ps(row + x));
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, least);
        farthest = std::min(std::min(lanes[0], lanes[1]), std::min(lanes[2], lanes[3]));
#endif
        for (; x < x1; ++x)
            farthest = std::min(farthest, row[x]);
    }
    tileFarthest_[index] = farthest;
    tileStale_[index] = 0;
    return withMargin <= farthest;
}

void Rasterizer::markDrawn(int32_t y, int32_t x0, int32_t x1) {
    const size_t tileRow = static_cast<size_t>(y / tileSize) * static_cast<size_t>(tilesPerRow_);
    for (int32_t t = x0 / tileSize; t <= (x1 - 1) / tileSize; ++t)
        tileStale_[tileRow + static_cast<size_t>(t)] = 1;
}

void Rasterizer::triangle(const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                          const RasterStyle& style) {
    const float e1x = v1.x - v0.x, e1y = v1.y - v0.y;
    const float e2x = v2.x - v0.x, e2y = v2.y - v0.y;
    const float area = e1x * e2y - e2x * e1y;
    if (!(std::fabs(area) > 1e-6f))
        return; // no area, or not a number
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
    const int32_t tx0 = boxX0 / tileSize, tx1 = (boxX1 - 1) / tileSize;
    const int32_t ty0 = boxY0 / tileSize, ty1 = (boxY1 - 1) / tileSize;
    const int32_t tilesAcross = tx1 - tx0 + 1;
    tileShows_.resize(static_cast<size_t>(tilesAcross) * static_cast<size_t>(ty1 - ty0 + 1));
    const float nearest = std::max({v0.q, v1.q, v2.q});
    bool shows = false;
    for (int32_t ty = ty0; ty <= ty1; ++ty) {
        const float top = static_cast<float>(ty * tileSize) + 0.5f - v0.y;
        const float rise = std::max(dy.q * top, dy.q * (top + tileSize - 1));
        for (int32_t tx = tx0; tx <= tx1; ++tx) {
            const float left = static_cast<float>(tx * tileSize) + 0.5f - v0.x;
            const float q = std::min(
                nearest, a0.q + rise + std::max(dx.q * left, dx.q * (left + tileSize - 1)));
            const bool here = !tileHides(tx, ty, q);
            tileShows_[static_cast<size_t>((ty - ty0) * tilesAcross + (tx - tx0))] = here;
            shows = shows || here;
        }
    }
    if (!shows)
        return;

    bool textured = false;
    const SpanContext context = contextFor(style, v0, textured);
    const bool claim = !style.blend;
    uint32_t owner = 0;
    SpanFunction span = nullptr;
    if (claim) {
        claimed_.push_back({a0, dx, dy, v0.x, v0.y, claimedSpans[spanIndex(style, textured)],
                            context});
        owner = static_cast<uint32_t>(claimed_.size());
    } else {
        span = testedSpans[16 | spanIndex(style, textured)];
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
        std::max(ceilToInt(std::clamp(top->y - 0.5f, clipTop - 1, clipBottom + 1)), clipY0_);
    const int32_t yEnd =
        std::min(ceilToInt(std::clamp(bottom->y - 0.5f, clipTop - 1, clipBottom + 1)), clipY1_);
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
        const float xShort = yc < mid->y ? top->x + (yc - top->y) * upperSlope
                                         : mid->x + (yc - mid->y) * lowerSlope;
        const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
        const int32_t xStart = std::max(
            ceilToInt(std::clamp(left - 0.5f, clipLeft - 1, clipRight + 1)), clipX0_);
        const int32_t xEnd = std::min(
            ceilToInt(std::clamp(right - 0.5f, clipLeft - 1, clipRight + 1)), clipX1_);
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
            bool drawn;
            if (claim)
                drawn = claimRow(rowDepth, owner_.data() + rowStart, x, to,
                                 a0.q + dx.q * fx + dy.q * fy, dx.q, owner);
            else
                drawn = span(colour_ + rowStart, rowDepth, x, to,
                             attributesAt(a0, dx, dy, fx, fy), dx, context) &&
                        context.depthWrite;
            if (drawn)
                markDrawn(y, x, to);
            x = to;
        }
    }
}

void Rasterizer::resolve() {
    for (int32_t y = clipY0_; y < clipY1_; ++y) {
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(stride_);
        uint32_t* rowOwner = owner_.data() + rowStart;
        uint32_t* rowColour = colour_ + rowStart;
        const float yc = static_cast<float>(y) + 0.5f;
        for (int32_t x = clipX0_; x < clipX1_;) {
            const uint32_t owner = rowOwner[x];
            if (owner == 0) {
                ++x;
                continue;
            }
            int32_t end = x + 1;
            while (end < clipX1_ && rowOwner[end] == owner)
                ++end;
            const ClaimedTriangle& t = claimed_[owner - 1];
            t.shade(rowColour, nullptr, x, end,
                    attributesAt(t.origin, t.dx, t.dy, static_cast<float>(x) + 0.5f - t.x0,
                                 yc - t.y0),
                    t.dx, t.context);
            std::fill(rowOwner + x, rowOwner + end, 0u);
            x = end;
        }
    }
    claimed_.clear();
}

void Rasterizer::point(const RasterVertex& a, const RasterStyle& style) { plotLine(a, a, style); }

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
        !limit(-dy, a.y - (static_cast<float>(clipY0_) - margin)) ||
        !limit(dy, static_cast<float>(clipY1_) + margin - a.y))
        return;
    const int32_t n = std::max(ceilToInt(steps), 1);
    const int32_t first = std::max(0, floorToInt(t0 * static_cast<float>(n)));
    const int32_t last = std::min(n, ceilToInt(t1 * static_cast<float>(n)));
    const float inverse = 1.0f / static_cast<float>(n);

    bool textured = false;
    const SpanContext context = contextFor(style, a, textured);
    const SpanFunction span = testedSpans[(style.blend ? 16 : 0) | spanIndex(style, textured)];
    int32_t previousX = std::numeric_limits<int32_t>::min(), previousY = previousX;
    for (int32_t i = first; i <= last; ++i) {
        const float t = static_cast<float>(i) * inverse;
        const int32_t x = floorToInt(a.x + dx * t);
        const int32_t y = floorToInt(a.y + dy * t);
        if (x < clipX0_ || x >= clipX1_ || y < clipY0_ || y >= clipY1_ ||
            (x == previousX && y == previousY))
            continue;
        previousX = x;
        previousY = y;
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(stride_) +
                          static_cast<size_t>(x);
        if (!textured) {
            // Plain lines, the usual wireframe: one pixel at a time inline,
            // with the pixel rules of the spans.
            const float q = a.q + (b.q - a.q) * t;
            if (!(q > depth_[at]))
                continue;
            if (context.depthWrite) {
                depth_[at] = q;
                tileStale_[static_cast<size_t>(y / tileSize) * static_cast<size_t>(tilesPerRow_) +
                           static_cast<size_t>(x / tileSize)] = 1;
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
                owner_[at] = 0; // its colour is final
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
            owner_[rowStart + static_cast<size_t>(x)] = 0; // its colour is final
        if (context.depthWrite)
            markDrawn(y, x, x + 1);
    }
}

} // namespace hozokko::vexom
