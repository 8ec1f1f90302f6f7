// Shadow: a visual that casts an object's shadow from a light onto a plane.
#pragma once

#include "scene/scene_object.h"

namespace hozokko {

// Kept for the program's object model; the engine does not draw shadows.
class Shadow : public NamedSceneObject {
public:
    Shadow() = default;
    explicit Shadow(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Shadow"; }
    Shadow Clone() const { return Shadow(cloneHandle(), messages()); }
};

} // namespace hozokko
