// Speed of the automatic cut layout: the largest works the program opens,
// laid out from scratch as the "自動配置" command does.
#include <benchmark/benchmark.h>

#include "bench_works.h"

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

} // namespace
