// Speed of one redraw of the dimension drawing's three views for the largest
// work: 999 parts and a full table of 1000 dimension lines, drawn into
// view boxes of a large window through QPainter, as the window redraws on
// every zoom step, pan and placed line.
#include <benchmark/benchmark.h>

#include <random>

#include <QImage>
#include <QPainter>

#include "drawings/drawing_views.h"
#include "drawings/view_drawing.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/surface_export.h"
#include "work/dimension_line.h"
#include "work/part_record.h"
#include "work/work_geometry.h"

namespace {

using namespace hozokko;

// The view box is in pixels, and the image has that same size.
constexpr int boxWidth = 700;
constexpr int boxHeight = 460;
constexpr double pixelsPerInch = 96;

// Boards 600 x 89 x 19 along X, stacked in a 1200 mm cube about 7500.
void fillWork(WorkTables& work, DimensionTables& dimensions) {
    // The seed is fixed, and coordinate() returns 6900 to 8099, so everything lands in a 1200-wide
    // cube.
    std::mt19937 random(2024);
    const auto coordinate = [&] { return 6900.0f + static_cast<float>(random() % 1200); };
    // Every slot from 1 to capacity is filled, matching the 1-based part tables, and slot 0 is
    // left alone.
    for (int i = 1; i <= WorkTables::capacity; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        const float x0 = coordinate(), y0 = coordinate(), z0 = coordinate();
        // Each box extends 600 in x, 19 in y and 89 in z from its random corner.
        const float x1 = x0 + 600, y1 = y0 + 19, z1 = z0 + 89;
        // The first eight entries are the box's eight corners, and the last two repeat (x0, y0,
        // z0) and (x1, y0, z0).
        part.corners = {{{x1, y1, z1},
                         {x0, y1, z1},
                         {x1, y1, z0},
                         {x0, y1, z0},
                         {x1, y0, z0},
                         {x0, y0, z0},
                         {x1, y0, z1},
                         {x0, y0, z1},
                         {x0, y0, z0},
                         {x1, y0, z0}}};
    }
    work.partCount = WorkTables::capacity;
    for (int k = 1; k <= DimensionTables::capacity; ++k) {
        DimensionLine& line = dimensions.dimensionLines[static_cast<std::size_t>(k)];
        const float x = coordinate(), y = coordinate();
        // The first field cycles 1 to 3: k = 1 gives 2, k = 2 gives 3, k = 3 gives 1. Each line
        // spans 600 in x, the same value it carries.
        line = {static_cast<int16_t>(1 + k % 3),
                x,
                y - 40,
                x + 600,
                y - 40,
                x,
                y,
                x + 600,
                y,
                600,
                x + 250,
                y - 60,
                "R",
                12};
    }
    dimensions.dimensionCount = DimensionTables::capacity;
}

void BM_RedrawThreeViews(benchmark::State& bench) {
    PaintingSession session;
    WorkTables work;
    DimensionTables dimensions;
    fillWork(work, dimensions);
    QImage image(boxWidth, boxHeight, QImage::Format_RGB32);
    // The box is the pixel size times 15, which at 96 pixels per inch makes 1440 units per inch.
    const BoxSize box{boxWidth * 15.0, boxHeight * 15.0};
    const ViewStyle style{"ＭＳ Ｐゴシック", 1};
    // Kept outside the timed loop, so each view's drawn record is reused from one redraw to the
    // next.
    std::array<DrawnView, drawingViewCount> drawn;
    for (auto _ : bench) {
        // The windows are recomputed in every iteration, so fitting the three views is part of the
        // measured time.
        const auto windows = viewWindows(cornerBox(work), 50, {}, box, box);
        for (int view = 1; view <= drawingViewCount; ++view) {
            // The one image is cleared for each view, so only the last view's pixels survive into
            // DoNotOptimize.
            image.fill(Qt::white);
            // The painter ends when the loop body closes, before the next fill touches the image.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            PainterSurface surface(painter,
                                   DeviceSize::fromPixels(boxWidth, boxHeight, pixelsPerInch));
            const ViewWindow& window = windows[static_cast<std::size_t>(view - 1)];
            surface.setScale({window.left, window.top, window.width, window.height});
            drawView(surface, view, work, dimensions, {1, false}, style,
                     drawn[static_cast<std::size_t>(view - 1)]);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    bench.counters["parts"] = work.partCount;
    bench.counters["lines"] = dimensions.dimensionCount;
}
BENCHMARK(BM_RedrawThreeViews)->Unit(benchmark::kMillisecond);

} // namespace
