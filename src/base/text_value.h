// The number at the start of a text box's contents, read the way the program
// reads its boxes: blanks skipped, reading stops at the first
// character that cannot continue the number, no number gives 0.
#pragma once

#include <string_view>

namespace hozokko {

double textValue(std::string_view text);

} // namespace hozokko
