// Tests of the layout laid out for files: the whole-layout image scale and
// sheets that keep rows whole, in order, with the material list at the end.
#include "cutlayout/layout_export.h"

#include <gtest/gtest.h>

#include "platform/recording_surface.h"
#include "shell/language_table.h"

namespace hozokko {
namespace {

// Boards of 910 x 1820, one piece each: about two rows fit on an A4 sheet.
class LayoutExportTest : public ::testing::Test {
protected:
    // The recording surface is 1123 by 794 pixels at 96 per inch, an A4 sheet lying on its long
    // side, and it keeps the texts drawn on it so the tests can count them.
    LayoutExportTest() : sheet(DeviceSize::fromPixels(1123, 794, 96)) {
        // Japanese is selected because the drawn texts are later matched against Japanese strings
        // such as the material total.
        selectJapanese(shell.language);
        shell.uiFontName = "ＭＳ ゴシック";
        shell.uiFontNameProportional = "ＭＳ Ｐゴシック";
        MaterialRecord board;
        board.name = "合板";
        board.thickness = 12;
        board.width = 910;
        board.length = 1820;
        materials.workMaterials.push_back(board);
    }

    // Adds `count` stocks, each holding one 600 x 400 piece: the first stock is 2440 long and the
    // rest 1820, so the first row is the longest. Stocks take slots from 0 while pieces take slots
    // from 1, which is why the part index is raised before use.
    void addBoards(int count) {
        for (int i = 0; i < count; ++i) {
            const int16_t s = layout.stockCount++;
            StockRecord& stock = layout.stocks[static_cast<std::size_t>(s)];
            stock.materialName = "合板";
            stock.thickness = 12;
            stock.width = 910;
            stock.length = i == 0 ? 2440 : 1820;
            stock.price = 2980;
            LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(++layout.layoutCount)];
            part.stock = s;
            part.length = 600;
            part.width = 400;
        }
        // highestStock is set to the stock count before layoutRows computes the rows' tops and
        // bottoms; each piece is then put at its row's top.
        layout.highestStock = layout.stockCount;
        layoutRows(layout, placement);
        for (int i = 1; i <= layout.layoutCount; ++i) {
            LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
            part.y = layout.stockRows[static_cast<std::size_t>(part.stock)].top;
        }
    }

    RecordingSurface sheet;
    LayoutTables layout;
    PlacementState placement;
    MaterialTables materials;
    ShellState shell;
};

// The left edge at -300 leaves room for the row labels, and the width 2440 + 700 runs 400 past the
// end of the 2440 stock. Top and bottom lie 200 beyond the first and last rows.
TEST_F(LayoutExportTest, WholeImageRunsFromTheLabelsToBeyondTheLongestStock) {
    addBoards(3);
    const UserScale scale = wholeLayoutScale(layout, placement);
    EXPECT_DOUBLE_EQ(scale.left, -300);
    EXPECT_DOUBLE_EQ(scale.width, 2440 + 700);
    EXPECT_DOUBLE_EQ(scale.top, layout.stockRows[0].top - 200);
    EXPECT_DOUBLE_EQ(scale.top + scale.height, layout.stockRows[2].bottom + 200);
}

TEST_F(LayoutExportTest, SheetsKeepRowsWholeAndInOrderWithTheListAtTheEnd) {
    addBoards(5);
    LayoutSheets sheets(layout, placement, materials, shell, defaultDrawingSettings(shell),
                        "ベンチ");
    // plan splits the layout into sheets for this surface and returns how many; five rows at about
    // two to a sheet need at least three.
    const int count = sheets.plan(sheet);
    ASSERT_GE(count, 3);
    const double height = sheet.scale().height;
    EXPECT_DOUBLE_EQ(sheet.scale().width, 2440 + 700);
    // The sheet keeps the whole image's width and takes its height from the page's 794 / 1123
    // proportion: 3140 x 794 / 1123 is about 2220.
    EXPECT_DOUBLE_EQ(height, (2440 + 700) * 794.0 / 1123);

    // Sheets whose last stock comes before their first hold no rows and are skipped. The rest must
    // follow one another with no stock left out or repeated, and each of their rows must lie
    // wholly inside its sheet.
    int16_t next = 0;
    for (const LayoutSheet& s : sheets.sheets()) {
        if (s.lastStock < s.firstStock)
            continue;
        EXPECT_EQ(s.firstStock, next);
        next = static_cast<int16_t>(s.lastStock + 1);
        EXPECT_LT(s.top, layout.stockRows[static_cast<std::size_t>(s.firstStock)].top);
        EXPECT_LE(layout.stockRows[static_cast<std::size_t>(s.lastStock)].bottom, s.top + height);
    }
    EXPECT_EQ(next, 5);
    // Only the last sheet carries the material list, and that list starts above the sheet's
    // bottom.
    for (int i = 0; i + 1 < count; ++i)
        EXPECT_FALSE(sheets.sheets()[static_cast<std::size_t>(i)].materialList);
    const LayoutSheet& last = sheets.sheets().back();
    EXPECT_TRUE(last.materialList);
    EXPECT_LT(last.listTop, last.top + height);

    // A sheet shows its own rows, each first row labelled, and its number.
    sheet.forget();
    // drawSheet counts sheets from 1, so sheet 2 is sheets()[1]. Each of its rows shows the piece
    // length 600 once, in one of two forms.
    sheets.drawSheet(sheet, 2);
    const LayoutSheet& second = sheets.sheets()[1];
    const std::size_t rows = static_cast<std::size_t>(second.lastStock - second.firstStock + 1);
    EXPECT_EQ(sheet.textsEqualTo("600").size() + sheet.textsEqualTo("600 (0)").size(), rows);
    EXPECT_EQ(sheet.textsEqualTo("合板 (1820mm) ").size(), 1u);
    EXPECT_EQ(sheet.textsEqualTo("Page: 2/" + std::to_string(count)).size(), 1u);
    EXPECT_TRUE(sheet.textsContaining("材料代合計").empty());

    sheet.forget();
    sheets.drawSheet(sheet, count);
    ASSERT_EQ(sheet.textsContaining("材料代合計").size(), 1u);
    // The total is five boards at 2980 each: 5 x 2980 = 14,900.
    EXPECT_NE(sheet.textsContaining("材料代合計")[0].text.find("￥14,900"), std::string::npos);
}

} // namespace
} // namespace hozokko
