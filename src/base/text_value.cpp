// Reading the leading number of a box's text, and the ASCII form of numbers
// typed in full width (declared in text_value.h).
#include "base/text_value.h"

#include <cctype>
#include <charconv>
#include <string>

#include "base/utf8.h"

namespace hozokko {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

constexpr char32_t fullWidthZero = U'\uFF10';
constexpr char32_t fullWidthNine = U'\uFF19';

// The ASCII character a full-width number character stands for; 0 for none.
char32_t asciiOfNumberCharacter(char32_t c) {
    if (c >= fullWidthZero && c <= fullWidthNine)
        return U'0' + (c - fullWidthZero);
    switch (c) {
    case U'\uFF0E': // FULLWIDTH FULL STOP
        return U'.';
    case U'\uFF0D': // FULLWIDTH HYPHEN-MINUS
    case U'\u2212': // MINUS SIGN
        return U'-';
    case U'\uFF0B': // FULLWIDTH PLUS SIGN
        return U'+';
    case U'\u3000': // IDEOGRAPHIC SPACE
        return U' ';
    default:
        return 0;
    }
}

} // namespace

double textValue(std::string_view text) {
    // Blanks may stand anywhere inside the number ("1 00" is 100); collect
    // the characters that form it, then convert.
    std::string number;
    std::size_t k = 0;
    auto skipBlanks = [&] {
        while (k < text.size() && isBlank(text[k]))
            ++k;
    };
    skipBlanks();
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        negative = text[k++] == '-';
    bool digits = false;
    bool point = false;
    for (skipBlanks(); k < text.size(); skipBlanks()) {
        const char c = text[k];
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
        ++k;
    }
    if (!digits)
        return 0;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E' || text[k] == 'd' || text[k] == 'D')) {
        std::string exponent = "e";
        std::size_t e = k + 1;
        while (e < text.size() && isBlank(text[e]))
            ++e;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            exponent += text[e++];
        bool exponentDigits = false;
        for (; e < text.size(); ++e) {
            if (isBlank(text[e]))
                continue;
            if (!isDigit(text[e]))
                break;
            exponentDigits = true;
            exponent += text[e];
        }
        if (exponentDigits)
            number += exponent;
    }
    // from_chars, unlike strtod, ignores the locale the window may have set.
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

std::string asciiNumberText(std::string_view typed) {
    std::u32string characters = toCodePoints(typed);
    bool changed = false;
    for (char32_t& c : characters)
        if (const char32_t ascii = asciiOfNumberCharacter(c)) {
            c = ascii;
            changed = true;
        }
    // Text without such characters comes back byte for byte (an invalid
    // byte is not turned into U+FFFD).
    return changed ? fromCodePoints(characters) : std::string(typed);
}

double typedNumber(std::string_view typed) {
    return textValue(asciiNumberText(typed));
}

} // namespace hozokko
