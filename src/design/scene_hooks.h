// The seams through which opening and resizing a work reach its 3D scene.
#pragma once

#include "design/open_work.h"
#include "design/resize_engine.h"

namespace hozokko {

class WorkScene;

// Corners from the meshes; the quick rebuild, after which the corners are
// read from the new meshes (so they follow the re-centring).
SceneHooks makeSceneHooks(WorkScene& scene);

// Restarting the engine after reading, the corners of converted old works,
// the recolouring after classification, the builds of opening.
OpenWorkHooks makeOpenWorkHooks(WorkScene& scene);

} // namespace hozokko
