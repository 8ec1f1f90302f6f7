// Texture members and the conversion of pictures to engine image descriptors.
#include "scene/texture.h"

#include "platform/vexom/vexom.h"

namespace hozokko {

using namespace vexom;

std::shared_ptr<TextureImage> makeTextureImage(const RgbaImage& bitmap) {
    auto image = std::make_shared<TextureImage>();
    // Rows are padded to a multiple of 4 bytes; e.g. width 5 gives 15 bytes and (15 + 3) / 4 * 4 =
    // 16.
    const int32_t bytesPerLine = (bitmap.width * 3 + 3) / 4 * 4;
    // Filled with zeros so the padding bytes are 0.
    image->pixels.assign(static_cast<size_t>(bytesPerLine) * static_cast<size_t>(bitmap.height), 0);
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const RgbaPixel p = bitmap.pixel(x, y);
            uint8_t* out = image->pixels.data() + static_cast<size_t>(y) * bytesPerLine + x * 3;
            // Each pixel is stored blue, green, red, so the masks below put red in the high byte;
            // alpha is dropped.
            out[0] = p.b;
            out[1] = p.g;
            out[2] = p.r;
        }
    ImageDescriptor& d = image->descriptor;
    d.width = bitmap.width;
    d.height = bitmap.height;
    d.aspectX = 1;
    d.aspectY = 1;
    d.depth = 24;
    d.rgb = 1;
    d.bytesPerLine = bytesPerLine;
    // The buffer points into the pixels of the shared TextureImage and is valid only while that
    // image lives.
    d.buffer = image->pixels.data();
    d.redMask = 0xFF0000;
    d.greenMask = 0x00FF00;
    d.blueMask = 0x0000FF;
    d.alphaMask = 0;
    d.paletteSize = 0;
    d.palette = nullptr;
    return image;
}

// The clone shares image_, so the pixel buffer lives as long as any Texture holding it.
Texture Texture::Clone() const {
    return Texture(cloneHandle(), messages(), image_);
}

int32_t Texture::Colors() const {
    return d3dGetTextureColors(lp());
}
void Texture::setColors(int32_t colours) {
    d3dSetTextureColors(lp(), colours);
}
bool Texture::DecalScale() const {
    return d3dGetDecalScale(lp()) != 0;
}
void Texture::setDecalScale(bool scale) {
    d3dSetDecalScale(lp(), scale);
}
bool Texture::DecalTransparency() const {
    return d3dGetDecalTransparency(lp()) != 0;
}
void Texture::setDecalTransparency(bool transparency) {
    d3dSetDecalTransparency(lp(), transparency);
}
Colour Texture::DecalTransparentColor() const {
    return d3dGetDecalTranspColor(lp());
}
void Texture::setDecalTransparentColor(Colour colour) {
    d3dSetDecalTranspColor(lp(), colour);
}
bool Texture::GenerateMIPMap() {
    return d3dGenerateMIPMap(lp()) != 0;
}
bool Texture::GetDecalOrigin(float& x, float& y) const {
    return d3dGetDecalOrigin(lp(), &x, &y) != 0;
}
bool Texture::GetDecalSize(float& width, float& height) const {
    return d3dGetDecalSize(lp(), &width, &height) != 0;
}
int32_t Texture::Height() const {
    return d3dGetTextureHeight(lp());
}

// Keeps the new image in image_ so the descriptor's buffer lives with this Texture; a later call
// replaces it, and a pointer from an earlier call then stays valid only while a clone still shares
// the old image.
const ImageDescriptor* Texture::ImagePtr(const RgbaImage& bitmap) {
    image_ = makeTextureImage(bitmap);
    return &image_->descriptor;
}

bool Texture::SetDecalOrigin(float x, float y) {
    return d3dSetDecalOrigin(lp(), x, y) != 0;
}
bool Texture::SetDecalSize(float width, float height) {
    return d3dSetDecalSize(lp(), width, height) != 0;
}
int32_t Texture::Shades() const {
    return d3dGetTextureShades(lp());
}
void Texture::setShades(int32_t shades) {
    d3dSetTextureShades(lp(), shades);
}
int32_t Texture::Width() const {
    return d3dGetTextureWidth(lp());
}

} // namespace hozokko
