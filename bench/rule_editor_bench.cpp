// The rule editor on the largest work: filling both grids when it opens, an
// Enter that writes the column of every part, and saving rules and limits
// into the parts and the rule file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_works.h"
#include "rules/rule_editor.h"

namespace {

using namespace hozokko;

namespace fs = std::filesystem;

// Returns the mixed work with openedPartCount raised to partCount and a work file name set. Each
// benchmark below starts from this work.
std::unique_ptr<bench::BenchWork> listedWork() {
    auto work = bench::mixedWork();
    work->state->work.openedPartCount = work->state->work.partCount;
    work->state->work.workFileName = "bench.dtz";
    return work;
}

void BM_RuleEditorOpens(benchmark::State& bench) {
    const auto work = listedWork();
    for (auto _ : bench) {
        // A new editor is built on every iteration, so the time measured is the construction,
        // which fills the grids. Reading the row count of repeatGrid keeps the result from being
        // optimised away.
        RuleEditor editor(work->state->work, work->state->materials, work->state->shell.language);
        benchmark::DoNotOptimize(editor.grid(repeatGrid).rows());
    }
    bench.counters["parts"] = work->state->work.partCount;
}
BENCHMARK(BM_RuleEditorOpens)->Unit(benchmark::kMillisecond);

void BM_RuleEditorEnterOnEverySelectedPart(benchmark::State& bench) {
    const auto work = listedWork();
    // Parts are indexed from 1 to partCount. Each one gets selected = -1 before the editor is
    // built, so the Enter below reaches every part.
    for (int i = 1; i <= work->state->work.partCount; ++i)
        work->state->work.parts[static_cast<std::size_t>(i)].selected = -1;
    RuleEditor editor(work->state->work, work->state->materials, work->state->shell.language);
    for (auto _ : bench) {
        // The editor is built once. Each iteration puts the cursor on row 1 in the first column
        // after the fixed ones, types "50" and presses Enter.
        editor.setCurrentCell(1, fixedColumnCount);
        editor.editText("50");
        editor.pressKey(RuleEditorKey::enter);
    }
}
BENCHMARK(BM_RuleEditorEnterOnEverySelectedPart)->Unit(benchmark::kMicrosecond);

void BM_RuleEditorSaves(benchmark::State& bench) {
    const auto work = listedWork();
    const fs::path folder = fs::temp_directory_path() / "hozokko-rule-editor-bench";
    RuleEditor editor(work->state->work, work->state->materials, work->state->shell.language);
    // A maximum for ruleW makes each save write a limit as well as the rules. The temporary folder
    // it saves into is removed after the runs.
    editor.maximum[ruleW] = "1200";
    for (auto _ : bench)
        benchmark::DoNotOptimize(editor.save(work->state->work, folder.string()).saved());
    fs::remove_all(folder);
}
BENCHMARK(BM_RuleEditorSaves)->Unit(benchmark::kMillisecond);

} // namespace
