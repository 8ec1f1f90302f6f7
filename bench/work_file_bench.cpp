// Reading and writing the largest work the tables hold: 999 parts, 1000
// dimension lines and a cut layout of 900 laid parts on 900 stocks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "application/application_state.h"
#include "base/item_writer.h"
#include "platform/scripted_dialogs.h"
#include "work/work_file_reader.h"
#include "work/work_file_writer.h"
#include "work/work_tables.h"

namespace {

using namespace hozokko;

// Twelve materials numbered 0 to 11, all 1x4 at 89 x 19 x 1820. Later, part.material = i % 12
// points each part at one of them.
void fillLargestWork(ApplicationState& state) {
    for (int m = 0; m < 12; ++m)
        state.materials.workMaterials.push_back(MaterialRecord{.number = static_cast<int16_t>(m),
                                                               .width = 89,
                                                               .thickness = 19,
                                                               .length = 1820,
                                                               .unitPrice = 398,
                                                               .name = "1x4",
                                                               .colour = woodColour,
                                                               .groupType = "1"});
    WorkTables& work = state.work;
    // Fills parts 1 to capacity. Each key comes from the part's index and one fixed DateTime, so
    // keys differ per part and the file is the same on every run.
    work.partCount = WorkTables::capacity;
    for (int i = 1; i <= work.partCount; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        part.key = makePartKey(i, DateTime{2026, 12, 13, 9, 30, 0});
        part.material = static_cast<int16_t>(i % 12);
        // Lengths are not whole numbers and differ per part; part 3, for example, is 603.05. kind
        // cycles 2, 3, 1 through 1 + i % 3: i = 1 gives 2, i = 2 gives 3, i = 3 gives 1.
        part.length = 600.05f + static_cast<float>(i);
        part.kind = 1 + i % 3;
        // Start and end differ only in X, by 600 (7200.35 to 7800.35). Y rises by 1 with each
        // part.
        part.startX = 7200.35f, part.startY = 7000 + static_cast<float>(i);
        part.startZ = 7500, part.endX = 7800.35f, part.endY = part.startY, part.endZ = 7500;
        part.endAngles = {90, 45, 0, 0, 0};
        part.width = 89;
        part.colour = woodColour;
    }
    DimensionTables& dimensions = state.dimensions;
    // Every dimension line, 1 to capacity, is the same 600-long line in view 1.
    dimensions.dimensionCount = DimensionTables::capacity;
    for (int i = 1; i <= DimensionTables::capacity; ++i)
        dimensions.dimensionLines[static_cast<std::size_t>(i)] = DimensionLine{.view = 1,
                                                                               .lineX1 = 10,
                                                                               .lineY1 = 20,
                                                                               .lineX2 = 610,
                                                                               .lineY2 = 20,
                                                                               .value = 600,
                                                                               .kind = "R",
                                                                               .fontSize = 10};
    LayoutTables& layout = state.layout;
    // Both counts are set to lastSlot, while the loop below writes slots 0 to lastSlot inclusive.
    layout.stockCount = LayoutTables::lastSlot;
    layout.layoutCount = LayoutTables::lastSlot;
    for (int i = 0; i <= LayoutTables::lastSlot; ++i) {
        layout.stocks[static_cast<std::size_t>(i)] =
            StockRecord{.length = 1820, .width = 89, .thickness = 19, .materialName = "1x4"};
        // Every laid part carries the same key and the same 600 x 89 piece at one position.
        layout.layoutParts[static_cast<std::size_t>(i)] = LayoutPart{.key = "2612130930000001",
                                                                     .y = 110,
                                                                     .x = 5,
                                                                     .width = 89,
                                                                     .length = 600,
                                                                     .materialName = "1x4",
                                                                     .groupType = "1"};
    }
}

// Members are constructed in declaration order before this body runs. dialogs therefore exists
// before state, which is built from it. The body then fills state and writes it once to
// largest.dtz.
struct LargestWorkFile {
    LargestWorkFile() {
        fillLargestWork(state);
        folder = std::filesystem::temp_directory_path() / "hozokko-work-file-bench";
        std::filesystem::create_directories(folder);
        ItemWriter writer;
        writeWorkV2(writer, state.document());
        writer.saveTo(folder / "largest.dtz");
        // bytes is the size of the written text. The benchmarks use it to report throughput as
        // iterations times bytes.
        bytes = writer.text().size();
    }
    ~LargestWorkFile() { std::filesystem::remove_all(folder); }

    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    std::filesystem::path folder;
    std::size_t bytes = 0;
};

// Each iteration writes with a new writer into written.dtz, a different name, so largest.dtz stays
// as the read benchmark expects it.
void BM_WriteLargestWork(benchmark::State& bench) {
    LargestWorkFile file;
    for (auto _ : bench) {
        ItemWriter writer;
        writeWorkV2(writer, file.state.document());
        benchmark::DoNotOptimize(writer.saveTo(file.folder / "written.dtz"));
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * file.bytes));
}
BENCHMARK(BM_WriteLargestWork)->Unit(benchmark::kMillisecond);

// Reading goes into a state separate from the one that wrote the file. The folder and file name
// are set before every read, so each iteration starts from the same values whatever the previous
// read left there.
void BM_ReadLargestWork(benchmark::State& bench) {
    LargestWorkFile file;
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    for (auto _ : bench) {
        state.shell.settings.currentWorkFolder = file.folder.string();
        state.work.workFileName = "largest.dtz";
        const WorkReadResult result = readWorkFile(state.document(), state.shell);
        benchmark::DoNotOptimize(result.opened);
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * file.bytes));
}
BENCHMARK(BM_ReadLargestWork)->Unit(benchmark::kMillisecond);

} // namespace
