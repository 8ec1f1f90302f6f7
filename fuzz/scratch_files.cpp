// The scratch folder of one fuzzing process.
#include "scratch_files.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace hozokko::fuzzing {

namespace {

// The folder is named after the process id. remove_all first clears a folder left by an earlier
// process with the same id. Removal errors are ignored here and in the destructor, while
// create_directories throws if it fails.
struct Folder {
    std::filesystem::path path;
    Folder() {
        path =
            std::filesystem::temp_directory_path() / ("hozokko-fuzz-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& scratchFolder() {
    // A function-local static: it is made on the first call and destroyed at process exit, and
    // destruction removes the folder.
    static const Folder folder;
    return folder.path;
}

std::filesystem::path writeScratchFile(std::string_view relative, std::string_view bytes) {
    const std::filesystem::path file = scratchFolder() / relative;
    // Parent folders are made for relative paths such as system/app.sys. trunc makes each input
    // fully replace the previous one.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
        // A harness that cannot write its input would fuzz nothing.
        std::abort();
    }
    return file;
}

void removeScratchFile(std::string_view relative) {
    std::error_code ignored;
    // The error_code overload turns a missing file into a no-op instead of an exception.
    std::filesystem::remove(scratchFolder() / relative, ignored);
}

} // namespace hozokko::fuzzing
