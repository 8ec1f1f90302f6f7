// Both placements over the shared cut lists: stocks used against the lower
// bound and the best known result, time per list, and an independent check
// of every optimized layout (each part once, inside its stock, the kerf
// between pieces, boards cuttable in three stages). The last row sums it up.
//
// Run: hozokko_bench --benchmark_filter=PlacementLists
// Environment: HOZOKKO_BENCH_DATA (the lists' folder), HOZOKKO_BENCH_TIME_LIMIT
// (seconds per list for the optimizing placement, default 1 as in the program).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "bench_lists.h"
#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_check.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/optimize_placement.h"
#include "cutlayout/pack_left.h"

namespace {

using hozokko::bench::CutList;

// One list's outcome: stocks used by the layout as first shown (current) and after the optimizing
// placement (optimized), the list's own reference counts copied in, and whether the optimized
// layout passed every check (sound).
struct ListResult {
    bool boards = false;
    int current = 0;
    int optimized = 0;
    int lowerBound = 0;
    int bestKnown1s = 0;
    int bestKnown10s = 0;
    bool sound = false;
    bool timedOut = false;
    int currentNotGuillotine = 0;
    int currentBeyondThreeStages = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

// Function-local static map keyed by list name: each runList writes its entry and sums reads them
// all, so a repeated name keeps only the last result, and a filter that skips the lists leaves
// sums totalling an empty map as zeros.
std::map<std::string, ListResult>& results() {
    static std::map<std::string, ListResult> all;
    return all;
}

// CPU time of the calling thread only, so time spent on any other thread is not counted in cpu_ms.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// std::atof yields 0 for text it cannot parse, so a malformed setting gives a limit of 0 seconds
// rather than the default of 1.
double timeLimit() {
    const char* limit = std::getenv("HOZOKKO_BENCH_TIME_LIMIT");
    return limit != nullptr ? std::atof(limit) : 1.0;
}

// Counts distinct stocks holding at least one laid part; parts are read from index 1 to
// layoutCount, and those at notLaidY or with a stock outside 0..stockCount-1 are ignored. Example:
// laid parts on stocks 0, 0 and 2 with stockCount 4 give 2.
int stocksInUse(const hozokko::LayoutTables& layout) {
    std::vector<bool> used(static_cast<std::size_t>(layout.stockCount), false);
    for (int i = 1; i <= layout.layoutCount; ++i) {
        const hozokko::LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        if (part.y != hozokko::notLaidY && part.stock >= 0 && part.stock < layout.stockCount)
            used[static_cast<std::size_t>(part.stock)] = true;
    }
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

// The layout as the cut-layout window first shows a work: the automatic
// placement, then the work sync and every stock packed to the left.
void currentPlacement(hozokko::bench::BenchWork& work) {
    auto& state = *work.state;
    hozokko::autoPlace(state.work, state.materials, state.layout, work.placement,
                       state.shell.language);
    hozokko::syncLayoutWithWork(state.work, state.materials, state.layout, work.placement);
    // Stocks are packed from 0 up to highestStock, but never beyond lastSlot.
    for (int16_t s = 0; s <= state.layout.highestStock && s <= hozokko::LayoutTables::lastSlot; ++s)
        hozokko::packLeft(state.layout, state.materials, work.placement, s, 0);
}

// The work is rebuilt on each iteration, so the optimizing placement always starts from the
// current layout, never from an earlier optimized one.
void runList(benchmark::State& state, const CutList& list) {
    ListResult result;
    result.boards = list.boards;
    result.lowerBound = list.lowerBound;
    result.bestKnown1s = list.bestKnown1s;
    result.bestKnown10s = list.bestKnown10s;
    for (auto _ : state) {
        const auto work = hozokko::bench::listWork(list);
        auto& tables = *work->state;
        currentPlacement(*work);
        result.current = stocksInUse(tables.layout);
        // Only the guillotine and three-stage counts of this check are kept, and they are reported
        // for board lists only.
        const hozokko::LayoutCheck current = hozokko::checkLayout(
            tables.work, tables.layout, tables.materials, work->placement.kerf, false);
        result.currentNotGuillotine = current.notGuillotine;
        result.currentBeyondThreeStages = current.beyondThreeStages;

        hozokko::OptimizeOptions options;
        options.timeLimit = timeLimit();
        // Both clocks bracket only optimizePlacement, so work setup, the current placement and the
        // checks are left out of the timings.
        const double cpuStart = threadSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const hozokko::OptimizeSummary summary =
            hozokko::optimizePlacement(tables.work, tables.materials, tables.layout,
                                       work->placement, tables.shell.language, options);
        result.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        result.cpuSeconds = threadSeconds() - cpuStart;
        // With UseManualTime this wall time becomes the benchmark's reported time for the list.
        state.SetIterationTime(result.wallSeconds);
        result.timedOut = summary.timedOut;
        result.optimized = stocksInUse(tables.layout);

        const hozokko::LayoutCheck check = hozokko::checkLayout(
            tables.work, tables.layout, tables.materials, work->placement.kerf, true);
        // The cut sequence must find every board stock cuttable as well.
        bool cutsFound = true;
        // The loop runs only for board lists, so for one-dimensional lists cutsFound stays true;
        // stockCuts is called for every stock even after one has failed.
        for (int16_t s = 0; list.boards && s < tables.layout.stockCount; ++s) {
            const auto cuts = hozokko::stockCuts(tables.layout, s, work->placement.kerf);
            cutsFound = cutsFound && cuts && hozokko::withinThreeStages(*cuts);
        }
        result.sound = check.sound() && cutsFound;
        // If the layout check lists no fault, the failure can only have come from the cut
        // sequence, hence the fallback message.
        if (!result.sound)
            state.SkipWithError(check.faults.empty() ? "cut sequence not found"
                                                     : check.faults.front().c_str());
    }
    state.counters["current"] = result.current;
    state.counters["optimized"] = result.optimized;
    state.counters["bound"] = result.lowerBound;
    state.counters["best1s"] = result.bestKnown1s;
    state.counters["best10s"] = result.bestKnown10s;
    state.counters["cpu_ms"] = result.cpuSeconds * 1000;
    state.counters["sound"] = result.sound ? 1 : 0;
    state.counters["timed_out"] = result.timedOut ? 1 : 0;
    if (list.boards) {
        state.counters["cur_not_guillotine"] = result.currentNotGuillotine;
        state.counters["cur_beyond_3_stages"] = result.currentBeyondThreeStages;
    }
    // Stored after the loop, so a list that failed still reaches the sums with sound set to false.
    results()[list.name] = result;
}

// The timed loop does nothing; the totals are built once afterwards, separately for board (2d_)
// and other (1d_) lists. worse counts the lists where the optimized layout used more stocks than
// the current one, and slowest is the largest single wall time, not a sum. Example: current 5 and
// 3 with optimized 4 and 4 give 2d_current 8, 2d_optimized 8 and 2d_worse_than_current 1.
void sums(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(results().size());
    for (const bool boards : {true, false}) {
        const std::string kind = boards ? "2d_" : "1d_";
        double current = 0, optimized = 0, bound = 0, best1 = 0, best10 = 0, unsound = 0, worse = 0,
               cpu = 0, slowest = 0, timedOut = 0;
        for (const auto& [name, r] : results()) {
            if (r.boards != boards)
                continue;
            current += r.current;
            optimized += r.optimized;
            bound += r.lowerBound;
            best1 += r.bestKnown1s;
            best10 += r.bestKnown10s;
            unsound += r.sound ? 0 : 1;
            worse += r.optimized > r.current ? 1 : 0;
            cpu += r.cpuSeconds * 1000;
            slowest = std::max(slowest, r.wallSeconds * 1000);
            timedOut += r.timedOut ? 1 : 0;
        }
        state.counters[kind + "current"] = current;
        state.counters[kind + "optimized"] = optimized;
        state.counters[kind + "bound"] = bound;
        state.counters[kind + "best1s"] = best1;
        state.counters[kind + "best10s"] = best10;
        state.counters[kind + "unsound"] = unsound;
        state.counters[kind + "worse_than_current"] = worse;
        state.counters[kind + "timed_out"] = timedOut;
        state.counters[kind + "cpu_ms"] = cpu;
        state.counters[kind + "slowest_ms"] = slowest;
    }
}

// Registered before main runs, one benchmark per list, the sums last.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation; each lambda holds its own copy of the list, so it stays
    // valid after the loop ends.
    for (const CutList& list : hozokko::bench::cutLists())
        benchmark::RegisterBenchmark(("PlacementLists/" + list.name).c_str(),
                                     [list](benchmark::State& state) { runList(state, list); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    // Registered after every list so that it runs last and sees all of their results.
    benchmark::RegisterBenchmark("PlacementLists/sums", sums)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
