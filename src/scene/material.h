// Material: specular power and colour and emissive colour of faces.
#pragma once

#include "scene/scene_object.h"

namespace hozokko {

// Colours are passed as three separate floats per channel rather than as one Colour value.
class Material : public NamedSceneObject {
public:
    Material() = default;
    // Explicit, so a raw handle never converts to a Material by accident.
    explicit Material(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    // AddObject has no Material case, so a Material passed to it is refused with a message.
    std::string_view className() const override { return "Material"; }
    Material Clone() const;

    // The out-parameters receive the engine's values; check the bool before using them.
    bool Emissive(float& red, float& green, float& blue) const;
    bool setEmissive(float red, float green, float blue);
    float Power() const;
    void setPower(float power);
    bool Specular(float& red, float& green, float& blue) const;
    bool setSpecular(float red, float green, float blue);
};

} // namespace hozokko
