// Scratch files for the harnesses whose readers take a path: the input is
// written into a folder of the fuzzing process's own and read from there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hozokko::fuzzing {

// A folder under the temporary folder, made on first use and removed when
// the process ends; one per process, so parallel fuzzing jobs do not meet.
const std::filesystem::path& scratchFolder();

// Writes the bytes to `relative` inside the scratch folder (its folders made
// as needed) and returns the file's path.
std::filesystem::path writeScratchFile(std::string_view relative, std::string_view bytes);

// Removes one file of the scratch folder when it is there.
void removeScratchFile(std::string_view relative);

inline std::string_view bytesOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace hozokko::fuzzing
