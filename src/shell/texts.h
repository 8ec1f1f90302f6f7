// The one catalogue of the texts the user sees. A text of the language table
// is written where it is used as {"built-in Japanese", number}; a text of our
// own, which the table has no number for, as {"Japanese", "English"}. Both
// are looked up with `text`, so every window, message and printout follows
// the chosen language the same way.
#pragma once

#include <string>
#include <string_view>

namespace hozokko {

struct LanguageTable;

// A numbered text of the language table, with its built-in Japanese.
struct LanguageText {
    std::string_view japanese;
    int number = 0;
};

// A text of our own in both languages.
struct OwnText {
    std::string_view japanese;
    std::string_view english;
};

// The built-in Japanese when the interface is Japanese, entry `number` of the
// table's column otherwise (empty when the table has none).
std::string text(const LanguageTable& language, LanguageText numbered);

// The Japanese or the English, as the interface is.
std::string text(const LanguageTable& language, OwnText own);

} // namespace hozokko
