// The material list of a cut layout: runs of consecutive stocks of one
// material with their count, unit price and amount, and the printed lines
// that tell a woodworker what to buy and what it costs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/shell_state.h"
#include "work/layout_records.h"

namespace hozokko {

struct MaterialRun {
    int16_t material = 0;
    std::string materialName;
    float thickness = 0;
    float width = 0;
    int32_t count = 0;
    // Price of the run's first stock.
    int32_t unitPrice = 0;
    // count * price of the run's last stock. Held wider than the stored
    // prices, so that large counts of dear stock cannot overflow.
    int64_t amount = 0;
};

// Stocks 0..highestStock-1 grouped in index order: a material met again
// after another one starts a new run.
std::vector<MaterialRun> materialRuns(const LayoutTables& layout);
int64_t materialTotal(const std::vector<MaterialRun>& runs);

// "材料名" (language text 132).
std::string materialListHeading(const LanguageTable& language);
// "[name]" right-aligned in 22 places, "(thickness mm×width mm)" in 18,
// unit price "＠#,##0" in 7, " × ", count with "本" in 7, " = ", amount in 11.
std::string materialRunLine(const MaterialRun& run, const std::string& shortFormat,
                            const std::string& lengthFormat, const LanguageTable& language);
// The note under the list; empty outside Japanese.
std::string materialCostNote(const LanguageTable& language);
// "材料代合計 " (text 179), a blank, "￥" (text 137) and the total.
std::string materialTotalText(int64_t total, const LanguageTable& language);

} // namespace hozokko
