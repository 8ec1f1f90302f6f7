// The settings file app.sys in the program's data folder: the folders of the
// program's data, the user's works and the material master, and the texture
// switch. Each key is followed by the number of values and the values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dialogs.h"
#include "shell/shell_state.h"

namespace hozokko {

struct SettingsReadOutcome {
    bool completed = false;          // the file was read to its end
    bool migrationAsked = false;     // the file was missing and the user was asked
    bool migrationRequested = false; // ... and answered Yes
};

// app.sys in `systemDataPath`.
std::filesystem::path settingsFilePath(const AppSettings& settings);

// The works folder when the settings name none: documents + "/hozokkoV2/data".
std::string defaultUserDataPath(std::string_view documentsFolder);

// Writes app.sys from scratch with the current values; an empty
// `userDataPath` first takes its default. A failed write leaves the previous
// file as it was.
std::error_code writeSettings(AppSettings& settings, std::string_view documentsFolder);

// Reads app.sys into `settings`. Older, damaged or missing files are written
// anew with the current values and read again; a file that cannot be read
// leaves the settings as they are. `language` chooses the question's texts.
SettingsReadOutcome readSettings(AppSettings& settings, std::string_view documentsFolder,
                                 const LanguageTable& language, Dialogs& dialogs);

} // namespace hozokko
