// Looking up the texts the user sees.
#include "shell/texts.h"

#include "shell/language_table.h"

namespace hozokko {

std::string text(const LanguageTable& language, LanguageText numbered) {
    return language.isJapanese() ? std::string(numbered.japanese)
                                 : languageText(language, numbered.number);
}

std::string text(const LanguageTable& language, OwnText own) {
    return std::string(language.isJapanese() ? own.japanese : own.english);
}

} // namespace hozokko
