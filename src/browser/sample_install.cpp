// Installing the shipped sample works.
#include "browser/sample_install.h"

#include <system_error>

#include "base/paths.h"
#include "browser/sample_download.h"
#include "shell/shell_state.h"

namespace hozokko {

namespace fs = std::filesystem;

namespace {

bool isWorkFile(const fs::path& file) {
    // Shipped works pass the same name test as server names, so only letter-letter-underscore
    // names ending in .dtz or .dtf are copied from the root.
    return isPlainWorkFileName(file.filename().string());
}

// Copies the regular files of `from` that `wanted` accepts into `to`, never
// over an existing file: a rule file the user has edited keeps the edits.
template <typename Accept>
int copyMissing(const fs::path& from, const fs::path& to, Accept wanted) {
    std::error_code error;
    // A missing source gives 0; an iterator that fails to open ends at once.
    if (!fs::is_directory(from, error))
        return 0;
    int copied = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file(error) || !wanted(entry.path()))
            continue;
        const fs::path target = to / entry.path().filename();
        // A dangling symlink does not exist for exists, so is_symlink is checked too; neither kind
        // of target is replaced.
        if (fs::exists(target, error) || fs::is_symlink(target, error))
            continue;
        fs::create_directories(to, error);
        // skip_existing keeps a file that appeared after the check; only a completed copy counts.
        if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error))
            ++copied;
    }
    return copied;
}

} // namespace

int installShippedSamples(const fs::path& shipped, const fs::path& folder) {
    const auto any = [](const fs::path&) { return true; };
    // Rule files, such as "ST_box.dtz._", come from def but land in the sample folder itself.
    const auto ruleFile = [](const fs::path& file) { return file.string().ends_with("._"); };
    return copyMissing(shipped, folder, isWorkFile) +
           copyMissing(shipped / "def", folder, ruleFile) +
           copyMissing(shipped / "img", folder / "img", any);
}

int installShippedSamples(const ShellState& shell) {
    // Without both folders no path is built and nothing is copied.
    if (shell.programFolder.empty() || shell.settings.systemDataPath.empty())
        return 0;
    const fs::path shipped = toFilesystemPath(joinPath(shell.programFolder, "\\samples"));
    return installShippedSamples(shipped, sampleFolder(shell.settings.systemDataPath));
}

} // namespace hozokko
