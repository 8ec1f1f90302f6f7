// Mending the ToUnicode maps of a PDF file written by the painting backend.
#include "platform/pdf_text_map.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

namespace hozokko {

namespace {

// Kangxi radicals and the CJK radical supplement with their ideographs
// (their compatibility decompositions).
constexpr std::array<std::pair<char32_t, char32_t>, 216> radicals{{
    {0x2E9F, 0x6BCD}, {0x2EF3, 0x9F9F}, {0x2F00, 0x4E00}, {0x2F01, 0x4E28}, {0x2F02, 0x4E36},
    {0x2F03, 0x4E3F}, {0x2F04, 0x4E59}, {0x2F05, 0x4E85}, {0x2F06, 0x4E8C}, {0x2F07, 0x4EA0},
    {0x2F08, 0x4EBA}, {0x2F09, 0x513F}, {0x2F0A, 0x5165}, {0x2F0B, 0x516B}, {0x2F0C, 0x5182},
    {0x2F0D, 0x5196}, {0x2F0E, 0x51AB}, {0x2F0F, 0x51E0}, {0x2F10, 0x51F5}, {0x2F11, 0x5200},
    {0x2F12, 0x529B}, {0x2F13, 0x52F9}, {0x2F14, 0x5315}, {0x2F15, 0x531A}, {0x2F16, 0x5338},
    {0x2F17, 0x5341}, {0x2F18, 0x535C}, {0x2F19, 0x5369}, {0x2F1A, 0x5382}, {0x2F1B, 0x53B6},
    {0x2F1C, 0x53C8}, {0x2F1D, 0x53E3}, {0x2F1E, 0x56D7}, {0x2F1F, 0x571F}, {0x2F20, 0x58EB},
    {0x2F21, 0x5902}, {0x2F22, 0x590A}, {0x2F23, 0x5915}, {0x2F24, 0x5927}, {0x2F25, 0x5973},
    {0x2F26, 0x5B50}, {0x2F27, 0x5B80}, {0x2F28, 0x5BF8}, {0x2F29, 0x5C0F}, {0x2F2A, 0x5C22},
    {0x2F2B, 0x5C38}, {0x2F2C, 0x5C6E}, {0x2F2D, 0x5C71}, {0x2F2E, 0x5DDB}, {0x2F2F, 0x5DE5},
    {0x2F30, 0x5DF1}, {0x2F31, 0x5DFE}, {0x2F32, 0x5E72}, {0x2F33, 0x5E7A}, {0x2F34, 0x5E7F},
    {0x2F35, 0x5EF4}, {0x2F36, 0x5EFE}, {0x2F37, 0x5F0B}, {0x2F38, 0x5F13}, {0x2F39, 0x5F50},
    {0x2F3A, 0x5F61}, {0x2F3B, 0x5F73}, {0x2F3C, 0x5FC3}, {0x2F3D, 0x6208}, {0x2F3E, 0x6236},
    {0x2F3F, 0x624B}, {0x2F40, 0x652F}, {0x2F41, 0x6534}, {0x2F42, 0x6587}, {0x2F43, 0x6597},
    {0x2F44, 0x65A4}, {0x2F45, 0x65B9}, {0x2F46, 0x65E0}, {0x2F47, 0x65E5}, {0x2F48, 0x66F0},
    {0x2F49, 0x6708}, {0x2F4A, 0x6728}, {0x2F4B, 0x6B20}, {0x2F4C, 0x6B62}, {0x2F4D, 0x6B79},
    {0x2F4E, 0x6BB3}, {0x2F4F, 0x6BCB}, {0x2F50, 0x6BD4}, {0x2F51, 0x6BDB}, {0x2F52, 0x6C0F},
    {0x2F53, 0x6C14}, {0x2F54, 0x6C34}, {0x2F55, 0x706B}, {0x2F56, 0x722A}, {0x2F57, 0x7236},
    {0x2F58, 0x723B}, {0x2F59, 0x723F}, {0x2F5A, 0x7247}, {0x2F5B, 0x7259}, {0x2F5C, 0x725B},
    {0x2F5D, 0x72AC}, {0x2F5E, 0x7384}, {0x2F5F, 0x7389}, {0x2F60, 0x74DC}, {0x2F61, 0x74E6},
    {0x2F62, 0x7518}, {0x2F63, 0x751F}, {0x2F64, 0x7528}, {0x2F65, 0x7530}, {0x2F66, 0x758B},
    {0x2F67, 0x7592}, {0x2F68, 0x7676}, {0x2F69, 0x767D}, {0x2F6A, 0x76AE}, {0x2F6B, 0x76BF},
    {0x2F6C, 0x76EE}, {0x2F6D, 0x77DB}, {0x2F6E, 0x77E2}, {0x2F6F, 0x77F3}, {0x2F70, 0x793A},
    {0x2F71, 0x79B8}, {0x2F72, 0x79BE}, {0x2F73, 0x7A74}, {0x2F74, 0x7ACB}, {0x2F75, 0x7AF9},
    {0x2F76, 0x7C73}, {0x2F77, 0x7CF8}, {0x2F78, 0x7F36}, {0x2F79, 0x7F51}, {0x2F7A, 0x7F8A},
    {0x2F7B, 0x7FBD}, {0x2F7C, 0x8001}, {0x2F7D, 0x800C}, {0x2F7E, 0x8012}, {0x2F7F, 0x8033},
    {0x2F80, 0x807F}, {0x2F81, 0x8089}, {0x2F82, 0x81E3}, {0x2F83, 0x81EA}, {0x2F84, 0x81F3},
    {0x2F85, 0x81FC}, {0x2F86, 0x820C}, {0x2F87, 0x821B}, {0x2F88, 0x821F}, {0x2F89, 0x826E},
    {0x2F8A, 0x8272}, {0x2F8B, 0x8278}, {0x2F8C, 0x864D}, {0x2F8D, 0x866B}, {0x2F8E, 0x8840},
    {0x2F8F, 0x884C}, {0x2F90, 0x8863}, {0x2F91, 0x897E}, {0x2F92, 0x898B}, {0x2F93, 0x89D2},
    {0x2F94, 0x8A00}, {0x2F95, 0x8C37}, {0x2F96, 0x8C46}, {0x2F97, 0x8C55}, {0x2F98, 0x8C78},
    {0x2F99, 0x8C9D}, {0x2F9A, 0x8D64}, {0x2F9B, 0x8D70}, {0x2F9C, 0x8DB3}, {0x2F9D, 0x8EAB},
    {0x2F9E, 0x8ECA}, {0x2F9F, 0x8F9B}, {0x2FA0, 0x8FB0}, {0x2FA1, 0x8FB5}, {0x2FA2, 0x9091},
    {0x2FA3, 0x9149}, {0x2FA4, 0x91C6}, {0x2FA5, 0x91CC}, {0x2FA6, 0x91D1}, {0x2FA7, 0x9577},
    {0x2FA8, 0x9580}, {0x2FA9, 0x961C}, {0x2FAA, 0x96B6}, {0x2FAB, 0x96B9}, {0x2FAC, 0x96E8},
    {0x2FAD, 0x9751}, {0x2FAE, 0x975E}, {0x2FAF, 0x9762}, {0x2FB0, 0x9769}, {0x2FB1, 0x97CB},
    {0x2FB2, 0x97ED}, {0x2FB3, 0x97F3}, {0x2FB4, 0x9801}, {0x2FB5, 0x98A8}, {0x2FB6, 0x98DB},
    {0x2FB7, 0x98DF}, {0x2FB8, 0x9996}, {0x2FB9, 0x9999}, {0x2FBA, 0x99AC}, {0x2FBB, 0x9AA8},
    {0x2FBC, 0x9AD8}, {0x2FBD, 0x9ADF}, {0x2FBE, 0x9B25}, {0x2FBF, 0x9B2F}, {0x2FC0, 0x9B32},
    {0x2FC1, 0x9B3C}, {0x2FC2, 0x9B5A}, {0x2FC3, 0x9CE5}, {0x2FC4, 0x9E75}, {0x2FC5, 0x9E7F},
    {0x2FC6, 0x9EA5}, {0x2FC7, 0x9EBB}, {0x2FC8, 0x9EC3}, {0x2FC9, 0x9ECD}, {0x2FCA, 0x9ED1},
    {0x2FCB, 0x9EF9}, {0x2FCC, 0x9EFD}, {0x2FCD, 0x9F0E}, {0x2FCE, 0x9F13}, {0x2FCF, 0x9F20},
    {0x2FD0, 0x9F3B}, {0x2FD1, 0x9F4A}, {0x2FD2, 0x9F52}, {0x2FD3, 0x9F8D}, {0x2FD4, 0x9F9C},
    {0x2FD5, 0x9FA0},
}};

std::string hex4(char32_t value) {
    char buffer[8];
    // The result is uppercase with at least four digits: 0x41 gives "0041". Values above FFFF give
    // more digits.
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(value));
    return buffer;
}

std::optional<char32_t> parseHex(std::string_view text) {
    unsigned value = 0;
    // The whole text must be hexadecimal; "12G" or an empty view gives nullopt rather than a
    // partial value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<char32_t>(value);
}

bool isRadical(char32_t c) {
    // A character counts as a radical only when the table maps it to something other than itself.
    return ideographOfRadical(c) != c;
}

// "<a> <b> <u>" with a < b: the characters u, u + 1, ... as a list when one is a radical.
std::string mendRangeLine(const std::string& line) {
    // Only a whole line of exactly three four-digit tokens matches. Lines already in array form
    // are left to mendTokens.
    static const std::regex range(
        R"(^\s*<([0-9A-Fa-f]{4})>\s*<([0-9A-Fa-f]{4})>\s*<([0-9A-Fa-f]{4})>\s*$)");
    std::smatch match;
    if (!std::regex_match(line, match, range))
        return line;
    const auto first = parseHex(match[1].str());
    const auto last = parseHex(match[2].str());
    const auto start = parseHex(match[3].str());
    // A range whose last code is not above its first is returned unchanged.
    if (!first || !last || !start || *last <= *first)
        return line;
    bool touches = false;
    // For example, "<0010> <0012> <XXXX>" covers three source codes, mapped to XXXX, XXXX + 1 and
    // XXXX + 2. If any of those three is in the table, the line is rewritten.
    for (char32_t i = 0; i <= *last - *first; ++i)
        touches = touches || isRadical(*start + i);
    if (!touches)
        return line;
    // The line becomes the array form: "<0010> <0012> [<a> <b> <c> ]", where each entry is the
    // mapped character for that step and the original source tokens keep their spelling. If none
    // of the targets is a radical, the line is kept, because consecutive ideographs would not stay
    // consecutive.
    std::string mended = "<" + match[1].str() + "> <" + match[2].str() + "> [";
    for (char32_t i = 0; i <= *last - *first; ++i)
        mended += "<" + hex4(ideographOfRadical(*start + i)) + "> ";
    return mended + "]";
}

// Every four-digit character after the first `codes` tokens (the glyph codes).
std::string mendTokens(const std::string& line, int codes) {
    static const std::regex token(R"(<([0-9A-Fa-f]{4})>)");
    // The text between tokens is copied unchanged. Tokens are counted in order, and the first
    // `codes` of them, the glyph codes, are never replaced.
    std::string result;
    int seen = 0;
    auto position = line.cbegin();
    for (std::sregex_iterator it(line.begin(), line.end(), token), end; it != end; ++it) {
        const std::smatch& match = *it;
        result.append(position, match[0].first);
        const auto value = parseHex(match[1].str());
        // For a bfchar line "<0003> <XXXX>", codes is 1: the glyph code 0003 stays and only XXXX
        // may be replaced. For range lines, codes is 2.
        if (seen++ >= codes && value && isRadical(*value))
            result += "<" + hex4(ideographOfRadical(*value)) + ">";
        else
            result += match[0].str();
        position = match[0].second;
    }
    result.append(position, line.cend());
    return result;
}

// All four fields are byte offsets or sizes within the whole PDF string.
struct Stream {
    std::size_t lengthAt = 0; // the digits of /Length
    std::size_t lengthDigits = 0;
    std::size_t dataAt = 0;
    std::size_t dataLength = 0;
};

} // namespace

