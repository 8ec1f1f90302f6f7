// The rule editor's texts in Japanese and English.
#include "rules/rule_editor_texts.h"

#include <fmt/format.h>

#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// % 3 keeps a direction of 0 to 2 on its own row in the three-entry limitRows array.
const std::string& limitRow(const RuleEditorTexts& t, int direction) {
    return t.limitRows[static_cast<std::size_t>(direction % 3)];
}

} // namespace

// Each text call picks one side of the Japanese/English pair from the language table, and the
// whole table is built anew on each call. "No." and the repeat field names are the same in both
// languages.
RuleEditorTexts ruleEditorTexts(const LanguageTable& l) {
    RuleEditorTexts t;
    t.caption = text(l, {"可変サイズ適用量設定", "Resize rules"});
    t.directionFrame = text(l, {"サイズ変化の方向", "Direction of the size change"});
    t.directions = {text(l, {"幅", "Width"}), text(l, {"高さ", "Height"}),
                    text(l, {"奥行き", "Depth"})};
    t.tabs = {text(l, {"サイズ変化量", "Change amounts"}),
              text(l, {"リピート部材", "Repeated parts"})};
    t.nameLabel = text(l, {"作品名", "Work name"});
    t.limitFrame = text(l, {"サイズリミット", "Size limits"});
    t.minimum = text(l, {"最小", "Minimum"});
    t.maximum = text(l, {"最大", "Maximum"});
    t.limitRows = {text(l, {"幅", "Width"}), text(l, {"高さ", "Height"}), text(l, {"奥", "Depth"})};
    t.finish = text(l, {"編集終了", "Finish editing"});
    t.clearAll = text(l, {"全クリア", "Clear all"});
    t.fixedHeaders = {"No.", text(l, {"材料名", "Material"}), text(l, {"幅", "Width"}),
                      text(l, {"厚み", "Thickness"}), text(l, {"長さ", "Length"})};
    t.changeHeaders = {text(l, {"長さ変換%", "Length %"}), text(l, {"移動X%", "Move X %"}),
                       text(l, {"移動Y%", "Move Y %"}), text(l, {"移動Z%", "Move Z %"}),
                       text(l, {"幅ﾘｻｲｽﾞ%", "Width %"})};
    // fillRuleGrids joins a prefix and a field name into one header. For example, "W " + "RptX"
    // gives "W RptX" in English, and the Japanese prefix has no space.
    t.repeatPrefixes = {text(l, {"幅", "W "}), text(l, {"高", "H "}), text(l, {"奥", "D "})};
    t.repeatHeaders = {"LMin", "LMax", "WMin", "WMax",  "RptNo",
                       "RptX", "RptY", "RptZ", "RptCt", "RptInd"};
    t.clearQuestion = text(l, {"すべての部材の変化量とリピートの設定を0にして保存します。\n"
                               "よろしいですか？",
                               "Every change amount and repeat setting of every part becomes 0 "
                               "and is saved.\nDo you want to go on?"});
    t.saveQuestion = text(l, {"変更した設定を保存しますか？", "Save the changed settings?"});
    return t;
}

// The row name and the word minimum or maximum fill {0} and {1}. They appear in a different order
// in the two languages, hence the positional indices. fmt::runtime is used because the format
// string is chosen at run time.
std::string limitNotANumberMessage(const LanguageTable& l, int direction, bool maximum) {
    const RuleEditorTexts t = ruleEditorTexts(l);
    return fmt::format(
        fmt::runtime(text(l, {"サイズリミットの「{0}」の{1}に数値を入力して下さい。",
                              "Enter a number as the {1} of {0} in the size limits."})),
        limitRow(t, direction),
        maximum ? text(l, {"最大", "maximum"}) : text(l, {"最小", "minimum"}));
}

// Builds the whole text table only to look up the row name of the direction.
std::string limitsCrossedMessage(const LanguageTable& l, int direction) {
    return fmt::format(
        fmt::runtime(text(l, {"サイズリミットの「{0}」の最小が最大より大きくなっています。",
                              "The minimum of {0} in the size limits is above its maximum."})),
        limitRow(ruleEditorTexts(l), direction));
}

// The path follows the message on its own line.
std::string ruleFileNotWrittenMessage(const LanguageTable& l, const std::string& path) {
    return text(l, {"可変サイズの設定を保存出来ませんでした。\n",
                    "The resize rules could not be saved.\n"}) +
           path;
}

} // namespace hozokko
