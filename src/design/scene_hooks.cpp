// The hooks of opening and resizing, served by a work scene.
#include "design/scene_hooks.h"

#include "design/scene_builder.h"
#include "shell/application_state.h"
#include "work/work_tables.h"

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

OpenWorkHooks makeOpenWorkHooks(WorkScene& scene) {
    OpenWorkHooks hooks;
    hooks.reading.restartEngine = [&scene] {
        scene.startEngine();
        scene.setSceneBuilt(true);
    };
    hooks.reading.recomputeCorners = [&scene] {
        scene.updateAllCorners();
        ApplicationState& state = scene.state();
        computeWorkBox(state);
        const DesignState& design = state.design;
        state.work.workSize = {snapToGrid(design.boxMax.x - design.boxMin.x),
                               snapToGrid(design.boxMax.y - design.boxMin.y),
                               snapToGrid(design.boxMax.z - design.boxMin.z)};
    };
    hooks.recolour = [&scene] { scene.recolourByType(); };
    hooks.scene = makeSceneHooks(scene);
    hooks.buildAllParts = [&scene] {
        scene.buildPartMesh(0);
        scene.render();
    };
    hooks.refreshAllParts = [&scene] { scene.refreshAllParts(); };
    return hooks;
}

} // namespace hozokko
