// Which language file the program loads: the user's choice from the command
// line, else the system locale. The shipped files are Language.txt (Japanese
// and English texts, English chosen) and LanguageJP.txt (Japanese chosen).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/system.h"

namespace hozokko {

enum class LanguageChoice { automatic, japanese, english };

// "ja", "en", or empty for automatic; nullopt for anything else.
std::optional<LanguageChoice> parseLanguageChoice(std::string_view value);

// The locale's language by the usual precedence (the first of LC_ALL,
// LC_MESSAGES and LANG that is set): Japanese when it starts with "ja",
// English otherwise.
LanguageChoice languageFromLocale(std::string_view lcAll, std::string_view lcMessages,
                                  std::string_view lang);

// The language file in `programFolder` for the choice; automatic asks the
// locale through `variable`.
std::filesystem::path
languageFileFor(const std::filesystem::path& programFolder, LanguageChoice choice,
                const EnvironmentLookup& variable = processEnvironmentVariable);

} // namespace hozokko
