// The hooks of resizing, served by a work scene.
#include "design/scene_hooks.h"

#include "design/scene_builder.h"

namespace hozokko {

SceneHooks makeSceneHooks(WorkScene& scene) {
    SceneHooks hooks;
    hooks.updateAllCorners = [&scene] { scene.updateAllCorners(); };
    hooks.rebuildScene = [&scene] {
        scene.rebuildAllAfterResize();
        scene.readCornersFromMeshes();
    };
    return hooks;
}

} // namespace hozokko
