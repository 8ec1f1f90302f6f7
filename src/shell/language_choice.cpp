// Choice of the language file.
#include "shell/language_choice.h"

namespace hozokko {

std::optional<LanguageChoice> parseLanguageChoice(std::string_view value) {
    // Matching is exact: "JA" or "en_US" give nullopt, not a language.
    if (value.empty())
        return LanguageChoice::automatic;
    if (value == "ja")
        return LanguageChoice::japanese;
    if (value == "en")
        return LanguageChoice::english;
    return std::nullopt;
}

LanguageChoice languageFromLocale(std::string_view lcAll, std::string_view lcMessages,
                                  std::string_view lang) {
    std::string_view locale = lang;
    // An empty variable counts as unset. For example, LC_ALL empty, LC_MESSAGES "ja_JP.UTF-8" and
    // LANG "C" picks LC_MESSAGES and gives Japanese.
    if (!lcAll.empty())
        locale = lcAll;
    else if (!lcMessages.empty())
        locale = lcMessages;
    // Any other locale, including none at all, selects English.
    return locale.starts_with("ja") ? LanguageChoice::japanese : LanguageChoice::english;
}

std::filesystem::path languageFileFor(const std::filesystem::path& programFolder,
                                      LanguageChoice choice, const EnvironmentLookup& variable) {
    // The environment is read only for the automatic choice.
    if (choice == LanguageChoice::automatic)
        choice = languageFromLocale(variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"));
    return programFolder / (choice == LanguageChoice::japanese ? "LanguageJP.txt" : "Language.txt");
}

} // namespace hozokko
