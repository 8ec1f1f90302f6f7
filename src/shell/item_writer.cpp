// Sequential item file writer.
#include "shell/item_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "shell/text_encoding.h"

namespace hozokko {

namespace {

// Rounds to `digits` significant digits and writes the shortest plain form,
// switching to mantissa-and-exponent form ("1E-06", "1.5E+07") when the
// decimal exponent is below -5 or reaches `digits`.
std::string formatSignificant(double value, int digits) {
    // NaN and the infinities have no digits to round, so they are written as "0", like zero
    // itself.
    if (!std::isfinite(value))
        return "0";
    if (value == 0)
        return "0";
    char buffer[64];
    // Here %.*e with digits-1 places after the point gives exactly `digits` significant digits,
    // already rounded, together with the decimal exponent. For example 1234.5678f at 7 digits
    // gives "1.234568e+03": mantissa "1.234568", exponent 3.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string text(buffer);
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    const int exponent = std::stoi(text.substr(ePos + 1));
    bool negative = false;
    if (mantissa.front() == '-') {
        negative = true;
        mantissa.erase(0, 1);
    }
    std::string significand; // the digits without the point
    for (char c : mantissa)
        if (c != '.')
            significand.push_back(c);
    // Trailing zeros are dropped, but at least one digit stays: "1.500000" becomes "15" and
    // "0.000000" would stay "0".
    while (significand.size() > 1 && significand.back() == '0')
        significand.pop_back();

    std::string out;
    // 1.5e7 at 7 digits has exponent 7, so "15" becomes "1.5E+07". A value of 0.000001 has
    // exponent -6, so "1" becomes "1E-06".
    if (exponent < -5 || exponent >= digits) {
        out = significand.substr(0, 1);
        if (significand.size() > 1)
            out += "." + significand.substr(1);
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // A small value gets zeros after the point: 0.00125 has exponent -3, giving "0." + "00" +
        // "125".
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significand;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        // With exponent 3, significand "1234568" splits after 4 digits into "1234.568", while "15"
        // is padded to "1500".
        if (significand.size() <= wholeDigits) {
            out = significand + std::string(wholeDigits - significand.size(), '0');
        } else {
            out = significand.substr(0, wholeDigits) + "." + significand.substr(wholeDigits);
        }
    }
    return negative ? "-" + out : out;
}

} // namespace

std::string formatSingle(float value) { return formatSignificant(value, 7); }
std::string formatDouble(double value) { return formatSignificant(value, 15); }

void ItemWriter::separate() {
    // A comma goes before every item but the first of a line; endLine clears the flag.
    if (lineStarted_)
        text_.push_back(',');
    lineStarted_ = true;
}

void ItemWriter::write(std::string_view text) {
    separate();
    text_.push_back('"');
    // A quote cannot be stored inside a quoted item; the reader would end the
    // item there. Store it as the full-width form, which reads back whole.
    for (char c : text) {
        if (c == '"')
            text_ += "\xEF\xBC\x82"; // U+FF02
        else
            text_.push_back(c);
    }
    text_.push_back('"');
}

void ItemWriter::write(int16_t value) {
    separate();
    text_ += std::to_string(value);
}

void ItemWriter::write(int32_t value) {
    separate();
    text_ += std::to_string(value);
}

void ItemWriter::write(float value) {
    separate();
    text_ += formatSingle(value);
}

void ItemWriter::write(double value) {
    separate();
    text_ += formatDouble(value);
}

void ItemWriter::write(bool value) {
    separate();
    // Booleans and dates sit between # marks, which tells them apart from numbers and quoted text.
    text_ += value ? "#TRUE#" : "#FALSE#";
}

void ItemWriter::write(const DateTime& value) {
    separate();
    text_ += "#" + toIsoText(value) + "#";
}

// The text goes out as given, unquoted and without the quote replacement that write applies.
void ItemWriter::writeBare(std::string_view text) {
    separate();
    text_ += text;
}

void ItemWriter::endLine() {
    // Lines always end in CR LF.
    text_ += "\r\n";
    lineStarted_ = false;
}

std::error_code ItemWriter::saveTo(const std::filesystem::path& path) const {
    // The text is held as UTF-8 and converted to CP932 only here, as it is saved.
    return replaceFileAtomically(path, utf8ToCp932(text_));
}

std::error_code replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::random_device seed;
    // The temporary file sits beside the target, so the rename does not cross file systems. The
    // random 8-hex-digit suffix keeps two writers of the same file apart.
    const fs::path temporary =
        path.parent_path() /
        fmt::format(".{}.{:08x}.tmp", path.filename().string(), static_cast<unsigned>(seed()));
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // Every open failure is reported as permission_denied, whatever its cause.
        if (!file)
            return std::make_error_code(std::errc::permission_denied);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        // A failed write or flush removes the partial temporary; the target has not been touched.
        if (!file) {
            file.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return std::make_error_code(std::errc::io_error);
        }
    }
    std::error_code error;
    // The target is replaced only here, once the temporary is complete. If the rename fails, the
    // temporary is removed and the old file stays as it was.
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}

} // namespace hozokko
