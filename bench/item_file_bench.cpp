// Reading and writing speed of item files: a work of 999 part records is the
// largest file the program reads on every open.
#include <benchmark/benchmark.h>

#include "base/item_reader.h"
#include "base/item_writer.h"

namespace {

// Each of the 999 lines holds a key, a number, 13 floats, a colour, 13 floats and a flag.
// BM_ReadWorkSizedFile reads back exactly this sequence, so both must change together.
std::string largeWorkLikeFile() {
    hozokko::ItemWriter writer;
    for (int16_t i = 0; i < 999; ++i) {
        writer.write(std::string("2612130930000001"));
        writer.write(i);
        for (int k = 0; k < 13; ++k)
            writer.write(7500.05f + static_cast<float>(k));
        writer.write(int32_t{0x005EC2FF});
        for (int k = 0; k < 13; ++k)
            writer.write(0.5f * static_cast<float>(k));
        writer.write(true);
        writer.endLine();
    }
    return writer.text();
}

void BM_ReadWorkSizedFile(benchmark::State& state) {
    // The file is built once, outside the timed loop, so only the parsing is measured.
    const std::string bytes = largeWorkLikeFile();
    for (auto _ : state) {
        hozokko::ItemReader reader(bytes);
        std::string key;
        int16_t number = 0;
        float value = 0;
        int32_t colour = 0;
        bool flag = false;
        while (!reader.atEnd()) {
            // Reads the key and the number of one record, then the remaining 28 items follow in
            // order.
            reader.readAll(key, number);
            for (int k = 0; k < 13; ++k)
                reader.read(value);
            reader.read(colour);
            for (int k = 0; k < 13; ++k)
                reader.read(value);
            reader.read(flag);
        }
        benchmark::DoNotOptimize(value);
    }
    // Counts the whole text once per iteration, so the rate shows as bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadWorkSizedFile);

void BM_WriteWorkSizedFile(benchmark::State& state) {
    // Times the building of every item together with the joined text.
    for (auto _ : state)
        benchmark::DoNotOptimize(largeWorkLikeFile());
}
BENCHMARK(BM_WriteWorkSizedFile);

} // namespace
