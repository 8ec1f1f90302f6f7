// Fuzzes the reading of the cut layout's blocks as a work file stores them:
// the stock block, then the block of laid parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scratch_files.h"
#include "work/layout_record_io.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ItemReader reader{std::string(fuzzing::bytesOf(data, size))};
    LayoutTables layout;
    readStockBlock(reader, layout);
    readLayoutBlock(reader, layout);
    // And the lines on their own, as far as the input goes.
    reader.rewind();
    while (!reader.atEnd()) {
        StockRecord stock;
        LayoutPart part;
        readStockLine(reader, stock);
        readLayoutRecord(reader, part);
    }
    return 0;
}
