// The number at the start of a text box's contents, read the way the program
// reads its boxes: blanks skipped, reading stops at the first
// character that cannot continue the number, no number gives 0.
#pragma once

#include <string>
#include <string_view>

namespace hozokko {

double textValue(std::string_view text);

// The characters a number is written with, as typed with a Japanese input
// method on (full-width digits, point, signs and blank, and the minus sign
// U+2212), in their ASCII form; every other character is kept as it is.
// Each character becomes one character, so a cursor position stays valid.
std::string asciiNumberText(std::string_view typed);

// The number a user typed in a number box: `textValue` of the ASCII form.
double typedNumber(std::string_view typed);

} // namespace hozokko
