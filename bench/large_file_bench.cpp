// Reading speed on hostile input: a long run of empty lines (once quadratic)
// and 50 MB of random bytes on one line, through the item reader and the
// work and rule file readers, and 50 MB of random numbers through the mesh
// file reader.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/item_reader.h"
#include "platform/vexom/x_file.h"
#include "rules/resize_rule_file.h"
#include "shell/shell_state.h"
#include "work/work_document.h"
#include "work/work_file_reader.h"
#include "work/work_tables.h"

namespace {

namespace fs = std::filesystem;

std::string emptyLines(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += "\r\n";
    return bytes;
}

// Random bytes without line ends: the whole file is one line.
const std::string& randomLine() {
    static const std::string bytes = [] {
        std::mt19937 random(17);
        std::uniform_int_distribution<int> byte(0, 255);
        std::string text(50u << 20, '\0');
        for (char& c : text) {
            do
                c = static_cast<char>(byte(random));
            while (c == '\r' || c == '\n');
        }
        return text;
    }();
    return bytes;
}

fs::path writeTemporary(const std::string& name, const std::string& bytes) {
    const fs::path folder = fs::temp_directory_path() / "hozokko-large-file-bench";
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
}

void readAllItems(const std::string& bytes) {
    hozokko::ItemReader reader(bytes);
    std::string item;
    while (!reader.atEnd())
        reader.read(item);
    benchmark::DoNotOptimize(item);
}

void BM_ItemReaderEmptyLines(benchmark::State& state) {
    const std::string bytes = emptyLines(static_cast<std::size_t>(state.range(0))) + "\"last\"";
    for (auto _ : state)
        readAllItems(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ItemReaderEmptyLines)->Arg(64 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

void BM_RuleFileEmptyLines(benchmark::State& state) {
    const fs::path file = writeTemporary(
        "empty-lines._", "\"[H1.0.2]\"\r\n" + emptyLines(256 << 10) + "\"[Name.]\"\r\n\"far\"\r\n");
    for (auto _ : state) {
        hozokko::WorkTables work;
        hozokko::readResizeRulesFile(work, file);
        benchmark::DoNotOptimize(work.workName);
    }
    fs::remove(file);
}
BENCHMARK(BM_RuleFileEmptyLines)->Unit(benchmark::kMillisecond);

void BM_ItemReaderRandom50MB(benchmark::State& state) {
    const std::string& bytes = randomLine();
    for (auto _ : state)
        readAllItems(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ItemReaderRandom50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkFileRandom50MB(benchmark::State& state) {
    const fs::path file = writeTemporary("random.dtz", "\"V201s0\"\r\n" + randomLine());
    for (auto _ : state) {
        hozokko::WorkTables work;
        hozokko::PartsTree tree;
        hozokko::MaterialTables materials;
        hozokko::LayoutTables layout;
        hozokko::DimensionTables dimensions;
        hozokko::ShellState shell;
        shell.settings.currentWorkFolder = file.parent_path().string();
        work.workFileName = file.filename().string();
        benchmark::DoNotOptimize(
            hozokko::readWorkFile({work, tree, materials, layout, dimensions}, shell));
    }
    fs::remove(file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * randomLine().size()));
}
BENCHMARK(BM_WorkFileRandom50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Random bytes stop the mesh reader at the first token, so its 50 MB are
// random numbers inside one mesh: every one is read before the counts are.
void BM_XFileRandomNumbers50MB(benchmark::State& state) {
    std::string text = "xof 0302txt 0032\nMesh m {\n";
    std::mt19937 random(17);
    std::uniform_int_distribution<int> number(-99999, 99999);
    while (text.size() < (50u << 20))
        text += std::to_string(number(random)) + (number(random) % 2 ? ";" : ",");
    text += "\n}\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(hozokko::vexom::parseXFile(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XFileRandomNumbers50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
