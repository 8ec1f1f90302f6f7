// iconv-based CP932 <-> UTF-8 conversion.
#include "base/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace hozokko {

namespace {

// One conversion descriptor per call keeps this free of shared state; the
// files are small and iconv_open is cheap next to the file access itself.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns the number of input bytes consumed.
    // Stops at the first sequence it cannot convert.
    std::size_t convert(std::string_view input, std::string& output) {
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return input.size() - inLeft;
    }

private:
    iconv_t cd_;
};

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Length of the UTF-8 sequence starting with this byte (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::optional<std::string> cp932ToUtf8(std::string_view bytes) {
    if (isAscii(bytes))
        return std::string(bytes);
    Converter converter("UTF-8", "CP932");
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    if (converter.convert(bytes, out) != bytes.size())
        return std::nullopt;
    return out;
}

std::string utf8ToCp932(std::string_view text, std::size_t* replaced) {
    if (replaced)
        *replaced = 0;
    if (isAscii(text))
        return std::string(text);
    Converter converter("CP932", "UTF-8");
    std::string out;
    if (!converter.valid())
        return out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t used = converter.convert(text, out);
        text.remove_prefix(used);
        if (text.empty())
            break;
        // Skip the character that has no CP932 form and put "?" in its place.
        const std::size_t skip =
            std::min(utf8SequenceLength(static_cast<unsigned char>(text.front())), text.size());
        text.remove_prefix(skip);
        out.push_back('?');
        if (replaced)
            ++*replaced;
    }
    return out;
}

} // namespace hozokko
