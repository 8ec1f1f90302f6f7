// The lines in which a work file stores the cut layout: the stock line, the
// 32-item layout record, and the two table blocks "[ZairyoKosei]" (stocks)
// and "[KidoriData]" (laid parts).
#pragma once

#include <cstdint>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "work/layout_records.h"

namespace hozokko {

// thickness, length, material, rowX, materialName, price, rowTop, spare, width.
ReadStatus readStockLine(ItemReader& reader, StockRecord& stock);
void writeStockLine(ItemWriter& writer, const StockRecord& stock);

// key, thickness, endAngles 0..4, endOffsets 0..8, warning, initialWidth,
// width, typeNumber, material, rotated, x, mirrored, materialName, stock,
// spareFlag, y, spareValue, turnedOver, length, sharedCut. The end-cut
// angles and flags read back as whole numbers, halves away from zero.
ReadStatus readLayoutRecord(ItemReader& reader, LayoutPart& part);
void writeLayoutRecord(ItemWriter& writer, const LayoutPart& part);

// What reading one block found, so the caller can warn about a damaged file.
struct LayoutBlockReport {
    bool markerMatched = true;
    int32_t storedCount = 0;  // the count the file gives
    int32_t keptCount = 0;    // records now in the table
    int32_t droppedCount = 0; // records read past the table's capacity and dropped
    bool truncated = false;   // the file ended before the stored count was read
};

// Marker, count line, then stocks 0..count-1. Sets `stockCount`.
LayoutBlockReport readStockBlock(ItemReader& reader, LayoutTables& layout);
void writeStockBlock(ItemWriter& writer, const LayoutTables& layout);

// Marker, count line, then laid parts 1..count. Sets `layoutCount` and
// `layoutPresent`.
LayoutBlockReport readLayoutBlock(ItemReader& reader, LayoutTables& layout);
void writeLayoutBlock(ItemWriter& writer, const LayoutTables& layout);

} // namespace hozokko
