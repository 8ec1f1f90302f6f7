// The 3D scene of a 999-part work through the scene builder: the quick
// rebuild of every part mesh after a size change, and drawing the built
// scene at 1280 x 800 solid, as wireframe and see-through. The work is an
// open lattice of 45 x 45 lumber on the edges of a 300-mm grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "application/application_state.h"
#include "design/scene_builder.h"
#include "platform/scripted_dialogs.h"
#include "shell/palette.h"

namespace {

using namespace hozokko;

// A quarter turn in radians, close to pi / 2. It turns bars onto the x axis (about Z) and the z
// axis (about X).
constexpr float quarter = 1.5707964f;

struct LatticeScene {
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    std::unique_ptr<WorkScene> scene;

    LatticeScene() {
        state.shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
        buildDefaultPalette(state.shell.palette);
        MaterialRecord lumber;
        lumber.name = "45x45";
        lumber.width = lumber.thickness = 45;
        lumber.colour = woodColour;
        lumber.groupType = "1";
        state.materials.workMaterials = {lumber};
        WorkTables& work = state.work;
        // i, j and k run over 7, 8 and 7 grid points. On each axis pass, the index along that axis
        // stops one short of its count, so each bar joins a point to its next neighbour. The full
        // grid would give 336 + 343 + 336 = 1015 bars; the capacity check stops the count at
        // WorkTables::capacity.
        const int points[3] = {7, 8, 7};
        for (int axis = 0; axis < 3; ++axis)
            for (int i = 0; i < points[0]; ++i)
                for (int j = 0; j < points[1]; ++j)
                    for (int k = 0; k < points[2]; ++k) {
                        const int at[3] = {i, j, k};
                        if (at[axis] + 1 >= points[axis] || work.partCount >= WorkTables::capacity)
                            continue;
                        // partCount is incremented first, so parts fill from index 1 and each
                        // part's number equals its index.
                        PartRecord& part = work.parts[static_cast<std::size_t>(++work.partCount)];
                        part.number = static_cast<int16_t>(work.partCount);
                        part.length = 300;
                        part.textured = true;
                        part.kind = axis == 2 ? 3 : 2;
                        // Bars along x turn a quarter about Z, bars along z turn a quarter about
                        // X, and bars along y keep no rotation.
                        part.rotZ = axis == 0 ? quarter : 0;
                        part.rotX = axis == 2 ? quarter : 0;
                        // Grid points are 300 mm apart from (6600, 6450, 6600). The end moves 300
                        // mm along the bar's own axis only, so every bar spans one grid edge and
                        // matches its length of 300.
                        part.startX = 6600 + 300.0f * static_cast<float>(i);
                        part.startY = 6450 + 300.0f * static_cast<float>(j);
                        part.startZ = 6600 + 300.0f * static_cast<float>(k);
                        part.endX = part.startX + (axis == 0 ? 300.0f : 0.0f);
                        part.endY = part.startY + (axis == 1 ? 300.0f : 0.0f);
                        part.endZ = part.startZ + (axis == 2 ? 300.0f : 0.0f);
                    }
        // The engine is started and marked built before the size option and rotations are set. One
        // tick under a 0.4 rotation about (1, 1, 0) turns the view; the rotation is then reset to
        // angle 0 about y.
        scene = std::make_unique<WorkScene>(state.sceneTables(), 1280, 800);
        scene->startEngine();
        scene->setSceneBuilt(true);
        scene->options.size3d = 6;
        scene->setRotation(1, 1, 0, 0.4f);
        scene->tick(1);
        scene->setRotation(0, 1, 0, 0);
    }
};

// Times rebuildAllAfterResize over the whole lattice. The counter reports how many parts the
// lattice reached before capacity.
void BM_SceneQuickRebuild999(benchmark::State& bench) {
    LatticeScene lattice;
    for (auto _ : bench)
        lattice.scene->rebuildAllAfterResize();
    bench.counters["parts"] = lattice.state.work.partCount;
}
BENCHMARK(BM_SceneQuickRebuild999)->Unit(benchmark::kMillisecond);

void BM_SceneFullBuild999(benchmark::State& bench) {
    LatticeScene lattice;
    // Times buildPartMesh called with 0 on each iteration, on the same built lattice.
    for (auto _ : bench)
        lattice.scene->buildPartMesh(0);
}
BENCHMARK(BM_SceneFullBuild999)->Unit(benchmark::kMillisecond);

void BM_SceneRender999(benchmark::State& bench) {
    LatticeScene lattice;
    // The DenseRange argument selects the mode: 1 turns wireframe on, 2 turns see-through on, 0
    // leaves both off. refreshAllParts applies the mode before the timed Render calls.
    const int64_t mode = bench.range(0);
    lattice.scene->options.wireframe = mode == 1;
    lattice.scene->setSeeThrough(mode == 2);
    lattice.scene->refreshAllParts();
    for (auto _ : bench)
        lattice.scene->engine().Render();
}
BENCHMARK(BM_SceneRender999)
    ->ArgName("solid0_wire1_seethrough2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime(); // drawn on every core

} // namespace
