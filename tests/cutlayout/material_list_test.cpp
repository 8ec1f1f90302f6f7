// Tests of the material list: runs of stocks, their amounts and the printed lines.
#include "cutlayout/material_list.h"

#include <gtest/gtest.h>

#include "shell/language_table.h"

namespace hozokko {
namespace {

// Appends one stock per pair. Material 0 gets the 1x4 name and sizes, and any other number gets
// the plywood ones. highestStock is set to the count so every stock is listed.
LayoutTables stocksOf(std::initializer_list<std::pair<int16_t, int32_t>> materialAndPrice) {
    LayoutTables layout;
    for (const auto& [material, price] : materialAndPrice) {
        StockRecord& stock = layout.stocks[static_cast<std::size_t>(layout.stockCount++)];
        stock.material = material;
        stock.materialName = material == 0 ? "1x4" : "合板";
        stock.thickness = material == 0 ? 19 : 12;
        stock.width = material == 0 ? 89 : 910;
        stock.price = price;
    }
    layout.highestStock = layout.stockCount;
    return layout;
}

// Runs group consecutive stocks only. The list 0, 0, 1, 0 gives three runs, and the first run's
// amount is 2 × 1280 = 2560.
TEST(MaterialList, AMaterialMetAgainAfterAnotherStartsANewRun) {
    const LayoutTables layout = stocksOf({{0, 1280}, {0, 1280}, {1, 2980}, {0, 1280}});
    const std::vector<MaterialRun> runs = materialRuns(layout);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[0].amount, 2560);
    EXPECT_EQ(runs[1].material, 1);
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_EQ(runs[2].count, 1);
    EXPECT_EQ(materialTotal(runs), 2560 + 2980 + 1280);
}

TEST(MaterialList, RunAmountIsTheCountTimesTheLastStocksPrice) {
    // A stock whose price was changed later in the run prices the whole run.
    const LayoutTables layout = stocksOf({{0, 1000}, {0, 1000}, {0, 1280}});
    const std::vector<MaterialRun> runs = materialRuns(layout);
    ASSERT_EQ(runs.size(), 1u);
    // unitPrice keeps the first stock's 1000, while the amount uses the last stock's price: 3 ×
    // 1280 = 3840.
    EXPECT_EQ(runs[0].unitPrice, 1000);
    EXPECT_EQ(runs[0].amount, 3840);
}

TEST(MaterialList, OnlyStocksBelowTheHighestCount) {
    LayoutTables layout = stocksOf({{0, 1280}, {1, 2980}});
    // With highestStock at 1, only stock 0 is listed, so the plywood stock is left out.
    layout.highestStock = 1;
    EXPECT_EQ(materialRuns(layout).size(), 1u);
    EXPECT_EQ(materialTotal({}), 0);
}

// In Japanese the name and sizes are written with full-width characters, and the count is followed
// by 本.
TEST(MaterialList, LinesKeepTheirColumnsInBothLanguages) {
    LanguageTable japanese;
    selectJapanese(japanese);
    MaterialRun run;
    run.materialName = "1x4";
    run.thickness = 19;
    run.width = 89;
    run.count = 3;
    run.unitPrice = 1280;
    run.amount = 3840;
    // Name right-aligned in 11 full-width places, size in 18, price in 7,
    // count in 7, amount in 11.
    EXPECT_EQ(materialRunLine(run, "##0", "###0", japanese),
              "[　　　　　　　　１ｘ４](19mm×89mm)        ＠1,280 ×      3本 =       3,840");
    EXPECT_EQ(materialTotalText(12345678, japanese), "材料代合計  ￥12,345,678");
    EXPECT_EQ(materialListHeading(japanese), "材料名");

    // The English table fills only the rows the lines use in column 1 (159, 179 and 137). Every
    // other row of that column reads as empty.
    LanguageTable english;
    english.languageCode = "EN";
    english.languageColumn = 1;
    english.languageTable[1].resize(200);
    english.languageTable[1][159] = " pcs";
    english.languageTable[1][179] = "Total";
    english.languageTable[1][137] = "JPY ";
    run.count = 12;
    run.amount = 15360;
    // Outside Japanese the name keeps 11 half-width places.
    EXPECT_EQ(materialRunLine(run, "##0.0", "###0.0", english),
              "[        1x4](19.0mm×89.0mm)    ＠1,280 ×  12 pcs =      15,360");
    EXPECT_EQ(materialTotalText(15360, english), "Total JPY 15,360");
    // The cost note is read from a row left empty in the English column, so it is empty.
    EXPECT_EQ(materialCostNote(english), "");
}

} // namespace
} // namespace hozokko
