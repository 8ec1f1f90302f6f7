// wrapEngineObject: an engine handle in the scene-object class of its kind.
#pragma once

#include <memory>

#include "scene/scene_object.h"

namespace hozokko {

// The object adopts the handle (no reference is added). A handle of a kind
// with no class (or none at all) gives nullptr, and its reference is given
// back to the engine.
std::unique_ptr<SceneObject> wrapEngineObject(vexom::Handle handle,
                                              const SceneMessages& messages = {});

} // namespace hozokko
