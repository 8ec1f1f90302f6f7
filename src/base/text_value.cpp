// Reading the leading number of a box's text (declared in text_value.h).
#include "base/text_value.h"

#include <cctype>
#include <charconv>
#include <string>

namespace hozokko {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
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

} // namespace hozokko
