// Sequential item file writer.
#include "base/item_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "base/text_encoding.h"

namespace hozokko {

namespace {

// Rounds to `digits` significant digits and writes the shortest plain form,
// switching to mantissa-and-exponent form ("1E-06", "1.5E+07") when the
// decimal exponent is below -5 or reaches `digits`.
std::string formatSignificant(double value, int digits) {
    // Negative zero equals 0, so it also prints as "0" with no sign.
    if (!std::isfinite(value) || value == 0)
        return "0";
    // Scientific form rounded to `digits` significant digits: "d.ddddde+XX".
    char buffer[64];
    // Precision digits - 1 yields `digits` significant digits, rounded to nearest: 12.35 with 7
    // digits gives "1.235000e+01".
    const auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                             std::chars_format::scientific, digits - 1);
    if (error != std::errc())
        return "0";
    const std::string_view text(buffer, static_cast<std::size_t>(last - buffer));
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    // from_chars rejects a leading '+', so it is stepped over, while a '-' is read with the
    // number: "e+01" gives 1, "e-06" gives -6.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.end(), exponent);

    // The significant digits without sign, point and trailing zeros.
    char significand[32];
    std::size_t count = 0;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            significand[count++] = text[i];
    // At least one digit stays: "1.500000" leaves "15", "1.000000" leaves "1".
    while (count > 1 && significand[count - 1] == '0')
        --count;
    const std::string_view digitsText(significand, count);

    std::string out;
    out.reserve(24);
    if (value < 0)
        out.push_back('-');
    // 1.5e7 with 7 digits has exponent 7 and prints as "1.5E+07"; 1e-6 has exponent -6 and prints
    // as "1E-06".
    if (exponent < -5 || exponent >= digits) {
        out.push_back(digitsText[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digitsText.substr(1));
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out.push_back('0');
        out.append(std::to_string(magnitude));
    } else if (exponent < 0) {
        out.append("0.");
        // 0.0015 has exponent -3, giving "0." then two zeros then "15".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digitsText);
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        // -1000 has digits "1" and exponent 3, so four whole places give "1000" after the sign;
        // "1235" with exponent 1 takes the else branch and gives "12.35".
        if (count <= wholeDigits) {
            out.append(digitsText);
            out.append(wholeDigits - count, '0');
        } else {
            out.append(digitsText.substr(0, wholeDigits));
            out.push_back('.');
            out.append(digitsText.substr(wholeDigits));
        }
    }
    return out;
}

} // namespace

std::string formatSingle(float value) {
    // Widening the float to double is exact; rounding to 7 digits then hides its binary error, so
    // 0.6f prints as "0.6".
    return formatSignificant(value, 7);
}
std::string formatDouble(double value) {
    return formatSignificant(value, 15);
}

void ItemWriter::separate() {
    // Every item but a record's first gets a leading comma; endLine clears the flag for the next
    // record.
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
    text_ += value ? "#TRUE#" : "#FALSE#";
}

void ItemWriter::write(const DateTime& value) {
    separate();
    text_ += "#" + toIsoText(value) + "#";
}

void ItemWriter::writeBare(std::string_view text) {
    separate();
    text_ += text;
}

void ItemWriter::endLine() {
    text_ += "\r\n";
    lineStarted_ = false;
}

std::error_code ItemWriter::saveTo(const std::filesystem::path& path) const {
    // The text stays UTF-8 until here; characters without a CP932 form are saved as "?" and their
    // count is not asked for.
    return replaceFileAtomically(path, utf8ToCp932(text_));
}

std::error_code replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::random_device seed;
    // The temporary sits in the target's folder so the rename stays on one file system; the random
    // part makes a clash with another save's temporary unlikely.
    const fs::path temporary =
        path.parent_path() /
        fmt::format(".{}.{:08x}.tmp", path.filename().string(), static_cast<unsigned>(seed()));
    {
        // The stream is scoped to this block so that it is closed before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return std::make_error_code(std::errc::permission_denied);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the state check makes a failed write show up here, while the old file is
        // still untouched.
        file.flush();
        if (!file) {
            file.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return std::make_error_code(std::errc::io_error);
        }
    }
    std::error_code error;
    // rename replaces an existing file at `path`; on failure the temporary is removed and the old
    // file stays as it was.
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}

} // namespace hozokko
