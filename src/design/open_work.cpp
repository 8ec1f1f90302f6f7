// The sequence of opening a work.
#include "design/open_work.h"

#include <algorithm>

#include "cutlayout/material_master.h"
#include "design/size_controls.h"
#include "rules/resize_rule_file.h"
#include "shell/application_state.h"

namespace hozokko {

namespace {

// Everything a previous work left behind. The whole part table is cleared,
// not only the slots the new work will use, so no stale part survives in
// the base copy.
void clearWork(ApplicationState& state) {
    WorkTables& work = state.work;
    std::fill(work.parts.begin() + 1, work.parts.end(), PartRecord{});
    work.partCount = 0;
    work.openedPartCount = 0;
    work.currentPart = 0;
    resetWorkHeader(work);
    state.materials.workMaterials.clear();
    state.layout.stockCount = 0;
    state.layout.layoutCount = 0;
    state.layout.highestStock = 0;
    state.layout.layoutPresent = false;
    state.dimensions = DimensionTables{};
}

} // namespace

OpenWorkResult openWork(ApplicationState& state, const OpenWorkRequest& request,
                        const OpenWorkHooks& hooks) {
    OpenWorkResult result;
    clearWork(state);
    state.shell.settings.currentWorkFolder = request.folder;
    state.work.workFileName = request.fileName;

    result.read = readWorkFile(state, hooks.reading);
    if (!result.read.opened) {
        result.error = result.read.error;
        return result;
    }
    if (request.rulesFile) {
        if (!readResizeRulesFile(state, *request.rulesFile)) {
            result.error = request.rulesFile->string() + ": the rule file cannot be opened";
            return result;
        }
    } else {
        readResizeRules(state);
    }

    DesignState& design = state.design;
    design.viewCentre = {7500, 7500, 7500};
    computeWorkCentre(state);
    if (hooks.scene.updateAllCorners)
        hooks.scene.updateAllCorners();
    computeWorkBox(state);

    WorkTables& work = state.work;
    work.openedPartCount = work.partCount;
    if (state.materials.materialCount() == 0)
        loadMaterialMaster(state);
    work.workTitle = work.workFileName;
    work.workModified = false;
    classifyParts(state.work, state.shell.language, state.dialogs, hooks.recolour);
    if (hooks.buildAllParts)
        hooks.buildAllParts();
    std::copy(work.parts.begin() + 1, work.parts.end(), work.baseParts.begin() + 1);

    // The controls start from their defaults for every work, so the limits
    // of the previous work cannot clamp this one's size.
    design.sizeControls = {};
    const bool partOnly = design.centreOnCurrentPart;
    design.centreOnCurrentPart = false;
    computeWorkBox(state);
    design.centreOnCurrentPart = partOnly;
    for (std::size_t d = 0; d < 3; ++d) {
        const float low = d == 0 ? design.boxMin.x : d == 1 ? design.boxMin.y : design.boxMin.z;
        const float high = d == 0 ? design.boxMax.x : d == 1 ? design.boxMax.y : design.boxMax.z;
        work.workSize[d] = work.partCount > 0 ? snapToGrid(high - low) : 0;
    }
    showOpenedSize(state, hooks.scene);
    if (hooks.refreshAllParts)
        hooks.refreshAllParts();
    applySizeLimits(state);
    return result;
}

} // namespace hozokko
