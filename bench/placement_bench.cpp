// Speed of the automatic cut layout and of the optimizing one: the largest
// works the program opens, laid out from scratch as the "自動配置" and
// "最適化配置" commands do.
#include <benchmark/benchmark.h>

#include "bench_works.h"
#include "cutlayout/optimize_placement.h"

namespace {

using hozokko::bench::BenchWork;
using hozokko::bench::mixedWork;
using hozokko::bench::smallPanels;

void runAutoPlace(benchmark::State& state, BenchWork& work) {
    for (auto _ : state) {
        hozokko::autoPlace(work.state->work, work.state->materials, work.state->layout,
                           work.placement, work.state->shell.language);
        benchmark::DoNotOptimize(work.state->layout.stockCount);
    }
    state.counters["parts"] = work.state->layout.layoutCount;
    state.counters["stocks"] = work.state->layout.stockCount;
}

void BM_AutoPlace999PartsSixMaterials(benchmark::State& state) {
    const auto work = mixedWork();
    runAutoPlace(state, *work);
}
BENCHMARK(BM_AutoPlace999PartsSixMaterials)->Unit(benchmark::kMillisecond);

void BM_AutoPlace900SmallPanels(benchmark::State& state) {
    const auto work = smallPanels();
    runAutoPlace(state, *work);
}
BENCHMARK(BM_AutoPlace900SmallPanels)->Unit(benchmark::kMillisecond);

// The optimizing placement within a time limit it never reaches: the time
// its own budget takes.
void runOptimize(benchmark::State& state, BenchWork& work) {
    hozokko::OptimizeOptions options;
    options.timeLimit = 600;
    hozokko::OptimizeSummary summary;
    for (auto _ : state)
        summary =
            hozokko::optimizePlacement(work.state->work, work.state->materials, work.state->layout,
                                       work.placement, work.state->shell.language, options);
    state.counters["parts"] = work.state->layout.layoutCount;
    state.counters["stocks"] = work.state->layout.stockCount;
    state.counters["timed_out"] = summary.timedOut ? 1 : 0;
}

void BM_Optimize999PartsSixMaterials(benchmark::State& state) {
    const auto work = mixedWork();
    runOptimize(state, *work);
}
BENCHMARK(BM_Optimize999PartsSixMaterials)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Optimize900SmallPanels(benchmark::State& state) {
    const auto work = smallPanels();
    runOptimize(state, *work);
}
BENCHMARK(BM_Optimize900SmallPanels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
