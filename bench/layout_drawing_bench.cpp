// Speed of drawing the cut layout of the largest work: onto an image through
// QPainter (what the window, PNG and print use) and onto the recording
// surface (the drawing pass alone).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_works.h"
#include "cutlayout/layout_drawing.h"
#include "cutlayout/layout_export.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/surface_export.h"
#include "platform/recording_surface.h"

namespace {

using namespace hozokko;

constexpr int imageWidth = 1920;
constexpr int imageHeight = 1080;
constexpr double pixelsPerInch = 96;

std::unique_ptr<bench::BenchWork> placedWork() {
    auto work = bench::mixedWork();
    autoPlace(work->state->work, work->state->materials, work->state->layout, work->placement,
              work->state->shell.language);
    return work;
}

void drawOnto(Surface& surface, bench::BenchWork& work, const LayoutDrawingSettings& settings) {
    ApplicationState& state = *work.state;
    surface.setScale(wholeLayoutScale(state.layout, work.placement));
    drawLayout(surface, state.layout, work.placement, state.materials, state.shell, settings);
}

void BM_DrawLayoutToImage(benchmark::State& bench) {
    PaintingSession session;
    const auto work = placedWork();
    const LayoutDrawingSettings settings = defaultDrawingSettings(work->state->shell);
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        QPainter painter(&image);
        PainterSurface surface(painter,
                               DeviceSize::fromPixels(imageWidth, imageHeight, pixelsPerInch));
        drawOnto(surface, *work, settings);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["pieces"] = work->state->layout.layoutCount;
}
BENCHMARK(BM_DrawLayoutToImage)->Unit(benchmark::kMillisecond);

void BM_DrawLayoutRecorded(benchmark::State& bench) {
    const auto work = placedWork();
    const LayoutDrawingSettings settings = defaultDrawingSettings(work->state->shell);
    for (auto _ : bench) {
        RecordingSurface surface(DeviceSize::fromPixels(imageWidth, imageHeight, pixelsPerInch));
        drawOnto(surface, *work, settings);
        benchmark::DoNotOptimize(surface);
    }
}
BENCHMARK(BM_DrawLayoutRecorded)->Unit(benchmark::kMillisecond);

} // namespace