char32_t ideographOfRadical(char32_t character) {
    // This is a binary search, so the table must stay sorted by its first member. A character not
    // listed comes back unchanged.
    const auto it = std::lower_bound(
        radicals.begin(), radicals.end(), character,
        [](const std::pair<char32_t, char32_t>& entry, char32_t c) { return entry.first < c; });
    return it != radicals.end() && it->first == character ? it->second : character;
}

std::string mapRadicalsToIdeographs(std::string_view characterMap) {
    std::string result;
    enum class Section { none, ranges, characters } section = Section::none;
    std::size_t begin = 0;
    // The map is handled line by line as a small state machine. Marker lines and lines outside a
    // bfrange or bfchar section are copied unchanged.
    while (begin < characterMap.size()) {
        std::size_t end = characterMap.find('\n', begin);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = characterMap.size();
        std::string line(characterMap.substr(begin, end - begin));
        // The begin markers are tested before "endbf" and before any content handling, so a marker
        // line itself is never mended.
        if (line.find("beginbfrange") != std::string::npos)
            section = Section::ranges;
        else if (line.find("beginbfchar") != std::string::npos)
            section = Section::characters;
        else if (line.find("endbf") != std::string::npos)
            section = Section::none;
        else if (section == Section::ranges)
            line = mendTokens(mendRangeLine(line), 2);
        else if (section == Section::characters)
            line = mendTokens(line, 1);
        result += line;
        // A line is followed by '\n' only if one followed it in the input. When nothing is mended,
        // the output therefore has exactly the input's bytes and length.
        if (!lastLine)
            result += '\n';
        begin = end + 1;
    }
    return result;
}

