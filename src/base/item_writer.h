// Writer of sequential item files: items separated by commas, one record per
// line, CR LF line ends, CP932 on disk. Strings are quoted, numbers plain
// decimal (Single up to 7, Double up to 15 significant digits, exponent form
// for very small or large values), booleans #TRUE#/#FALSE#, dates #...#.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/date_time.h"

namespace hozokko {

class ItemWriter {
public:
    void write(std::string_view text); // quoted string
    void write(const char* text) { write(std::string_view(text)); }
    void write(const std::string& text) { write(std::string_view(text)); }
    void write(int16_t value);
    void write(int32_t value);
    void write(float value);
    void write(double value);
    void write(bool value);
    void write(const DateTime& value);
    // Text written as it stands, without quotes (marker items such as "[zairyo]").
    void writeBare(std::string_view text);

    // Ends the current record.
    void endLine();

    // One whole record.
    template <typename... Items> void writeLine(const Items&... items) {
        (write(items), ...);
        endLine();
    }

    // The file's UTF-8 text as written so far.
    const std::string& text() const { return text_; }

    // Writes the file in CP932. The previous file is replaced only once the
    // whole new file is on disk: a failed save leaves it as it was.
    std::error_code saveTo(const std::filesystem::path& path) const;

private:
    void separate();

    std::string text_;
    bool lineStarted_ = false;
};

// The plain decimal forms of the writer, shared with everything that shows
// stored numbers as the files do: "12.35", "0.6", "-1000", "1E-06", "1.5E+07".
std::string formatSingle(float value);
std::string formatDouble(double value);

// Writes bytes to a temporary file beside `path` and renames it over `path`.
std::error_code replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace hozokko
