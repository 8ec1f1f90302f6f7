// Speed of the printed cut-layout pages of the largest work: every page into
// a PDF file, and one page into the preview image the window shows.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench_works.h"
#include "cutlayout/layout_drawing.h"
#include "cutlayout/layout_pages.h"
#include "cutlayout/ui/layout_printing.h"
#include "platform/qt/surface_export.h"

namespace {

using namespace hozokko;

struct PagedWork {
    PagedWork() {
        ApplicationState& state = *work->state;
        autoPlace(state.work, state.materials, state.layout, work->placement, state.shell.language);
        prepareRows(state.layout, work->placement);
        settings.drawing = defaultDrawingSettings(state.shell);
        settings.printWidth = openingPrintWidth(state.layout);
        settings.workTitle = "mixed.dtz";
    }
    std::unique_ptr<bench::BenchWork> work = bench::mixedWork();
    PrintPageSettings settings;
};

void BM_PrintAllPagesToPdf(benchmark::State& bench) {
    PaintingSession session;
    PagedWork paged;
    ApplicationState& state = *paged.work->state;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "hozokko_pages_bench.pdf";
    int pages = 0;
    for (auto _ : bench) {
        writePdf(file, {}, [&](Surface& surface, int page) {
            pages = renderPage(surface, state.layout, state.materials, state.shell, paged.settings,
                               page, true);
            return page < pages;
        });
    }
    std::filesystem::remove(file);
    bench.counters["pages"] = pages;
    bench.counters["pieces"] = state.layout.layoutCount;
}
BENCHMARK(BM_PrintAllPagesToPdf)->Unit(benchmark::kMillisecond);

// The page the preview shows first, at the size of a maximised window.
void BM_PreviewPageImage(benchmark::State& bench) {
    PaintingSession session;
    PagedWork paged;
    int pages = 0;
    for (auto _ : bench) {
        const QImage image =
            renderPreviewImage(QSize(1400, 990), *paged.work->state, paged.settings, 1, pages);
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewPageImage)->Unit(benchmark::kMillisecond);

} // namespace
