// The sequence of opening a work.
#include "application/open_work.h"

#include <algorithm>

#include "application/application_state.h"
#include "cutlayout/material_master.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "rules/resize_rule_file.h"
#include "shell/texts.h"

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

    result.read = readWorkFile(state.document(), state.shell, hooks.reading);
    if (!result.read.opened) {
        result.error = result.read.error;
        return result;
    }
    if (request.rulesFile) {
        if (!readResizeRulesFile(state.work, *request.rulesFile)) {
            result.error = request.rulesFile->string() + ": the rule file cannot be opened";
            return result;
        }
    } else if (request.readOnly) {
        // The rules stay those the work file carried.
    } else if (!readResizeRules(state.work, state.shell.settings.systemDataPath)) {
        const std::string path =
            ruleFilePath(state.shell.settings.systemDataPath, state.work.workFileName).string();
        result.read.warnings.push_back(path + ": the rule file cannot be read; it is left as it "
                                              "is and the work opens without its resize rules");
        result.message =
            text(state.shell.language,
                 {"変化量の設定ファイルを読み込めませんでした。ファイルはそのままにして、変化量なし"
                  "で"
                  "作品を開きます。",
                  "The resize rules of this work could not be read. The file is left as it is; "
                  "the work opens without its rules."}) +
            "\n" + path;
    }

    DesignState& design = state.design;
    design.viewCentre = {7500, 7500, 7500};
    computeWorkCentre(state.work, design);
    if (hooks.scene.updateAllCorners)
        hooks.scene.updateAllCorners();
    computeWorkBox(state.work, design);

    WorkTables& work = state.work;
    // A work saved after a resize holds the repeat copies its rules made; they
    // stay out of the base count so the next resize makes them afresh.
    const int32_t saved =
        request.readOnly && !request.rulesFile
            ? 0
            : readSavedOpenedPartCount(
                  request.rulesFile
                      ? *request.rulesFile
                      : ruleFilePath(state.shell.settings.systemDataPath, work.workFileName));
    work.openedPartCount = saved > 0 && saved < work.partCount ? saved : work.partCount;
    if (state.materials.materialCount() == 0) {
        const ShellState& shell = state.shell;
        if (request.readOnly)
            readMaterialMaster(state.materials, shell.settings.materialDataPath,
                               shell.programFolder, shell.language);
        else
            loadMaterialMaster(state.materials, shell.settings.materialDataPath,
                               shell.programFolder, shell.language, state.dialogs);
    }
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
    computeWorkBox(state.work, design);
    design.centreOnCurrentPart = partOnly;
    for (std::size_t d = 0; d < 3; ++d) {
        const float low = d == 0 ? design.boxMin.x : d == 1 ? design.boxMin.y : design.boxMin.z;
        const float high = d == 0 ? design.boxMax.x : d == 1 ? design.boxMax.y : design.boxMax.z;
        work.workSize[d] = work.partCount > 0 ? snapToGrid(high - low) : 0;
    }
    showOpenedSize(state.work, design, hooks.scene);
    if (hooks.refreshAllParts)
        hooks.refreshAllParts();
    applySizeLimits(state.work, design);
    return result;
}

OpenWorkResult openChosenWork(ApplicationState& state, const OpenWorkRequest& request,
                              const OpenWorkHooks& hooks) {
    state.work.workName.clear();
    state.work.partCount = 0;
    state.work.currentPart = 0;
    // Choosing a work in the browser names it the title, which the parts
    // tree's root takes while the file is read.
    state.work.workTitle = request.fileName;
    OpenWorkResult result = openWork(state, request, hooks);
    if (!result.ok())
        result.message = openFailedMessage(state.shell.language, result.error);
    // The rules' slot 0 holds the work's own limits; they have the last word.
    applySizeLimits(state.work, state.design, true);
    return result;
}

std::string openFailedMessage(const LanguageTable& language, const std::string& error) {
    return text(language, {"作品を開けませんでした。\n", "The work could not be opened.\n"}) +
           error;
}

OpenWorkHooks makeOpenWorkHooks(WorkScene& scene) {
    OpenWorkHooks hooks;
    hooks.reading.restartEngine = [&scene] {
        scene.startEngine();
        scene.setSceneBuilt(true);
    };
    hooks.reading.recomputeCorners = [&scene] {
        scene.updateAllCorners();
        const WorkSceneTables& tables = scene.tables();
        computeWorkBox(tables.work, tables.design);
        const DesignState& design = tables.design;
        tables.work.workSize = {snapToGrid(design.boxMax.x - design.boxMin.x),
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
