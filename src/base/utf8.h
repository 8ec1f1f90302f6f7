// Character-level access to UTF-8 text, for the places that count characters
// rather than bytes (fixed-width columns, names cut by characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hozokko {

// Code points of the text; an invalid byte becomes U+FFFD.
std::u32string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u32string_view codePoints);

std::size_t utf8CharacterCount(std::string_view text);
// The first `count` characters of the text.
std::string utf8Prefix(std::string_view text, std::size_t count);

} // namespace hozokko
