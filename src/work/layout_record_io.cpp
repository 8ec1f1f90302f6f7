// Reading and writing the cut layout's stock lines and layout records as a
// work file stores them (declared in layout_record_io.h).
#include "work/layout_record_io.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/rounding.h"

namespace hozokko {

namespace {

// Marker lines that open the two blocks. readBlockHead only records whether the marker matched, so
// a wrong marker is reported in the LayoutBlockReport while the block is still read.
constexpr const char* stockMarker = "[ZairyoKosei]";
constexpr const char* layoutMarker = "[KidoriData]";
// Stocks fill slots 0..900 (901 records); laid parts fill slots 1..900 (900 records), because
// readLayoutBlock and writeLayoutBlock both leave slot 0 of layoutParts unused.
constexpr int32_t stockCapacity = LayoutTables::lastSlot + 1; // slots 0..900
constexpr int32_t layoutCapacity = LayoutTables::lastSlot;    // slots 1..900

// Reads the marker and the count that open a block.
LayoutBlockReport readBlockHead(ItemReader& reader, const char* marker) {
    LayoutBlockReport report;
    std::string found;
    reader.read(found);
    report.markerMatched = found == marker;
    int16_t count = 0;
    reader.read(count);
    // A negative stored count is taken as zero, so no records are read; for example, a count of -3
    // gives storedCount 0.
    report.storedCount = std::max<int32_t>(count, 0);
    return report;
}

// Reads `report.storedCount` records into the table from `firstSlot` on;
// records past the capacity are still read, so what follows the block is read
// in step, and then dropped.
template <typename Record>
void readBlockRecords(ItemReader& reader, LayoutBlockReport& report, std::vector<Record>& table,
                      int32_t firstSlot, int32_t capacity,
                      ReadStatus (*readLine)(ItemReader&, Record&)) {
    // The loop runs storedCount times whatever the capacity, so the records past the table are
    // consumed and the reader stays at the item that follows the block.
    for (int32_t k = 0; k < report.storedCount; ++k) {
        // The file is checked before each record. When it has ended, the slots from keptCount on
        // keep their old contents, and keptCount tells the caller how many were filled.
        if (reader.atEnd()) {
            report.truncated = true;
            return;
        }
        // A new Record is built for each line, so a partly read record takes nothing from the old
        // contents of its slot.
        Record record;
        if (readLine(reader, record) == ReadStatus::endOfFile)
            report.truncated = true; // kept with the fields that were there
        // Records go to firstSlot + keptCount. For example, a stock block that stores 905 records
        // fills slots 0..900 and counts 4 as dropped.
        if (report.keptCount < capacity)
            table[static_cast<std::size_t>(firstSlot + report.keptCount++)] = std::move(record);
        else
            ++report.droppedCount;
    }
}

} // namespace

ReadStatus readStockLine(ItemReader& reader, StockRecord& stock) {
    return reader.readAll(stock.thickness, stock.length, stock.material, stock.rowX,
                          stock.materialName, stock.price, stock.rowTop, stock.spare, stock.width);
}

void writeStockLine(ItemWriter& writer, const StockRecord& stock) {
    writer.writeLine(stock.thickness, stock.length, stock.material, stock.rowX, stock.materialName,
                     stock.price, stock.rowTop, stock.spare, stock.width);
}

ReadStatus readLayoutRecord(ItemReader& reader, LayoutPart& part) {
    auto& a = part.endAngles;
    auto& o = part.endOffsets;
    // The 32 items are read as three groups. The first group holds key, thickness and the five
    // angles, the second the nine offsets, and the third the sixteen remaining fields.
    ReadStatus status = reader.readAll(part.key, part.thickness, a[0], a[1], a[2], a[3], a[4]);
    const ReadStatus offsets = reader.readAll(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]);
    const ReadStatus rest = reader.readAll(
        part.warning, part.initialWidth, part.width, part.typeNumber, part.material, part.rotated,
        part.x, part.mirrored, part.materialName, part.stock, part.spareFlag, part.y,
        part.spareValue, part.turnedOver, part.length, part.sharedCut);
    // Once a group reports endOfFile, that status stays. Otherwise each later group that is not ok
    // replaces it. For example, badField in the offsets followed by endOfFile in the rest gives
    // endOfFile.
    for (ReadStatus next : {offsets, rest})
        if (status != ReadStatus::endOfFile && next != ReadStatus::ok)
            status = next;
    // Only angles 0..3 are rounded to whole numbers, and endAngles[4] stays as read. With halves
    // away from zero, 89.5 becomes 90 and -0.5 becomes -1.
    for (int i = 0; i <= 3; ++i)
        part.endAngles[static_cast<std::size_t>(i)] =
            roundHalfAway(part.endAngles[static_cast<std::size_t>(i)], 0);
    return status;
}

void writeLayoutRecord(ItemWriter& writer, const LayoutPart& part) {
    const auto& a = part.endAngles;
    const auto& o = part.endOffsets;
    // The items go on one line in the order in which readLayoutRecord reads its three groups.
    writer.writeLine(part.key, part.thickness, a[0], a[1], a[2], a[3], a[4], o[0], o[1], o[2], o[3],
                     o[4], o[5], o[6], o[7], o[8], part.warning, part.initialWidth, part.width,
                     part.typeNumber, part.material, part.rotated, part.x, part.mirrored,
                     part.materialName, part.stock, part.spareFlag, part.y, part.spareValue,
                     part.turnedOver, part.length, part.sharedCut);
}

LayoutBlockReport readStockBlock(ItemReader& reader, LayoutTables& layout) {
    LayoutBlockReport report = readBlockHead(reader, stockMarker);
    readBlockRecords(reader, report, layout.stocks, 0, stockCapacity, readStockLine);
    // The count becomes the number of records kept. For example, a stored 905 becomes 901.
    layout.stockCount = static_cast<int16_t>(report.keptCount);
    return report;
}

void writeStockBlock(ItemWriter& writer, const LayoutTables& layout) {
    // The written count is clamped to 0..901 so that it equals the number of lines that follow it;
    // a negative stockCount writes an empty block.
    const int16_t count =
        static_cast<int16_t>(std::clamp<int32_t>(layout.stockCount, 0, stockCapacity));
    writer.writeLine(stockMarker);
    writer.writeLine(count);
    for (int16_t k = 0; k < count; ++k)
        writeStockLine(writer, layout.stocks[static_cast<std::size_t>(k)]);
}

LayoutBlockReport readLayoutBlock(ItemReader& reader, LayoutTables& layout) {
    LayoutBlockReport report = readBlockHead(reader, layoutMarker);
    readBlockRecords(reader, report, layout.layoutParts, 1, layoutCapacity, readLayoutRecord);
    layout.layoutCount = static_cast<int16_t>(report.keptCount);
    // layoutPresent is set even when the block is empty or its marker did not match.
    layout.layoutPresent = true;
    return report;
}

void writeLayoutBlock(ItemWriter& writer, const LayoutTables& layout) {
    const int16_t count =
        static_cast<int16_t>(std::clamp<int32_t>(layout.layoutCount, 0, layoutCapacity));
    writer.writeLine(layoutMarker);
    writer.writeLine(count);
    for (int16_t k = 1; k <= count; ++k)
        writeLayoutRecord(writer, layout.layoutParts[static_cast<std::size_t>(k)]);
}

} // namespace hozokko
