// Sequential item file reader.
#include "base/item_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "base/rounding.h"
#include "base/text_encoding.h"

namespace hozokko {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The chars are cast to unsigned char because tolower is undefined for negative values, which
// CP932 bytes above 0x7F would give.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// A blank item reads as 0, "#TRUE#" as -1 and "#FALSE#" as 0, in any case. A leading '+' is
// dropped, so "+1.5e3" gives 1500. Trailing text, hexadecimal, and "inf" or "nan" (parsed, then
// rejected by isfinite) all give nullopt.
std::optional<double> parseItemNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return 0.0;
    if (equalsIgnoringCase(text, "#TRUE#"))
        return -1.0;
    if (equalsIgnoringCase(text, "#FALSE#"))
        return 0.0;
    if (text.front() == '+')
        text.remove_prefix(1);
    // from_chars takes no leading "+" and wants a digit or "." first after a "-".
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ItemReader::ItemReader(std::string bytes) : data_(std::move(bytes)) {
    // contentEnd_ marks where the trailing run of blanks, line ends and \x1a bytes begins.
    contentEnd_ = data_.size();
    while (contentEnd_ > 0 &&
           (isBlank(data_[contentEnd_ - 1]) || isLineEnd(data_[contentEnd_ - 1]) ||
            data_[contentEnd_ - 1] == '\x1a'))
        --contentEnd_;
}

std::optional<ItemReader> ItemReader::open(const std::filesystem::path& path) {
    // The file is opened in binary mode so CR LF pairs reach nextItem unchanged. A file that
    // cannot be opened gives nullopt.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // A read error (such as a folder opened as a file) throws out of the
    // stream buffer instead of setting the stream's state.
    try {
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            return std::nullopt;
        return ItemReader(std::move(bytes));
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

int ItemReader::lineNumber() const {
    // The count starts from the beginning of the file on every call, so the cost grows with the
    // position. The result is the line holding position_, counted from 1.
    return 1 + static_cast<int>(std::count(
                   data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(position_), '\n'));
}

// An item ends at a comma or a line end. A quoted item runs to the closing
// quote (commas and line ends inside belong to it); anything between the
// closing quote and the delimiter is dropped. A comma directly followed by a
// line end counts as one delimiter, so marker lines such as "[zairyo]," read
// as the marker and then the count on the next line.
std::optional<ItemReader::RawItem> ItemReader::nextItem() {
    if (atEnd()) {
        // Once the end is reached, position_ jumps to the true end of the data, so every later
        // call also returns nullopt.
        position_ = data_.size();
        return std::nullopt;
    }
    const std::size_t size = data_.size();
    while (position_ < size && isBlank(data_[position_]))
        ++position_;

    RawItem item;
    std::size_t stop = position_;
    // Quotes are not escaped: the next '"' closes the item. The quotes are excluded and the inside
    // is not trimmed. `"a, b" x,next` yields "a, b", and " x" is discarded.
    if (position_ < size && data_[position_] == '"') {
        const std::size_t open = position_ + 1;
        std::size_t close = data_.find('"', open);
        if (close == std::string::npos)
            close = size; // unterminated: the rest of the file is the item
        item.bytes = std::string_view(data_).substr(open, close - open);
        item.quoted = true;
        stop = std::min(close + 1, size);
        while (stop < size && data_[stop] != ',' && !isLineEnd(data_[stop]))
            ++stop;
    } else {
        while (stop < size && data_[stop] != ',' && !isLineEnd(data_[stop]))
            ++stop;
        // item.bytes is a view into data_. It is only valid while the reader lives and before the
        // next read changes nothing in data_.
        item.bytes = trimmed(std::string_view(data_).substr(position_, stop - position_));
    }

    position_ = stop;
    if (position_ < size && data_[position_] == ',') {
        ++position_;
        std::size_t look = position_;
        while (look < size && isBlank(data_[look]))
            ++look;
        // Blanks after the comma and before a line end are skipped with it: "[zairyo],  \r\n3"
        // yields "[zairyo]", and the next item is "3".
        if (look < size && isLineEnd(data_[look]))
            position_ = look;
    }
    // Exactly one CR, LF or CR LF is consumed. For "a\n\nb", the second newline therefore yields
    // an empty item before "b".
    if (position_ < size && data_[position_] == '\r')
        ++position_;
    if (position_ < size && data_[position_] == '\n')
        ++position_;
    return item;
}

// The first failure is kept. An endOfFile always wins and is never replaced, and ok never
// overrides. Examples: ok then badField gives badField, and badField then endOfFile gives
// endOfFile.
void ItemReader::combine(ReadStatus& result, ReadStatus next) {
    if (result == ReadStatus::endOfFile || next == ReadStatus::ok)
        return;
    result = next;
}

ReadStatus ItemReader::skip() {
    return nextItem() ? ReadStatus::ok : ReadStatus::endOfFile;
}

// This scans to the next line end regardless of quotes, so a quoted item that spans lines is cut.
void ItemReader::skipLine() {
    while (position_ < data_.size() && !isLineEnd(data_[position_]))
        ++position_;
    if (position_ < data_.size() && data_[position_] == '\r')
        ++position_;
    if (position_ < data_.size() && data_[position_] == '\n')
        ++position_;
}

ReadStatus ItemReader::read(std::string& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    // The bytes are converted from CP932 to UTF-8. Bytes that do not convert give badField and
    // leave target unchanged.
    auto text = cp932ToUtf8(item->bytes);
    if (!text)
        return ReadStatus::badField;
    target = std::move(*text);
    return ReadStatus::ok;
}

namespace {

// A failure to parse, or a nullopt from convert, gives badField and leaves target as it was.
template <typename Int>
ReadStatus convertWhole(std::optional<double> number, Int& target,
                        std::optional<Int> (*convert)(double)) {
    if (!number)
        return ReadStatus::badField;
    const auto whole = convert(*number);
    if (!whole)
        return ReadStatus::badField;
    target = *whole;
    return ReadStatus::ok;
}

} // namespace

ReadStatus ItemReader::read(int16_t& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    // A blank item passes as 0 through parseItemNumber.
    return convertWhole<int16_t>(parseItemNumber(item->bytes), target, tryCInt);
}

ReadStatus ItemReader::read(int32_t& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    return convertWhole<int32_t>(parseItemNumber(item->bytes), target, tryCLng);
}

ReadStatus ItemReader::read(float& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    const auto number = parseItemNumber(item->bytes);
    // The magnitude is checked before narrowing, so 1e39 is badField rather than becoming
    // infinity.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
        return ReadStatus::badField;
    target = static_cast<float>(*number);
    return ReadStatus::ok;
}

ReadStatus ItemReader::read(double& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    const auto number = parseItemNumber(item->bytes);
    if (!number)
        return ReadStatus::badField;
    target = *number;
    return ReadStatus::ok;
}

ReadStatus ItemReader::read(bool& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    const std::string_view text = trimmed(item->bytes);
    if (equalsIgnoringCase(text, "#TRUE#") || equalsIgnoringCase(text, "True")) {
        target = true;
        return ReadStatus::ok;
    }
    if (equalsIgnoringCase(text, "#FALSE#") || equalsIgnoringCase(text, "False")) {
        target = false;
        return ReadStatus::ok;
    }
    // Any other number counts as true when it is non-zero: "-1" is true, while "0" and a blank
    // item are false.
    const auto number = parseItemNumber(text);
    if (!number)
        return ReadStatus::badField;
    target = *number != 0;
    return ReadStatus::ok;
}

ReadStatus ItemReader::read(DateTime& target) {
    const auto item = nextItem();
    if (!item)
        return ReadStatus::endOfFile;
    std::string_view text = trimmed(item->bytes);
    // Surrounding '#' marks are removed: "#2024-03-01#" becomes "2024-03-01". Unlike the numeric
    // reads, a blank item fails in DateTime::parse and gives badField.
    if (text.size() >= 2 && text.front() == '#' && text.back() == '#')
        text = text.substr(1, text.size() - 2);
    const auto date = DateTime::parse(text);
    if (!date)
        return ReadStatus::badField;
    target = *date;
    return ReadStatus::ok;
}

} // namespace hozokko
