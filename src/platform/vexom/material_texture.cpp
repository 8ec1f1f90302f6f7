// Materials and textures of the engine, and reading image descriptors.
#include "platform/vexom/material_texture.h"

#include <bit>

namespace hozokko::vexom {

Ref<Object> MaterialObject::cloneObject() const {
    auto copy = make<MaterialObject>(table());
    copy->power = power;
    copy->specular = specular;
    copy->emissive = emissive;
    return copy;
}

// Scans the texels once at construction and stops at the first one whose alpha is not 255, so
// hasTranslucentTexels only returns the stored answer.
TextureObject::TextureObject(RgbaImage picture) : image_(std::move(picture)) {
    for (const uint32_t word : image_.pixels)
        if (unpackRgba(word).a != 255) {
            translucent_ = true;
            break;
        }
}

// The copy is built from the same picture, and its constructor works out translucency again from
// those texels.
Ref<Object> TextureObject::cloneObject() const {
    auto copy = make<TextureObject>(table(), image_);
    copy->fileName = fileName;
    copy->colours = colours;
    copy->shades = shades;
    copy->decalScale = decalScale;
    copy->decalTransparency = decalTransparency;
    copy->decalTransparentColour = decalTransparentColour;
    copy->decalOriginX = decalOriginX;
    copy->decalOriginY = decalOriginY;
    copy->decalWidth = decalWidth;
    copy->decalHeight = decalHeight;
    return copy;
}

namespace {

// Scales a masked channel to 0..255.
uint32_t channel(uint32_t word, uint32_t mask) {
    if (mask == 0)
        return 0;
    // Example: mask 0x7C00 gives shift 10 and maximum 31. A value of 16 scales to (16*255+15)/31 =
    // 132, where adding half the maximum rounds to nearest. A mask that is 8 bits wide is used
    // without scaling.
    const int shift = std::countr_zero(mask);
    const uint32_t maximum = mask >> shift;
    const uint32_t value = (word & mask) >> shift;
    return maximum == 255 ? value : (value * 255 + maximum / 2) / maximum;
}

} // namespace

std::optional<RgbaImage> imageFromDescriptor(const ImageDescriptor& d) {
    // Each side is capped at 16384, which keeps x*bytesPerPixel and width*bytesPerPixel small in
    // int32 arithmetic.
    if (d.width <= 0 || d.height <= 0 || d.buffer == nullptr || d.width > 16384 || d.height > 16384)
        return std::nullopt;
    // This is computed before the depth is checked, but it is only used once the check below has
    // passed.
    const int32_t bytesPerPixel = d.depth / 8;
    if (d.depth != 8 && d.depth != 24 && d.depth != 32)
        return std::nullopt;
    // A row must hold all its pixels. It may be padded, so bytesPerLine can exceed that. Rows are
    // read in order from the start of the buffer.
    if (d.bytesPerLine < d.width * bytesPerPixel)
        return std::nullopt;
    if (d.depth == 8 && (d.palette == nullptr || d.paletteSize <= 0))
        return std::nullopt;
    RgbaImage image(d.width, d.height);
    for (int32_t y = 0; y < d.height; ++y) {
        const uint8_t* source = d.buffer + static_cast<size_t>(y) * d.bytesPerLine;
        for (int32_t x = 0; x < d.width; ++x) {
            const uint8_t* p = source + x * bytesPerPixel;
            RgbaPixel out;
            if (d.depth == 8) {
                // A palette index past the table gives entry 0, which becomes black. Palette
                // pixels are always opaque.
                const uint32_t entry = p[0] < d.paletteSize ? d.palette[p[0]] : 0;
                out = {uint8_t(entry >> 16), uint8_t(entry >> 8), uint8_t(entry), 255};
            } else {
                // The bytes are read little-endian into one word, and the masks pick the channels
                // from it. At 24 bits the top byte stays zero.
                uint32_t word = p[0] | (p[1] << 8) | (p[2] << 16);
                if (d.depth == 32)
                    word |= uint32_t(p[3]) << 24;
                out.r = uint8_t(channel(word, d.redMask));
                out.g = uint8_t(channel(word, d.greenMask));
                out.b = uint8_t(channel(word, d.blueMask));
                // With no alpha mask, every pixel is opaque.
                out.a = d.alphaMask ? uint8_t(channel(word, d.alphaMask)) : 255;
            }
            image.setPixel(x, y, out);
        }
    }
    return image;
}

} // namespace hozokko::vexom
