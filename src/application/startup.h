// The start-up steps that run before the main window shows anything: the
// language table, the title, the default palette, the browser command, the
// program's folders, the settings file and the fonts.
#pragma once

#include <string>

#include "application/application_state.h"
#include "platform/system.h"
#include "shell/language_choice.h"
#include "shell/language_table.h"
#include "shell/settings.h"

namespace hozokko {

inline constexpr const char* appTitleText = "簡単木工作図ツール ほぞっこvozez  ";

struct StartupEnvironment {
    // Folder of the shipped data (the language files).
    std::string programFolder;
    LanguageChoice language = LanguageChoice::automatic;
    // The environment the system services read (documents folder, browser,
    // locale).
    EnvironmentLookup variable = processEnvironmentVariable;
};

struct StartupOutcome {
    LanguageLoadOutcome language;
    // The language file was missing and the built-in Japanese texts are used.
    bool builtInJapanese = false;
    // The program must end now, its message (if any) shown: the language
    // file is damaged, or no documents folder of the user can be found or
    // created (nothing has been written then).
    bool endProgram = false;
    SettingsReadOutcome settings;
};

// Runs the steps in their fixed order. Failures after the language table
// are ignored: each value that could not be found keeps its default.
StartupOutcome runStartup(ApplicationState& app, const StartupEnvironment& environment);

// "ＭＳ ゴシック" / "ＭＳ Ｐゴシック" for Japanese, "MS Sans Serif" otherwise.
void chooseFonts(ShellState& shell);

} // namespace hozokko
