// Runs of stocks and the lines of the material list.
#include "cutlayout/material_list.h"

#include <algorithm>

#include "base/number_format.h"
#include "base/utf8.h"
#include "shell/language_table.h"
#include "shell/shared_routines.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// The last `count` characters.
std::string lastCharacters(std::string_view text, std::size_t count) {
    // The text is cut on code points, not bytes, so a field that holds "＠" or "本" is never split
    // inside a character. For example, seven blanks followed by "＠1,200" is 13 code points, and
    // keeping the last 7 leaves " ＠1,200", right-aligned. Text that is already no longer than
    // count comes back unchanged.
    const std::u32string points = toCodePoints(text);
    if (points.size() <= count)
        return std::string(text);
    return fromCodePoints(std::u32string_view(points).substr(points.size() - count));
}

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

} // namespace

std::vector<MaterialRun> materialRuns(const LayoutTables& layout) {
    std::vector<MaterialRun> runs;
    // highestStock is capped at the number of slots, so a count that is too high cannot read past
    // the stock table.
    const int last = std::min<int>(layout.highestStock, LayoutTables::lastSlot + 1);
    for (int s = 0; s < last; ++s) {
        const StockRecord& stock = layout.stocks[static_cast<std::size_t>(s)];
        // Only neighbouring stocks are merged. Materials A, A, B, A give three runs, with counts
        // 2, 1 and 1.
        if (runs.empty() || runs.back().material != stock.material) {
            MaterialRun run;
            run.material = stock.material;
            run.materialName = stock.materialName;
            run.thickness = stock.thickness;
            run.width = stock.width;
            run.unitPrice = stock.price;
            runs.push_back(run);
        }
        MaterialRun& run = runs.back();
        ++run.count;
        // The amount is recomputed at each stock, so it ends as count times the last stock's
        // price, while unitPrice keeps the first stock's price. When the prices in a run differ,
        // unitPrice times count need not equal amount.
        run.amount = static_cast<int64_t>(run.count) * stock.price;
    }
    return runs;
}

int64_t materialTotal(const std::vector<MaterialRun>& runs) {
    int64_t total = 0;
    for (const MaterialRun& run : runs)
        total += run.amount;
    return total;
}

std::string materialListHeading(const LanguageTable& language) {
    return text(language, {"材料名", 132});
}

std::string materialRunLine(const MaterialRun& run, const std::string& shortFormat,
                            const std::string& lengthFormat, const LanguageTable& language) {
    const std::string size = "(" + formatNumber(run.thickness, shortFormat) + "mm×" +
                             formatNumber(run.width, lengthFormat) + "mm)";
    const std::string price = formatNumber(run.unitPrice, "＠#,##0");
    const std::string count = formatNumber(run.count, "#,##0") + text(language, {"本", 159});
    const std::string amount = formatNumber(static_cast<double>(run.amount), "#,###,##0");
    // Each value is padded with blanks and then cut to its field. Taking the last characters
    // right-aligns a value: an amount of 24000 becomes "24,000", and the last 11 characters of
    // eleven blanks plus that text leave five blanks and "24,000". A value longer than its field
    // loses its leading characters.
    return "[" + padLeft(run.materialName, 22, language) + "]" + utf8Prefix(size + blanks(20), 18) +
           lastCharacters(blanks(7) + price, 7) + " × " + lastCharacters(blanks(10) + count, 7) +
           " = " + lastCharacters(blanks(11) + amount, 11);
}

std::string materialCostNote(const LanguageTable& language) {
    return text(language, {" (材料マスターの単価を元に算出しています｡)", ""});
}

std::string materialTotalText(int64_t total, const LanguageTable& language) {
    return text(language, {"材料代合計 ", 179}) + " " + text(language, {"￥", 137}) +
           formatNumber(static_cast<double>(total), "#,###,##0");
}

} // namespace hozokko
