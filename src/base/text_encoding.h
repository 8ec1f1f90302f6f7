// Conversion between the CP932 bytes of the program's files and the UTF-8
// text it keeps in memory. Only file readers and writers call these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hozokko {

// CP932 bytes to UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> cp932ToUtf8(std::string_view bytes);

// UTF-8 to CP932. Characters CP932 cannot hold become "?", as the system's
// own ANSI conversion does; `replaced` counts them when given.
std::string utf8ToCp932(std::string_view text, std::size_t* replaced = nullptr);

} // namespace hozokko
