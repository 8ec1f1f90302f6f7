// Speed of one drag step in the cut-layout window: the mouse move with its
// overlap test, clamp and snap (the session), and what the canvas repaints
// for it (the kept picture inside the changed area, and the ghost, guides
// and markers over it), on the largest layout (900 pieces) and on the
// largest sample. For comparison, the same step drawing the whole layout
// again, as a window without a kept picture would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <QImage>
#include <QPainter>

#include "application/open_work.h"
#include "bench_works.h"
#include "cutlayout/layout_session.h"
#include "cutlayout/ui/layout_picture.h"
#include "design/scene_builder.h"
#include "platform/qt/surface_export.h"

namespace {

using namespace hozokko;

namespace fs = std::filesystem;

// The canvas of a cut-layout window on a 1920 x 1080 screen.
constexpr int canvasWidth = 1800;
constexpr int canvasHeight = 900;
constexpr double pixelsPerInch = 96;
constexpr int pathSteps = 40;

struct DragBench {
    std::unique_ptr<bench::BenchWork> work;
    std::unique_ptr<LayoutSession> session;
    LayoutPicture picture;
    QImage canvas{canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied};
    QRect shownOverlay;
    // The pressed piece's middle and how far the path goes.
    SurfacePoint start;
    double reach = 0;

    explicit DragBench(std::unique_ptr<bench::BenchWork> opened) : work(std::move(opened)) {
        ApplicationState& state = *work->state;
        session = std::make_unique<LayoutSession>(LayoutSessionTables{
            state.work, state.materials, state.layout, state.shell, work->dialogs});
        session->load();
        session->setCanvasSize(canvasWidth, canvasHeight, pixelsPerInch);
        session->activate(canvasWidth * twipsPerInch / pixelsPerInch);
        picture.refresh(*session, canvas.size(), pixelsPerInch);
    }

    // Presses the first piece of row 0 at its middle.
    bool press() {
        const LayoutTables& layout = work->state->layout;
        for (int i = 1; i <= layout.layoutCount; ++i) {
            const LayoutPart& piece = layout.layoutParts[static_cast<std::size_t>(i)];
            if (piece.stock != 0)
                continue;
            start = layoutToCanvas(session->view(), piece.x + piece.length / 2,
                                   piece.y + piece.width / 2);
            reach = layout.stockRows[0].length / millimetresPerPixel(session->view()) / 2;
            session->mouseMove(start.x, start.y, {});
            session->mousePress(start.x, start.y, {true, false, false});
            return session->placement().selectedPart == i;
        }
        return false;
    }

    // One mouse move along the row and what the canvas repaints for it.
    void step(int index, bool wholePicture) {
        const double along = reach * (index % pathSteps) / pathSteps;
        session->mouseMove(start.x + along, start.y + (index % 3), {true, false, false});
        QPainter painter(&canvas);
        if (wholePicture) {
            // As a window without a kept picture: everything drawn again.
            picture.redraw(*session, canvas.size(), pixelsPerInch);
            picture.paint(painter, QRect(0, 0, canvasWidth, canvasHeight), *session);
            return;
        }
        const QRect now = LayoutPicture::overlayArea(*session, canvas.size());
        picture.paint(painter, now | shownOverlay, *session);
        shownOverlay = now;
    }
};

void runDrag(benchmark::State& bench, std::unique_ptr<bench::BenchWork> opened, bool wholePicture) {
    PaintingSession painting;
    DragBench drag(std::move(opened));
    if (!drag.press()) {
        bench.SkipWithError("no piece on the first row");
        return;
    }
    int index = 0;
    for (auto _ : bench)
        drag.step(index++, wholePicture);
    bench.counters["pieces"] = drag.work->state->layout.layoutCount;
}

// The sample opened as the main window opens it, with its 3D scene.
std::unique_ptr<bench::BenchWork> largestSample() {
    auto work = std::make_unique<bench::BenchWork>();
    work->state->shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
    WorkScene scene(work->state->sceneTables(), 640, 480);
    OpenWorkRequest request;
    request.folder = (fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples").string();
    request.fileName = "GD_planter.dtz";
    request.rulesFile = request.folder + "/def/GD_planter.dtz._";
    if (!openChosenWork(*work->state, request, makeOpenWorkHooks(scene)).ok())
        return nullptr;
    scene.quitEngine();
    return work;
}

void BM_DragStepLargestLayout(benchmark::State& bench) {
    runDrag(bench, bench::mixedWork(), false);
}
BENCHMARK(BM_DragStepLargestLayout)->Unit(benchmark::kMillisecond);

void BM_DragStepLargestSample(benchmark::State& bench) {
    auto work = largestSample();
    if (!work) {
        bench.SkipWithError("the sample cannot be opened");
        return;
    }
    runDrag(bench, std::move(work), false);
}
BENCHMARK(BM_DragStepLargestSample)->Unit(benchmark::kMillisecond);

void BM_DragStepLargestLayoutDrawingEverything(benchmark::State& bench) {
    runDrag(bench, bench::mixedWork(), true);
}
BENCHMARK(BM_DragStepLargestLayoutDrawingEverything)->Unit(benchmark::kMillisecond);

} // namespace
