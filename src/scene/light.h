// Light: ambient, directional, point, spot or parallel-point light hung on a frame.
#pragma once

#include "scene/scene_object.h"

namespace hozokko {

class Frame;

// Holds no state beyond the handle and messages from NamedSceneObject, so every getter queries the
// engine again.
class Light : public NamedSceneObject {
public:
    Light() = default;
    // Explicit, so a raw handle never converts to a Light by accident; the message sink defaults
    // to empty.
    explicit Light(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    // MeshBuilder::AddObject dispatches on this name and has no Light case, so a Light passed to
    // it is refused with a message and 0.
    std::string_view className() const override { return "Light"; }
    Light Clone() const;

    vexom::Colour Color() const;
    void setColor(vexom::Colour colour);
    float ConstantAtt() const;
    void setConstantAtt(float value);
    Frame EnableFrame() const;
    void setEnableFrame(const Frame& frame);
    float LinearAtt() const;
    void setLinearAtt(float value);
    float Penumbra() const;
    void setPenumbra(float angle);
    float QuadraticAtt() const;
    void setQuadraticAtt(float value);
    float Range() const;
    void setRange(float value);
    void SetAttenuation(float vConstant, float vLinear, float vQuadratic);
    void SetSpot(float vUmbra, float vPenumbra);
    int32_t Style() const;
    void setStyle(int32_t type);
    float Umbra() const;
    void setUmbra(float angle);
};

} // namespace hozokko