std::string readablePdfText(std::string pdf) {
    // The character maps: streams with a direct length that begin a CMap.
    static const std::regex streamStart(R"(/Length (\d+)\s*>>\s*stream\r?\n)");
    std::vector<Stream> maps;
    // The regex reads the raw file, so only streams whose CMap text is stored uncompressed, and
    // that contain both markers, are collected.
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), streamStart), end; it != end; ++it) {
        const std::smatch& match = *it;
        Stream stream;
        stream.lengthAt = static_cast<std::size_t>(match.position(1));
        stream.lengthDigits = static_cast<std::size_t>(match.length(1));
        stream.dataAt = static_cast<std::size_t>(match.position(0) + match.length(0));
        stream.dataLength = std::stoul(match[1].str());
        // If any declared length runs past the end of the file, the whole file is returned
        // untouched, even if maps were already found.
        if (stream.dataAt + stream.dataLength > pdf.size())
            return pdf;
        const std::string_view data(pdf.data() + stream.dataAt, stream.dataLength);
        if (data.find("begincmap") != std::string_view::npos &&
            data.find("/Ordering (UCS)") != std::string_view::npos)
            maps.push_back(stream);
    }

    // Mend from the back, so earlier positions hold; keep the shifts.
    std::vector<std::pair<std::size_t, long>> shifts; // position, bytes added after it
    // Maps are mended from last to first, so the offsets recorded for earlier maps stay valid
    // after later ones change size.
    for (auto it = maps.rbegin(); it != maps.rend(); ++it) {
        const std::string mended =
            mapRadicalsToIdeographs(std::string_view(pdf.data() + it->dataAt, it->dataLength));
        // A map that comes out identical is skipped and records no shift.
        if (mended.size() == it->dataLength && pdf.compare(it->dataAt, it->dataLength, mended) == 0)
            continue;
        // The data is replaced before the length digits. Because the digits lie before the data,
        // lengthAt is still correct at that point.
        pdf.replace(it->dataAt, it->dataLength, mended);
        const std::string digits = std::to_string(mended.size());
        pdf.replace(it->lengthAt, it->lengthDigits, digits);
        // The shift combines both changes. For example, a Length of 998 mended to 1004 bytes adds
        // one digit and six data bytes, so the shift is +7.
        shifts.emplace_back(
            it->lengthAt, static_cast<long>(digits.size()) - static_cast<long>(it->lengthDigits) +
                              static_cast<long>(mended.size()) - static_cast<long>(it->dataLength));
    }
    if (shifts.empty())
        return pdf;
    // An offset moves by the shifts of every change made before it. With +7 at 500 and +18 at
    // 2000, offset 1000 becomes 1007 and offset 3000 becomes 3025.
    const auto moved = [&](std::size_t offset) {
        long shift = 0;
        for (const auto& [position, added] : shifts)
            if (offset > position)
                shift += added;
        return static_cast<std::size_t>(static_cast<long>(offset) + shift);
    };

    // The cross-reference table: "xref", "0 n", then n entries of 20 bytes.
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string::npos)
        return pdf;
    static const std::regex number(R"(startxref\s*(\d+))");
    std::smatch match;
    const std::string tail = pdf.substr(startxref);
    if (!std::regex_search(tail, match, number))
        return pdf;
    // The startxref number is rewritten in place. It lies after the table, so changing its digit
    // count moves nothing the table refers to.
    const std::size_t tableAt = moved(std::stoul(match[1].str()));
    pdf.replace(startxref + static_cast<std::size_t>(match.position(1)),
                static_cast<std::size_t>(match.length(1)), std::to_string(tableAt));
    // If the moved offset does not start with "xref", the function stops with only startxref
    // rewritten.
    if (pdf.compare(tableAt, 4, "xref") != 0)
        return pdf;
    static const std::regex entry(R"((\d{10}) (\d{5}) n)");
    // Two lines are skipped, "xref" and the "0 n" header, so `at` lands on the first entry.
    std::size_t at = pdf.find('\n', pdf.find('\n', tableAt) + 1) + 1;
    // The first 18 bytes of an entry are the 10-digit offset, a space, the 5-digit generation, a
    // space and the type letter; the 2-byte line end makes up the 20. Free "f" entries do not
    // match and are kept as they are.
    while (at + 18 <= pdf.size() && pdf.compare(at, 7, "trailer") != 0) {
        const std::string line = pdf.substr(at, 18);
        if (std::regex_match(line, match, entry)) {
            char digits[16];
            // The new offset is padded to ten digits again, so each entry keeps its width and the
            // 20-byte step stays aligned.
            std::snprintf(digits, sizeof digits, "%010zu", moved(std::stoul(match[1].str())));
            pdf.replace(at, 10, digits);
        }
        at += 20;
    }
    return pdf;
}

} // namespace hozokko
