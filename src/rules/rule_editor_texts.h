// The texts of the rule editor in the interface language: captions, the
// grids' headers and the messages of saving.
#pragma once

#include <array>
#include <string>

namespace hozokko {

struct LanguageTable;

struct RuleEditorTexts {
    std::string caption;
    std::string directionFrame;
    std::array<std::string, 3> directions; // "幅", "高さ", "奥行き"
    std::array<std::string, 2> tabs;       // "サイズ変化量", "リピート部材"
    std::string nameLabel;
    std::string limitFrame;
    std::string minimum, maximum;
    std::array<std::string, 3> limitRows; // "幅", "高さ", "奥"
    std::string finish, clearAll;
    // The five fixed columns of both grids.
    std::array<std::string, 5> fixedHeaders;
    // The change columns of every direction.
    std::array<std::string, 5> changeHeaders;
    // The repeat columns: a direction prefix before each field's name.
    std::array<std::string, 3> repeatPrefixes;
    std::array<std::string, 10> repeatHeaders;
    std::string clearQuestion;
    std::string saveQuestion;
};

RuleEditorTexts ruleEditorTexts(const LanguageTable& language);

// "Enter a number as the minimum of width.": a limit box that holds no number.
std::string limitNotANumberMessage(const LanguageTable& language, int direction, bool maximum);
// A minimum above the maximum of the same direction.
std::string limitsCrossedMessage(const LanguageTable& language, int direction);
// The rule file could not be written; `path` names it.
std::string ruleFileNotWrittenMessage(const LanguageTable& language, const std::string& path);

} // namespace hozokko
