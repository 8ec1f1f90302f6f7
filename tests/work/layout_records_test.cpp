// Tests of the stock lines and layout records as a work file stores them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/text_encoding.h"
#include "work/layout_record_io.h"

namespace hozokko {
namespace {

// The material, price and row top vary with k. The material name holds a comma and non-ASCII text,
// so quoting and the CP932 conversion are both exercised.
StockRecord sampleStock(int k) {
    StockRecord stock;
    stock.thickness = 19;
    stock.length = 1820;
    stock.material = static_cast<int16_t>(k % 3);
    stock.rowX = 0;
    stock.materialName = "1x4材, SPF";
    stock.price = 548 + k;
    stock.rowTop = 120.5f * static_cast<float>(k);
    stock.spare = 0.25f;
    stock.width = 89;
    return stock;
}

LayoutPart sampleLayoutPart(int k) {
    LayoutPart part;
    // Twelve fixed digits plus 1000 + k make a 16-character key; for k = 2 it ends in 1002.
    part.key = "260307090501" + std::to_string(1000 + k);
    part.thickness = 19;
    part.endAngles = {45, 90, 1, 0, 7.5f};
    // The end offsets become 0, 1.5, 3 and so on up to 12.
    for (int i = 0; i < 9; ++i)
        part.endOffsets[static_cast<std::size_t>(i)] = static_cast<float>(i) * 1.5f;
    // Even k sets the warning flag, so the sample parts differ in flags as well as in numbers.
    part.warning = k % 2 == 0;
    part.initialWidth = 89;
    part.width = 89;
    part.typeNumber = static_cast<int16_t>(k);
    part.material = 2;
    part.rotated = 1;
    part.x = 12.35f;
    part.mirrored = true;
    part.materialName = "2x4 特選";
    part.stock = static_cast<int16_t>(k / 2);
    part.spareFlag = 3;
    part.y = -1000;
    part.spareValue = 0.1f;
    part.turnedOver = true;
    part.length = 600.05f;
    part.sharedCut = true;
    return part;
}

// Writes both blocks followed by a marker line, then converts the text to CP932. Every reading
// test here hands the reader text in that encoding.
std::string writeBlocks(const LayoutTables& layout) {
    ItemWriter writer;
    writeStockBlock(writer, layout);
    writeLayoutBlock(writer, layout);
    writer.writeLine("[zairyo]"); // the work file goes on after the blocks
    return utf8ToCp932(writer.text());
}

TEST(LayoutRecords, StockLineAndLayoutRecordKeepTheirItemOrder) {
    ItemWriter writer;
    writeStockLine(writer, sampleStock(1));
    LayoutPart part = sampleLayoutPart(2);
    part.materialName = "2x4";
    writeLayoutRecord(writer, part);
    // The stock line has nine items and the layout record thirty-two. Strings are quoted, booleans
    // are written as #TRUE#, and each line ends with CRLF. With k = 2 the type is 2, the stock is
    // 2 / 2 = 1 and warning is true.
    EXPECT_EQ(writer.text(),
              "19,1820,1,0,\"1x4材, SPF\",549,120.5,0.25,89\r\n"
              "\"2603070905011002\",19,45,90,1,0,7.5,0,1.5,3,4.5,6,7.5,9,10.5,12,"
              "#TRUE#,89,89,2,2,1,12.35,#TRUE#,\"2x4\",1,3,-1000,0.1,#TRUE#,600.05,#TRUE#\r\n");
}

TEST(LayoutRecords, SavedTablesReadBackEqual) {
    auto saved = std::make_unique<LayoutTables>();
    // Stocks are stored from index 0 and laid parts from index 1, which is why the two loops start
    // differently.
    saved->stockCount = 3;
    for (int k = 0; k < 3; ++k)
        saved->stocks[static_cast<std::size_t>(k)] = sampleStock(k);
    saved->layoutCount = 4;
    for (int k = 1; k <= 4; ++k)
        saved->layoutParts[static_cast<std::size_t>(k)] = sampleLayoutPart(k);

    ItemReader reader(writeBlocks(*saved));
    auto read = std::make_unique<LayoutTables>();
    const LayoutBlockReport stocks = readStockBlock(reader, *read);
    const LayoutBlockReport parts = readLayoutBlock(reader, *read);

    EXPECT_TRUE(stocks.markerMatched);
    EXPECT_EQ(stocks.keptCount, 3);
    EXPECT_EQ(parts.keptCount, 4);
    EXPECT_FALSE(stocks.truncated || parts.truncated);
    EXPECT_EQ(read->stockCount, 3);
    EXPECT_EQ(read->layoutCount, 4);
    EXPECT_TRUE(read->layoutPresent);
    EXPECT_EQ(read->stocks, saved->stocks);
    EXPECT_EQ(read->layoutParts, saved->layoutParts);
    std::string next;
    // The next item is the marker written after the blocks, returned without its quotes.
    reader.read(next);
    EXPECT_EQ(next, "[zairyo]") << "reading stops at the end of the blocks";
}

TEST(LayoutRecords, EndAnglesAndFlagsReadAsWholeNumbersHalvesAwayFromZero) {
    struct Case {
        float stored;
        float read;
    };
    // Halves round away from zero: 44.5 becomes 45, -44.5 becomes -45 and 0.5 becomes 1, while
    // 44.4 goes down to 44.
    for (const Case c : {Case{44.6f, 45},
                         {44.5f, 45},
                         {44.4f, 44},
                         {-44.5f, -45},
                         {89.5f, 90},
                         {0.5f, 1},
                         {0, 0}}) {
        LayoutPart part = sampleLayoutPart(1);
        part.endAngles = {c.stored, c.stored, c.stored, c.stored, c.stored};
        ItemWriter writer;
        writeLayoutRecord(writer, part);
        ItemReader reader(utf8ToCp932(writer.text()));
        LayoutPart read;
        ASSERT_EQ(readLayoutRecord(reader, read), ReadStatus::ok);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(read.endAngles[static_cast<std::size_t>(i)], c.read) << c.stored;
        EXPECT_EQ(read.endAngles[4], c.stored) << "the unused fifth value stays as stored";
    }
}

TEST(LayoutRecords, CountsBeyondTheTablesAreDroppedAndReported) {
    // 905 stocks and 902 laid parts exceed tables that hold 901 stocks (indices 0 to 900) and 900
    // laid parts (indices 1 to 900).
    std::string text = "\"[ZairyoKosei]\"\r\n905\r\n";
    for (int k = 0; k < 905; ++k)
        text += "18," + std::to_string(1000 + k) + ",0,0,\"合板\",100,0,0,910\r\n";
    text += "\"[KidoriData]\"\r\n902\r\n";
    ItemWriter parts;
    for (int k = 1; k <= 902; ++k)
        writeLayoutRecord(parts, sampleLayoutPart(k));
    text += parts.text() + "\"[zairyo]\"\r\n";

    ItemReader reader(utf8ToCp932(text));
    auto layout = std::make_unique<LayoutTables>();
    const LayoutBlockReport stocks = readStockBlock(reader, *layout);
    const LayoutBlockReport laid = readLayoutBlock(reader, *layout);

    EXPECT_EQ(stocks.storedCount, 905);
    EXPECT_EQ(stocks.keptCount, 901);
    EXPECT_EQ(stocks.droppedCount, 4);
    EXPECT_EQ(layout->stockCount, 901);
    // Stock 900 is the last one kept, and its length is 1000 + 900.
    EXPECT_EQ(layout->stocks[900].length, 1900);
    EXPECT_EQ(laid.keptCount, 900);
    EXPECT_EQ(laid.droppedCount, 2);
    EXPECT_EQ(layout->layoutCount, 900);
    EXPECT_EQ(layout->layoutParts[900].typeNumber, 900);
    // Index 0 plus laid parts 1 to 900 make 901 entries.
    EXPECT_EQ(layout->layoutParts.size(), 901u);
    std::string next;
    reader.read(next);
    EXPECT_EQ(next, "[zairyo]");

    ItemWriter rewritten;
    layout->stockCount = 2000;
    layout->layoutCount = 2000;
    writeStockBlock(rewritten, *layout);
    writeLayoutBlock(rewritten, *layout);
    // The 22 characters are the 15-character quoted marker, CRLF, 901 and CRLF.
    EXPECT_EQ(rewritten.text().substr(0, 22), "\"[ZairyoKosei]\"\r\n901\r\n")
        << "a count beyond the table is written as the table's size";
}

TEST(LayoutRecords, DamagedAndTruncatedBlocksReadWithoutCrashing) {
    const std::string text = "\"[ZairyoKosei]\"\r\n"
                             "2\r\n"
                             "abc,1820,x,0,\"SPF\",#TRUE#,0,0,89\r\n"
                             "19,910\r\n";
    ItemReader reader(utf8ToCp932(text));
    auto layout = std::make_unique<LayoutTables>();
    const LayoutBlockReport stocks = readStockBlock(reader, *layout);
    // Both lines count as kept, even though the second one is cut short after two items.
    EXPECT_EQ(stocks.keptCount, 2);
    EXPECT_TRUE(stocks.truncated) << "the second line is cut short";
    EXPECT_EQ(layout->stocks[0].thickness, 0) << "a bad field leaves the default";
    EXPECT_EQ(layout->stocks[0].length, 1820);
    // #TRUE# where a number is expected leaves the price at its default of -1.
    EXPECT_EQ(layout->stocks[0].price, -1);
    EXPECT_EQ(layout->stocks[0].width, 89);
    EXPECT_EQ(layout->stocks[1].length, 910);

    // The stock block used up all of the text, so no layout marker follows and none is matched.
    const LayoutBlockReport parts = readLayoutBlock(reader, *layout);
    EXPECT_FALSE(parts.markerMatched);
    EXPECT_EQ(parts.keptCount, 0);
    // layoutPresent is true even though the layout marker did not match.
    EXPECT_TRUE(layout->layoutPresent);

    // A count of 3 followed by a single record of only four items.
    ItemReader cut(utf8ToCp932("\"[KidoriData]\"\r\n3\r\n\"k1\",19,44.6,90\r\n"));
    const LayoutBlockReport cutParts = readLayoutBlock(cut, *layout);
    EXPECT_EQ(cutParts.keptCount, 1);
    EXPECT_TRUE(cutParts.truncated);
    EXPECT_EQ(layout->layoutParts[1].key, "k1");
    // 44.6 reads as 45, the same as in the rounding test.
    EXPECT_EQ(layout->layoutParts[1].endAngles[0], 45);
    // y was not in the cut record, so it keeps notLaidY.
    EXPECT_EQ(layout->layoutParts[1].y, notLaidY);
}

} // namespace
} // namespace hozokko
