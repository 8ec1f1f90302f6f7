// Pick: the visuals found under a pixel or along a ray, nearest first.
#pragma once

#include <memory>

#include "scene/scene_object.h"

namespace hozokko {

class Frame;

class Pick : public SceneObject {
public:
    Pick() = default;
    Pick(vexom::Handle handle, const SceneMessages& messages, bool rayPick)
        : SceneObject(handle, messages), IsRayPick(rayPick) {}
    std::string_view className() const override { return "Pick"; }

    int32_t PickedCount() const;
    bool PickedFaceInfo(int32_t index, vexom::PickDescriptor& info) const;
    Frame PickedFrame(int32_t index) const;
    std::unique_ptr<SceneObject> PickedObject(int32_t index) const;

    // Made by Frame.RayPick: the results are a ray pick's.
    bool IsRayPick = false;
};

} // namespace hozokko
