// Texture: a picture the engine maps onto faces (or shows as a decal), and
// the engine image descriptor made from a picture.
#pragma once

#include <memory>
#include <vector>

#include "platform/vexom/rgba_image.h"
#include "scene/scene_object.h"

namespace hozokko {

// An engine image descriptor with the pixel buffer it points into: 24 bits
// per pixel (blue, green, red), top-down, rows padded to a multiple of 4
// bytes, aspect 1:1, RGB masks 0xFF0000 / 0x00FF00 / 0x0000FF, no alpha, no
// palette.
struct TextureImage {
    vexom::ImageDescriptor descriptor;
    std::vector<uint8_t> pixels;
};
std::shared_ptr<TextureImage> makeTextureImage(const vexom::RgbaImage& bitmap);

class Texture : public NamedSceneObject {
public:
    Texture() = default;
    explicit Texture(vexom::Handle handle, const SceneMessages& messages = {},
                     std::shared_ptr<TextureImage> image = {})
        : NamedSceneObject(handle, messages), image_(std::move(image)) {}
    std::string_view className() const override { return "Texture"; }
    Texture Clone() const;

    int32_t Colors() const;
    void setColors(int32_t colours);
    bool DecalScale() const;
    void setDecalScale(bool scale);
    bool DecalTransparency() const;
    void setDecalTransparency(bool transparency);
    vexom::Colour DecalTransparentColor() const;
    void setDecalTransparentColor(vexom::Colour colour);
    bool GenerateMIPMap();
    bool GetDecalOrigin(float& x, float& y) const;
    bool GetDecalSize(float& width, float& height) const;
    int32_t Height() const;
    // The descriptor of a picture; it lives as long as this object (or
    // until the next call).
    const vexom::ImageDescriptor* ImagePtr(const vexom::RgbaImage& bitmap);
    bool SetDecalOrigin(float x, float y);
    bool SetDecalSize(float width, float height);
    int32_t Shades() const;
    void setShades(int32_t shades);
    int32_t Width() const;

private:
    std::shared_ptr<TextureImage> image_;
};

} // namespace hozokko
