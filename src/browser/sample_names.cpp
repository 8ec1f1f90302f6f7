// The table of the shipped samples' names.
#include "browser/sample_names.h"

#include <string_view>

#include "shell/shell_state.h"

namespace hozokko {

namespace {

struct SampleName {
    std::string_view fileName;
    std::string_view japanese;
    std::string_view english;
};

// One row for each shipped work: its file name, the Japanese name its rule file ships with, and
// the English shown instead.
constexpr SampleName shippedSamples[] = {
    {"CH_bench.dtz", "ベンチ", "Bench"},
    {"CH_stool.dtz", "スツール", "Stool"},
    {"GD_garden_bench.dtz", "ガーデンベンチ", "Garden bench"},
    {"GD_planter.dtz", "プランターボックス", "Planter box"},
    {"ST_bookshelf.dtz", "本棚", "Bookshelf"},
    {"ST_shoe_rack.dtz", "シューズラック", "Shoe rack"},
    {"ST_storage_box.dtz", "収納ボックス", "Storage box"},
    {"ST_wall_shelf.dtz", "ウォールシェルフ", "Wall shelf"},
    {"ST_wine_rack.dtz", "ワインラック", "Wine rack"},
    {"TB_desk.dtz", "デスク", "Desk"},
    {"TB_low_table.dtz", "ローテーブル", "Low table"},
    {"TB_side_table.dtz", "サイドテーブル", "Side table"},
    {"ZZ_coat_rack.dtz", "コートラック", "Coat rack"},
    {"ZZ_step_stool.dtz", "踏み台", "Step stool"},
};

} // namespace

std::string sampleDisplayName(const LanguageTable& language, const std::string& fileName,
                              const std::string& storedName) {
    // The Japanese interface always shows the stored name.
    if (language.isJapanese())
        return storedName;
    // Both the file name and the Japanese name must match exactly, so a sample the user renamed
    // keeps its new name, and a name differing in case finds no row.
    for (const SampleName& sample : shippedSamples)
        if (sample.fileName == fileName && sample.japanese == storedName)
            return std::string(sample.english);
    return storedName;
}

} // namespace hozokko
