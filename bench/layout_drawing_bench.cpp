// Speed of drawing the cut layout of the largest work: the whole layout onto
// one image through QPainter (what the PNG export draws), the part a
// window's canvas shows (what the window draws when the layout or the view
// changes), and onto the recording surface (the drawing pass alone).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_works.h"
#include "cutlayout/layout_drawing.h"
#include "cutlayout/layout_export.h"
#include "cutlayout/layout_session.h"
#include "cutlayout/ui/layout_picture.h"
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

// The canvas of a cut-layout window on a 1920 x 1080 screen, at the zoom the
// window opens with, scrolled to the top.
void BM_DrawLayoutWindowView(benchmark::State& bench) {
    constexpr int canvasWidth = 1800;
    constexpr int canvasHeight = 900;
    PaintingSession painting;
    const auto work = bench::mixedWork();
    ApplicationState& state = *work->state;
    LayoutSession session(
        LayoutSessionTables{state.work, state.materials, state.layout, state.shell, work->dialogs});
    session.load();
    session.setCanvasSize(canvasWidth, canvasHeight, pixelsPerInch);
    session.activate(canvasWidth * twipsPerInch / pixelsPerInch);
    LayoutPicture picture;
    for (auto _ : bench)
        picture.redraw(session, QSize(canvasWidth, canvasHeight), pixelsPerInch);
    bench.counters["pieces"] = state.layout.layoutCount;
}
BENCHMARK(BM_DrawLayoutWindowView)->Unit(benchmark::kMillisecond);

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
