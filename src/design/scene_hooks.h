// The seam through which resizing a work reaches its 3D scene.
#pragma once

#include "design/resize_engine.h"

namespace hozokko {

class WorkScene;

// Corners from the meshes; the quick rebuild, after which the corners are
// read from the new meshes (so they follow the re-centring).
SceneHooks makeSceneHooks(WorkScene& scene);

} // namespace hozokko
