// One width step as the "+" button makes it, from the change to the rebuilt
// meshes: rules from the base copy, repeats, corners, re-centring and the
// quick rebuild. On the largest shipped sample and on a synthetic 999-part
// work whose slats repeat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "application/application_state.h"
#include "application/open_work.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/palette.h"

namespace {

using namespace hozokko;

namespace fs = std::filesystem;

constexpr float quarter = 1.5707964f;

struct OpenedWork {
    ScriptedDialogs dialogs;
    std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>(dialogs);
    std::unique_ptr<WorkScene> scene;
    SceneHooks hooks;
    fs::path dataFolder = fs::temp_directory_path() / "hozokko-resize-bench";

    OpenedWork() {
        selectJapanese(state->shell.language);
        state->shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
        state->shell.settings.systemDataPath = dataFolder.string();
        state->shell.settings.materialDataPath = dataFolder.string();
        buildDefaultPalette(state->shell.palette);
        scene = std::make_unique<WorkScene>(state->sceneTables(), 1280, 800);
        hooks = makeSceneHooks(*scene);
    }
    ~OpenedWork() { fs::remove_all(dataFolder); }

    // Width steps back and forth by one millimetre, as a held "+" and "-" do.
    void step(benchmark::State& bench) {
        int sign = +1;
        for (auto _ : bench) {
            stepClick(state->work, state->design, ruleW, sign, hooks);
            sign = -sign;
        }
        bench.counters["parts"] = state->work.partCount;
    }
};

void BM_WidthStepLargestSample(benchmark::State& bench) {
    OpenedWork work;
    OpenWorkRequest request;
    request.folder = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";
    request.fileName = "GD_planter.dtz";
    request.rulesFile = request.folder + "/def/GD_planter.dtz._";
    const OpenWorkResult result = openWork(*work.state, request, makeOpenWorkHooks(*work.scene));
    if (!result.ok()) {
        bench.SkipWithError(result.error.c_str());
        return;
    }
    work.step(bench);
}
BENCHMARK(BM_WidthStepLargestSample)->Unit(benchmark::kMillisecond);

// The same step as the window shows it: the scene drawn again at the size
// of the main window's 3D view.
void BM_WidthStepLargestSampleWithRedraw(benchmark::State& bench) {
    OpenedWork work;
    OpenWorkRequest request;
    request.folder = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";
    request.fileName = "GD_planter.dtz";
    request.rulesFile = request.folder + "/def/GD_planter.dtz._";
    if (const OpenWorkResult result =
            openWork(*work.state, request, makeOpenWorkHooks(*work.scene));
        !result.ok()) {
        bench.SkipWithError(result.error.c_str());
        return;
    }
    int sign = +1;
    for (auto _ : bench) {
        stepClick(work.state->work, work.state->design, ruleW, sign, work.hooks);
        work.scene->render();
        sign = -sign;
    }
}
BENCHMARK(BM_WidthStepLargestSampleWithRedraw)->Unit(benchmark::kMillisecond);

// 333 slats of 1x4 between two rails, each slat repeating across the width;
// with its rails and copies the work fills the 999-part table.
void BM_WidthStep999PartsWithRepeats(benchmark::State& bench) {
    OpenedWork opened;
    ApplicationState& state = *opened.state;
    MaterialRecord lumber;
    lumber.name = "1x4";
    lumber.width = 89;
    lumber.thickness = 19;
    lumber.length = 1820;
    lumber.colour = woodColour;
    lumber.groupType = "1";
    state.materials.workMaterials = {lumber};
    WorkTables& work = state.work;
    const auto addPart = [&](float x, float y, float z, float length) {
        PartRecord& part = work.parts[static_cast<std::size_t>(++work.partCount)];
        part.number = static_cast<int16_t>(work.partCount);
        part.length = length;
        part.textured = true;
        part.kind = 2;
        part.rotZ = quarter;
        part.startX = x, part.startY = y, part.startZ = z;
        part.endX = x + length, part.endY = y, part.endZ = z;
        return work.partCount;
    };
    for (int row = 0; row < 166; ++row) {
        const float y = 7000 + 6.0f * static_cast<float>(row);
        const int first = addPart(7000, y, 7000, 300);
        const int last = addPart(8900, y, 7000, 300);
        work.parts[static_cast<std::size_t>(first)].rules[ruleW] =
            ResizeRule{.RptNo = static_cast<float>(last), .RptX = 300, .RptIntrval = 100};
        work.parts[static_cast<std::size_t>(last)].rules[ruleW].Xmove = 100;
    }
    work.openedPartCount = work.partCount;
    std::copy(work.parts.begin(), work.parts.end(), work.baseParts.begin());
    opened.scene->startEngine();
    opened.scene->setSceneBuilt(true);
    state.design.openedSizeText = {"2200", "1000", "100"};
    state.design.newSizeText = {"2200", "1000", "100"};
    state.design.sizeControls[ruleW].value = 22000;
    stepClick(state.work, state.design, ruleW, +1, opened.hooks);
    opened.step(bench);
}
BENCHMARK(BM_WidthStep999PartsWithRepeats)->Unit(benchmark::kMillisecond);

} // namespace
