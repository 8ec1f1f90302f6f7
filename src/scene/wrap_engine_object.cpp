// Chooses the scene-object class by the engine's class name.
#include "scene/wrap_engine_object.h"

#include <string_view>

#include "platform/vexom/vexom.h"
#include "scene/face.h"
#include "scene/frame.h"
#include "scene/interpolator.h"
#include "scene/light.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/mesh_builder.h"
#include "scene/progressive_mesh.h"
#include "scene/shadow.h"
#include "scene/texture.h"
#include "scene/wrap.h"

namespace hozokko {

std::unique_ptr<SceneObject> wrapEngineObject(vexom::Handle handle, const SceneMessages& messages) {
    // The engine's class name alone picks the wrapper. Comparisons are exact and case-sensitive,
    // and the first match returns, so each kind string maps to one class.
    const std::string_view kind = vexom::d3dGetClassName(handle);
    if (kind == "Face")
        return std::make_unique<Face>(handle, messages);
    if (kind == "Frame")
        return std::make_unique<Frame>(handle, messages);
    if (kind == "Light")
        return std::make_unique<Light>(handle, messages);
    if (kind == "Mesh")
        return std::make_unique<Mesh>(handle, messages);
    // Mesh builders arrive under the kind "Builder", not the class's own name.
    if (kind == "Builder")
        return std::make_unique<MeshBuilder>(handle, messages);
    if (kind == "Material")
        return std::make_unique<Material>(handle, messages);
    if (kind == "Texture")
        return std::make_unique<Texture>(handle, messages);
    if (kind == "Shadow")
        return std::make_unique<Shadow>(handle, messages);
    if (kind == "Wrap")
        return std::make_unique<Wrap>(handle, messages);
    if (kind == "Interpolator")
        return std::make_unique<Interpolator>(handle, messages);
    if (kind == "ProgressiveMesh")
        return std::make_unique<ProgressiveMesh>(handle, messages);
    // Every unmatched kind ends here. A nonzero handle has its reference released so nothing keeps
    // it alive, while handle 0 is passed over without an engine call.
    if (handle != 0)
        vexom::d3dRelease(handle);
    // Callers must test for nullptr: an unknown kind and an empty handle both end here.
    return nullptr;
}

} // namespace hozokko
