// UTF-8 decoding and encoding.
#include "base/utf8.h"

namespace hozokko {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one character at `i` and advances past it.
char32_t decodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t value = 0;
    // The lead byte's top bits give the number of continuation bytes, its low bits the top of the
    // value.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A continuation byte, or a byte 0xF8 or above, cannot start a character; only that one
        // byte is consumed.
        return replacement;
    }
    for (int k = 0; k < extra; ++k) {
        // On a missing or wrong continuation byte, what was read gives one U+FFFD and the wrong
        // byte is left to start the next character.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return replacement;
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value;
}

void encodeOne(char32_t c, std::string& out) {
    // Sizes follow the value, so a U+FFFD is written as three bytes.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u32string toCodePoints(std::string_view text) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(decodeOne(text, i));
    return out;
}

std::string fromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        encodeOne(c, out);
    return out;
}

std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // Steps exactly as toCodePoints does, so the count equals the length of its result.
    for (std::size_t i = 0; i < text.size(); ++count)
        decodeOne(text, i);
    return count;
}

std::string utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        decodeOne(text, i);
    // The cut is taken from the original bytes, so invalid bytes are kept, not replaced; a count
    // past the end gives the whole text.
    return std::string(text.substr(0, i));
}

} // namespace hozokko
