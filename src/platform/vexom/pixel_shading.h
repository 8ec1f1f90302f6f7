// The pixel work of the rasterizer: shading rows of pixels (textures,
// colours, blending, depth tests), one pixel or four at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/vexom/rasterizer.h"

namespace hozokko::vexom::raster {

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

inline uint32_t red(uint32_t w) {
    return (w >> redShift) & 255;
}
inline uint32_t green(uint32_t w) {
    return (w >> greenShift) & 255;
}
inline uint32_t blue(uint32_t w) {
    return (w >> blueShift) & 255;
}
inline uint32_t alpha(uint32_t w) {
    return (w >> alphaShift) & 255;
}

// Span functions: index bits 8 textured, 4 perspective, 2 linear filter,
// 1 Gouraud. Depth-tested ones (lines, points, see-through faces) may add 16
// for blending; claimed pixels are shaded without a depth test.
size_t spanIndex(const RasterStyle& style, bool textured);
SpanFunction testedSpan(size_t index);
SpanFunction claimedSpan(size_t index);

// The span context of a style (flat colour from the first vertex);
// `textured` tells whether the style has a texture to sample.
SpanContext contextFor(const RasterStyle& style, const RasterVertex& first, bool& textured);

} // namespace hozokko::vexom::raster
