// Rendering speed of the 3D view with the largest works the program holds
// (render_scenes.h): solid, as wireframe and see-through. Wall time, as the
// renderer draws on every core.
#include <benchmark/benchmark.h>

#include "render_scenes.h"

namespace {

using namespace hozokko::bench;

void render(benchmark::State& state, const std::vector<PartShape>& parts, Look look, int slider) {
    LargeWork work(parts, look, slider);
    for (auto _ : state)
        work.render();
}

// The lattice (1800 x 2100 x 1800 mm) fills the view at slider 4.
void BM_RenderLatticeSolid(benchmark::State& state) {
    render(state, latticeWork(), Look::solid, 4);
}
void BM_RenderLatticeWireframe(benchmark::State& state) {
    render(state, latticeWork(), Look::wireframe, 4);
}
void BM_RenderLatticeSeeThrough(benchmark::State& state) {
    render(state, latticeWork(), Look::seeThrough, 4);
}
// The packed metre at the default slider (10), and three times closer.
void BM_RenderPackedSolid(benchmark::State& state) {
    render(state, packedWork(), Look::solid, 10);
}
void BM_RenderPackedSolidThreeTimesCloser(benchmark::State& state) {
    render(state, packedWork(), Look::solid, 30);
}
void BM_RenderPackedWireframe(benchmark::State& state) {
    render(state, packedWork(), Look::wireframe, 10);
}
void BM_RenderPackedSeeThrough(benchmark::State& state) {
    render(state, packedWork(), Look::seeThrough, 10);
}

BENCHMARK(BM_RenderLatticeSolid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLatticeWireframe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLatticeSeeThrough)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPackedSolid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPackedSolidThreeTimesCloser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPackedWireframe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPackedSeeThrough)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
