// Path joining and separator clean-up.
#include "base/paths.h"

namespace hozokko {

std::string normalizeSeparators(std::string_view path) {
    constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        // Either slash becomes the platform separator; one that follows a separator already
        // written is dropped, so runs collapse to one.
        if (c == '\\' || c == '/') {
            if (!out.empty() && out.back() == separator)
                continue;
            out.push_back(separator);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string joinPath(std::string_view folder, std::string_view tail) {
    std::string joined(folder);
    // A separator is always inserted; a tail that starts with its own is collapsed into it.
    joined.push_back('/');
    joined.append(tail);
    return normalizeSeparators(joined);
}

} // namespace hozokko
