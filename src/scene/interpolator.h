// Interpolator: records values against an index and plays them back onto
// attached objects.
#pragma once

#include <memory>

#include "scene/scene_object.h"

namespace hozokko {

class Frame;
class Light;
class Material;
class Mesh;
class Texture;

// The option word of an interpolation: closed (2) or open (1); linear (4),
// spline (8) or nearest (256) for modes 0, 1, 2 (nothing for others); 64
// for vertex colours; then the extra flags added unchanged.
int32_t interpolationOptions(bool closed, int16_t mode, bool vertexColor, int32_t flags);

class Interpolator : public NamedSceneObject {
public:
    Interpolator() = default;
    explicit Interpolator(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Interpolator"; }
    Interpolator Clone() const;

    bool Attach(const SceneObject& object);
    int32_t AttachedCount() const;
    std::unique_ptr<SceneObject> AttachedObject(int32_t index) const;
    bool setBack(float distance);
    bool setBackColor(vexom::Colour colour);
    bool Detach(const SceneObject& object);
    bool setField(float field);
    bool setFogColor(vexom::Colour colour);
    bool setFront(float distance);
    float index() const;
    void setIndex(float index);
    bool Interpolate(float newIndex, const SceneObject* object = nullptr);
    bool SetFogParams(float start, float end, float density);
    bool SetPlane(float left, float right, float bottom, float top);
    // The keyed views by kind; an empty one is reported with a message.
    hozokko::Frame Frame();
    hozokko::Light Light();
    hozokko::Material Material();
    hozokko::Mesh Mesh();
    hozokko::Texture Texture();

    // What shapes the option word of Interpolate.
    bool Closed = true;
    int16_t mode = 0;
    bool VertexColor = false;
    int32_t flags = 0;

private:
    vexom::Handle keyedView(vexom::Handle handle, const char* member);
};

} // namespace hozokko
