// Reader of sequential item files: every text file of the program is a list
// of items separated by commas and line ends, in CP932 on disk. Items are
// read one at a time into typed targets; reading never throws, and an item
// that does not convert leaves its target as it was, so a damaged record
// costs only the fields that are damaged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace hozokko {

enum class ReadStatus {
    ok,
    badField,  // an item was there but did not convert; it is consumed and skipped
    endOfFile, // no item left
};

class ItemReader {
public:
    // Reads over the raw CP932 bytes of a whole file.
    explicit ItemReader(std::string bytes);

    // The whole file; nullopt when it is missing or cannot be read.
    static std::optional<ItemReader> open(const std::filesystem::path& path);

    // True when only blanks and line ends remain; constant time, so a loop
    // that asks before every item stays linear in the file's size.
    bool atEnd() const { return position_ >= contentEnd_; }

    ReadStatus read(std::string& target);
    ReadStatus read(int16_t& target);
    ReadStatus read(int32_t& target);
    ReadStatus read(float& target);
    ReadStatus read(double& target);
    ReadStatus read(bool& target);
    ReadStatus read(DateTime& target);

    // Reads several items in a row; every one is attempted. The result is
    // endOfFile if the file ended on the way, else badField if any item did
    // not convert, else ok.
    template <typename... Targets> ReadStatus readAll(Targets&... targets) {
        ReadStatus result = ReadStatus::ok;
        (combine(result, read(targets)), ...);
        return result;
    }

    // Consumes one item without converting it.
    ReadStatus skip();
    // Consumes items up to and including the next line end.
    void skipLine();

    // Back to the start of the file.
    void rewind() { position_ = 0; }

    // 1-based line of the next item, for messages.
    int lineNumber() const;

private:
    struct RawItem {
        std::string_view bytes;
        bool quoted = false;
    };

    std::optional<RawItem> nextItem();
    static void combine(ReadStatus& result, ReadStatus next);

    std::string data_;
    std::size_t position_ = 0;
    // One past the last byte that is not a blank, a line end or an end-of-file
    // mark: found once, since the data never changes.
    std::size_t contentEnd_ = 0;
};

// Number conversion of one item's text, shared with other parsers: plain
// decimal with optional sign and exponent; #TRUE# is -1 and #FALSE# 0; an
// empty item is 0. nullopt when the text is not a number.
std::optional<double> parseItemNumber(std::string_view text);

} // namespace hozokko
