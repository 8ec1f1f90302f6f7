// Choosing the zoom that shows the whole work, as "全体表示" and the F key
// do: the box of a 999-part work, turned, searched over the slider's widest
// range (x3: 3 to 180) in a 1280 x 800 view.
#include <benchmark/benchmark.h>

#include <memory>

#include "application/application_state.h"
#include "design/scene_builder.h"
#include "design/view_fit.h"
#include "platform/scripted_dialogs.h"

namespace {

using namespace hozokko;

void BM_FitWorkInView999(benchmark::State& bench) {
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    state.shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
    MaterialRecord lumber;
    lumber.width = lumber.thickness = 45;
    lumber.groupType = "1";
    state.materials.workMaterials = {lumber};
    WorkTables& work = state.work;
    // Posts on a 30 x 33 grid, 900 mm tall, 900 wide and 825 deep.
    while (work.partCount < WorkTables::capacity) {
        const int index = ++work.partCount;
        PartRecord& part = work.parts[static_cast<std::size_t>(index)];
        part.number = static_cast<int16_t>(index);
        part.length = 900;
        part.textured = true;
        part.startX = part.endX = 7050 + 30.0f * static_cast<float>(index % 30);
        part.startY = 7050;
        part.endY = 7950;
        part.startZ = part.endZ = 7100 + 25.0f * static_cast<float>(index / 30);
    }
    WorkScene scene(state.sceneTables(), 1280, 800);
    scene.startEngine();
    scene.setSceneBuilt(true);
    scene.updateAllCorners();
    scene.refreshAllParts();
    scene.setRotation(1, 1, 0, 0.4f);
    scene.tick(1);
    int32_t value = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(value = fitWorkInView(scene, 3, 180).value_or(0));
    bench.counters["parts"] = work.partCount;
    bench.counters["size3d"] = value;
}
BENCHMARK(BM_FitWorkInView999)->Unit(benchmark::kMicrosecond);

} // namespace
