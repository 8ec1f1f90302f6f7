// The table of user-interface texts, read from Language.txt beside the
// program. Japanese texts are built in; the table supplies the texts of the
// other language by number.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/shell_state.h"

namespace hozokko {

enum class LanguageLoadResult {
    loaded,            // a language was chosen (Japanese or the table's)
    missingFile,       // no Language.txt: nothing chosen, every text empty
    endWithMessage,    // the file ends inside a record: show `message`, then end
    endWithoutMessage, // any other read error: end without a message
};

struct LanguageLoadOutcome {
    LanguageLoadResult result = LanguageLoadResult::loaded;
    std::string message;
};

// Reads the language file into `table`; the caller acts on the result.
LanguageLoadOutcome loadLanguageTable(LanguageTable& table, const std::filesystem::path& file);

// Entry `number` of the chosen column; empty when there is none. The texts
// the user sees are looked up through `text` (shell/texts.h).
std::string languageText(const LanguageTable& table, int number);

// Chooses the built-in Japanese texts: code "JP", column 0, and "JP" in entry
// 0 of column 0, the entry the main window tests before replacing captions.
void selectJapanese(LanguageTable& table);

} // namespace hozokko
