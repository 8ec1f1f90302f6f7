// Line geometry, fixed-width text columns and the folder picker.
#include "shell/shared_routines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/rounding.h"
#include "base/utf8.h"

namespace hozokko {

namespace {

// Full-width forms of the half-width katakana block U+FF61..U+FF9F.
constexpr std::array<char32_t, 63> fullWidthKana = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜',
};

// Subtracting firstHalfKana indexes fullWidthKana: U+FF61 maps to entry 0 and U+FF9F to entry 62.
constexpr char32_t firstHalfKana = 0xFF61;
constexpr char32_t halfVoicedMark = 0xFF9E;
constexpr char32_t halfSemiVoicedMark = 0xFF9F;
constexpr char32_t fullBlank = 0x3000;

// The range includes both marks, so a mark standing alone still converts through the table.
bool isHalfKana(char32_t c) {
    return c >= firstHalfKana && c <= halfSemiVoicedMark;
}

// Kana that take the voiced mark; each voiced form is the next code point
// (the semi-voiced one the one after), except ウ whose voiced form is ヴ.
constexpr std::u32string_view voiceableKana = U"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u32string_view semiVoiceableKana = U"ハヒフヘホ";

// The voiced or semi-voiced form of a full-width kana; 0 when it has none.
char32_t voicedForm(char32_t kana, bool semiVoiced) {
    if (semiVoiced)
        return semiVoiceableKana.find(kana) != std::u32string_view::npos ? kana + 2 : 0;
    if (kana == U'ウ')
        return U'ヴ';
    // The voiced form is the next code point: カ U+30AB gives ガ U+30AC.
    return voiceableKana.find(kana) != std::u32string_view::npos ? kana + 1 : 0;
}

char32_t toFullWidthChar(char32_t c) {
    if (c == U' ')
        return fullBlank;
    // Printable ASCII moves by a fixed offset into the full-width forms: '!' 0x21 becomes U+FF01
    // and 'A' becomes U+FF21.
    if (c >= 0x21 && c <= 0x7E)
        return c - 0x21 + 0xFF01;
    if (isHalfKana(c))
        return fullWidthKana[c - firstHalfKana];
    return c;
}

void appendHalfWidth(char32_t c, std::u32string& out) {
    if (c == fullBlank) {
        out.push_back(U' ');
        return;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
        out.push_back(c - 0xFF01 + 0x21);
        return;
    }
    for (std::size_t i = 0; i < fullWidthKana.size(); ++i) {
        const char32_t half = firstHalfKana + static_cast<char32_t>(i);
        if (fullWidthKana[i] == c) {
            out.push_back(half);
            return;
        }
        // A voiced kana becomes its base and the separate voiced mark.
        if (half < halfVoicedMark) {
            for (bool semi : {false, true}) {
                const char32_t voiced = voicedForm(fullWidthKana[i], semi);
                // For ガ the match is found at ｶ (U+FF76), so the output is ｶ followed by ﾞ.
                if (voiced != 0 && voiced == c) {
                    out.push_back(half);
                    out.push_back(semi ? halfSemiVoicedMark : halfVoicedMark);
                    return;
                }
            }
        }
    }
    // A character with no half-width form passes through unchanged.
    out.push_back(c);
}

// The column's characters: round(width / 2) of them, halves to even.
std::size_t columnCharacters(int width) {
    // Width 5 gives 2 characters and width 7 gives 4; a width of zero or below gives none.
    const int16_t count = cInt(width / 2.0);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::u32string widthConverted(std::string_view text, const LanguageTable& language) {
    // A Japanese table converts to full width and any other to half width, before characters are
    // counted.
    return toCodePoints(language.isJapanese() ? toFullWidth(text) : toHalfWidth(text));
}

} // namespace

float lineAngle(float x1, float y1, float x2, float y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    constexpr double pi = std::numbers::pi;
    // Near-vertical lines would make dy/dx explode, so they get ±π/2; a zero-length line gets 0.
    if (std::fabs(dx) <= 1e-7) {
        if (dy > 0)
            return static_cast<float>(pi / 2);
        if (dy < 0)
            return static_cast<float>(-pi / 2);
        return 0.0f;
    }
    double angle = std::atan(dy / dx);
    // Here atan covers only (-π/2, π/2); adding π moves the angle into the left half-plane, and
    // wrapping keeps the result within (-π, π]. From (0,0) to (-1,-1): π/4 + π exceeds π, giving
    // -3π/4.
    if (dx < 0) {
        angle += pi;
        if (angle > pi)
            angle -= 2 * pi;
    }
    return static_cast<float>(angle);
}

float pointLineDistance(float x1, float y1, float x2, float y2, float px, float py) {
    // Horizontal and vertical lines return the signed offset directly, with no slope.
    if (y1 == y2)
        return y1 - py;
    if (x1 == x2)
        return px - x1;
    const double slope = (static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2);
    const double distance = (py - slope * px - (y1 - slope * x1)) / std::sqrt(1 + slope * slope);
    // Line (0,0)-(1,1) with point (0,1): slope 1, (1 - 0 - 0)/√2 ≈ 0.707, negated because x2 > x1.
    return static_cast<float>(x2 > x1 ? -distance : distance);
}

std::string toFullWidth(std::string_view text) {
    const std::u32string in = toCodePoints(text);
    std::u32string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char32_t full = toFullWidthChar(in[i]);
        // A half-width kana followed by its voiced mark becomes one character.
        if (isHalfKana(in[i]) && i + 1 < in.size() &&
            (in[i + 1] == halfVoicedMark || in[i + 1] == halfSemiVoicedMark)) {
            if (const char32_t voiced = voicedForm(full, in[i + 1] == halfSemiVoicedMark)) {
                out.push_back(voiced);
                ++i;
                continue;
            }
        }
        out.push_back(full);
    }
    return fromCodePoints(out);
}

std::string toHalfWidth(std::string_view text) {
    std::u32string out;
    for (char32_t c : toCodePoints(text))
        appendHalfWidth(c, out);
    return fromCodePoints(out);
}

std::string padRight(std::string_view text, int width, const LanguageTable& language) {
    std::string padded(text);
    padded.append(static_cast<std::size_t>(std::max(width, 0)), ' ');
    const std::u32string converted = widthConverted(padded, language);
    // "AB" at width 6 in Japanese becomes "AB" plus six blanks, converted to full width and cut to
    // 3 characters: "ＡＢ" and a full-width blank.
    return fromCodePoints(std::u32string_view(converted).substr(0, columnCharacters(width)));
}

std::string padLeft(std::string_view text, int width, const LanguageTable& language) {
    std::string padded(static_cast<std::size_t>(std::max(width, 0)), ' ');
    padded.append(text);
    const std::u32string converted = widthConverted(padded, language);
    // The last characters are kept, so a text too long is cut on the left: "12345" at width 4,
    // half width, gives "45".
    const std::size_t keep = std::min(columnCharacters(width), converted.size());
    return fromCodePoints(std::u32string_view(converted).substr(converted.size() - keep));
}

std::string pickFolder(Dialogs& dialogs, const std::string& title, const std::string& startFolder) {
    const auto chosen = dialogs.browseForFolder(title, startFolder);
    // On cancel the start folder comes back unchanged.
    if (!chosen)
        return startFolder;
    // The picker's answer ends at its first NUL.
    return chosen->substr(0, chosen->find('\0'));
}

} // namespace hozokko
