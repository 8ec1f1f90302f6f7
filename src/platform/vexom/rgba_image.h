// A plain RGBA picture: what the engine renders into, what textures are made
// from and what the window, thumbnails and the command line show.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hozokko::vexom {

// One pixel as stored: the bytes in memory are red, green, blue, alpha.
constexpr uint32_t packRgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (std::endian::native == std::endian::little)
        return r | (g << 8) | (b << 16) | (a << 24);
    else
        return (r << 24) | (g << 16) | (b << 8) | a;
}

struct RgbaPixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RgbaPixel&) const = default;
};

constexpr RgbaPixel unpackRgba(uint32_t word) {
    if constexpr (std::endian::native == std::endian::little)
        return {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    else
        return {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)};
}

// Top-down rows without padding.
struct RgbaImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    RgbaImage() = default;
    RgbaImage(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    bool empty() const { return width == 0 || height == 0; }
    RgbaPixel pixel(int32_t x, int32_t y) const {
        return unpackRgba(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)]);
    }
    void setPixel(int32_t x, int32_t y, RgbaPixel p) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)] = packRgba(p.r, p.g, p.b, p.a);
    }
    // The bytes in R, G, B, A order, for image writers.
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }
};

} // namespace hozokko::vexom
