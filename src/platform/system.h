// Stand-in for the system services the shell asks about: the user's
// documents folder, the command that opens the web browser, folder tests.
// The environment is an input so that tests decide what the system reports.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hozokko {

// Value of an environment variable; empty when it is unset.
using EnvironmentLookup = std::function<std::string(const std::string& name)>;

// The process's own environment.
std::string processEnvironmentVariable(const std::string& name);

// Where the user's documents folder is, found without creating anything.
struct DocumentsLocation {
    // Empty when HOME is unset, relative or not an existing folder: then no
    // folder of the user can be named.
    std::string path;
    bool exists = false;
};

// The user's documents folder by the freedesktop rules: XDG_DOCUMENTS_DIR of
// user-dirs.dirs when it names an existing folder or one inside the home
// folder, else $HOME/Documents; without a trailing separator.
DocumentsLocation
locateDocumentsFolder(const EnvironmentLookup& variable = processEnvironmentVariable);

// The folder of the shipped data (language tables, material templates,
// samples): share/hozokko beside the running program's bin/ folder when it
// is installed, else `builtIn`, the data folder of the source tree the
// program was built from.
std::string shippedDataFolder(const std::string& builtIn);

// True only when the path names an existing folder; any failure is false.
bool folderExists(const std::filesystem::path& path);

// The program part of a browser command line: blanks trimmed, a quoted
// program path taken without its arguments, %NAME% references expanded.
// nullopt when there is no command.
std::optional<std::string> readBrowserCommand(std::string_view commandText,
                                              const EnvironmentLookup& variable);

// The command text that opens the user's web browser: $BROWSER when set,
// else xdg-open found on PATH; empty when there is none.
std::string browserCommandText(const EnvironmentLookup& variable = processEnvironmentVariable);

} // namespace hozokko
