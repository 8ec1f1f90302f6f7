// Stand-in for the system services the shell asks about: the user's
// documents folder, the command that opens the web browser, folder tests.
// The environment is an input so that tests decide what the system reports.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace hozokko {

// Value of an environment variable; empty when it is unset.
using EnvironmentLookup = std::function<std::string(const std::string& name)>;

// The process's own environment.
std::string processEnvironmentVariable(const std::string& name);

// The user's documents folder as configured now (XDG_DOCUMENTS_DIR in
// user-dirs.dirs, else $HOME/Documents), without a trailing separator.
// When it cannot be named or does not exist the user is told and the result
// is empty.
std::string documentsFolder(Dialogs& dialogs,
                            const EnvironmentLookup& variable = processEnvironmentVariable);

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
