// Shading rows of pixels: bilinear or nearest texels, Gouraud or flat
// colours in fixed point, perspective-correct texture coordinates worked out
// exactly every 16 pixels, blending; four pixels at a time where SSE2 is
// there, with the same arithmetic as one pixel at a time.
#include "platform/vexom/pixel_shading.h"

#include <algorithm>
#include <array>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hozokko::vexom::raster {

namespace {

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
    const uint32_t evens =
        (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight) >> 8) & 0x00FF00FF;
    const uint32_t odds =
        (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight) & 0xFF00FF00;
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
                                             uint32_t* out, float* depth, bool depthWrite,
                                             __m128i lanes) {
    // Four hidden pixels need no texels.
    if constexpr (DepthTest)
        if (_mm_movemask_ps(
                _mm_and_ps(_mm_cmpgt_ps(p.q, _mm_loadu_ps(depth)), _mm_castsi128_ps(lanes))) == 0)
            return false;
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
    const __m128i low = lerp16(
        lerp16(_mm_unpacklo_epi8(texel[0], zero), _mm_unpacklo_epi8(texel[1], zero), wxLow),
        lerp16(_mm_unpacklo_epi8(texel[2], zero), _mm_unpacklo_epi8(texel[3], zero), wxLow), wyLow);
    const __m128i high =
        lerp16(lerp16(_mm_unpackhi_epi8(texel[0], zero), _mm_unpackhi_epi8(texel[1], zero), wxHigh),
               lerp16(_mm_unpackhi_epi8(texel[2], zero), _mm_unpackhi_epi8(texel[3], zero), wxHigh),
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
    // Only the lanes asked for change (the last four of a run may be fewer).
    if constexpr (!DepthTest) {
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out),
            _mm_or_si128(_mm_and_si128(lanes, result), _mm_andnot_si128(lanes, under)));
        return true;
    } else {
        const __m128 old = _mm_loadu_ps(depth);
        const __m128 nearer = _mm_and_ps(_mm_cmpgt_ps(p.q, old), _mm_castsi128_ps(lanes));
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

inline int32_t toFixed(float f) {
    return static_cast<int32_t>(f * fixedOne);
}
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
                // A last, shorter group is done four wide too when the row
                // has room for four pixels there (the extra lanes are left as
                // they are).
                const bool roomForLast = x + (runEnd - x + 3) / 4 * 4 <= c.rowEnd;
                const int32_t groups = roomForLast ? (runEnd - x + 3) / 4 : (runEnd - x) / 4;
                if (groups > 0) {
                    // Lanes start one step apart and move four steps a time.
                    FourPixels four;
                    four.u = ramp(u, du);
                    four.v = ramp(v, dv);
                    four.r = Gouraud ? ramp(r, dr) : _mm_set1_epi32(fr);
                    four.g = Gouraud ? ramp(g, dg) : _mm_set1_epi32(fg);
                    four.b = Gouraud ? ramp(b, db) : _mm_set1_epi32(fb);
                    four.a = Gouraud ? ramp(a, da) : _mm_set1_epi32(fa);
                    four.q = _mm_setr_ps(q, q + d.q, q + 2 * d.q, q + 3 * d.q);
                    const __m128i stepU = _mm_set1_epi32(4 * du), stepV = _mm_set1_epi32(4 * dv);
                    const __m128i stepR = _mm_set1_epi32(Gouraud ? 4 * dr : 0);
                    const __m128i stepG = _mm_set1_epi32(Gouraud ? 4 * dg : 0);
                    const __m128i stepB = _mm_set1_epi32(Gouraud ? 4 * db : 0);
                    const __m128i stepA = _mm_set1_epi32(Gouraud ? 4 * da : 0);
                    const __m128 stepQ = _mm_set1_ps(4 * d.q);
                    const __m128i all = _mm_set1_epi32(-1);
                    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
                    for (int32_t g4 = 0; g4 < groups; ++g4, x += 4) {
                        const __m128i lanes =
                            x + 4 <= runEnd
                                ? all
                                : _mm_cmpgt_epi32(_mm_set1_epi32(runEnd - x), laneIndex);
                        if (shadeFour<DepthTest, Blend>(c.texture, four, colour + x,
                                                        DepthTest ? depth + x : nullptr,
                                                        c.depthWrite, lanes))
                            drawn = true;
                        four.u = _mm_add_epi32(four.u, stepU);
                        four.v = _mm_add_epi32(four.v, stepV);
                        if constexpr (Gouraud) {
                            four.r = _mm_add_epi32(four.r, stepR);
                            four.g = _mm_add_epi32(four.g, stepG);
                            four.b = _mm_add_epi32(four.b, stepB);
                            four.a = _mm_add_epi32(four.a, stepA);
                        }
                        if constexpr (DepthTest)
                            four.q = _mm_add_ps(four.q, stepQ);
                    }
                    x = std::min(x, runEnd);
                    // The one-pixel code goes on where the lanes stopped.
                    q += 4 * d.q * static_cast<float>(groups);
                    u += 4 * du * groups;
                    v += 4 * dv * groups;
                    if constexpr (Gouraud) {
                        r += 4 * dr * groups;
                        g += 4 * dg * groups;
                        b += 4 * db * groups;
                        a += 4 * da * groups;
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

} // namespace

size_t spanIndex(const RasterStyle& s, bool textured) {
    return (textured ? 8 : 0) | (textured && s.perspective ? 4 : 0) |
           (textured && s.linearFilter ? 2 : 0) | (s.gouraud ? 1 : 0);
}

SpanFunction testedSpan(size_t index) {
    return testedSpans[index];
}
SpanFunction claimedSpan(size_t index) {
    return claimedSpans[index];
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

} // namespace hozokko::vexom::raster
