// Materials (specular power and colour, emissive colour) and textures (an
// RGBA picture sampled by the renderer) of the engine.
#pragma once

#include <optional>
#include <string>

#include "platform/vexom/object_registry.h"
#include "platform/vexom/rgba_image.h"

namespace hozokko::vexom {

struct ColourValue {
    float r = 0, g = 0, b = 0;
};

class MaterialObject : public Object {
public:
    const char* className() const override { return "Material"; }
    Ref<Object> cloneObject() const override;

    float power = 0;
    // Highlights are white unless the program says otherwise.
    ColourValue specular{1, 1, 1};
    ColourValue emissive;
};

class TextureObject : public Object {
public:
    explicit TextureObject(RgbaImage picture);
    const char* className() const override { return "Texture"; }
    Ref<Object> cloneObject() const override;

    const RgbaImage& image() const { return image_; }
    // Whether any texel is not fully opaque (such faces are drawn blended).
    bool hasTranslucentTexels() const { return translucent_; }

    // The file the picture came from, if any (written into saved meshes).
    std::string fileName;

    // Decal and palette properties are kept for the program to read back;
    // the renderer does not draw decals.
    int32_t colours = 8;
    int32_t shades = 16;
    bool decalScale = true;
    bool decalTransparency = false;
    Colour decalTransparentColour = 0xFF000000;
    float decalOriginX = 0, decalOriginY = 0;
    float decalWidth = 1, decalHeight = 1;

private:
    RgbaImage image_;
    bool translucent_ = false;
};

// The picture an image descriptor describes, or nullopt when its layout is
// not one the engine reads (24/32-bit masked or 8-bit palette, top-down).
std::optional<RgbaImage> imageFromDescriptor(const ImageDescriptor& descriptor);

} // namespace hozokko::vexom
