// Pick members: the viewport-pick or ray-pick family of engine queries.
#include "scene/pick.h"

#include "platform/vexom/vexom.h"
#include "scene/frame.h"
#include "scene/wrap_engine_object.h"

namespace hozokko {

using namespace vexom;

// Every query picks the ray-pick or viewport-pick call by IsRayPick, so an index means the same
// result across these methods.
int32_t Pick::PickedCount() const {
    return IsRayPick ? d3dRayPickedCount(lp()) : d3dPickedCount(lp());
}

bool Pick::PickedFaceInfo(int32_t index, PickDescriptor& info) const {
    return (IsRayPick ? d3dRayPickedFaceInfo(lp(), index, &info)
                      : d3dPickedFaceInfo(lp(), index, &info)) != 0;
}

// The returned frame handle is adopted by a new Frame that passes these messages on.
Frame Pick::PickedFrame(int32_t index) const {
    return Frame(IsRayPick ? d3dRayPickedFrame(lp(), index) : d3dPickedFrame(lp(), index),
                 messages());
}

// The engine object at this index is wrapped by wrapEngineObject, which passes these messages on.
std::unique_ptr<SceneObject> Pick::PickedObject(int32_t index) const {
    return wrapEngineObject(
        IsRayPick ? d3dRayPickedObject(lp(), index) : d3dPickedObject(lp(), index), messages());
}

} // namespace hozokko
