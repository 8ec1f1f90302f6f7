// Wrap: lays texture coordinates over a mesh (flat, cylindrical, spherical).
#pragma once

#include "scene/scene_object.h"

namespace hozokko {

class Frame;

class Wrap : public NamedSceneObject {
public:
    Wrap() = default;
    explicit Wrap(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Wrap"; }
    Wrap Clone() const;

    // With a reference frame the target is taken as placed by that frame.
    bool Apply(const SceneObject& target, const Frame* frameRef = nullptr);
};

} // namespace hozokko
