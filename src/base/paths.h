// The one path helper: the program builds paths by appending "\name" pieces
// to folders, as its settings file stores them; here those pieces become
// platform paths and doubled separators are reduced.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hozokko {

// Joins a folder and a tail such as "\data\def" or "/img"; backslashes become
// the platform separator and doubled separators are reduced.
std::string joinPath(std::string_view folder, std::string_view tail);

// Backslashes to the platform separator, runs of separators reduced to one.
std::string normalizeSeparators(std::string_view path);

inline std::filesystem::path toFilesystemPath(std::string_view path) {
    return std::filesystem::path(normalizeSeparators(path));
}

} // namespace hozokko
