// Start-up of the application shell.
#include "application/startup.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "browser/sample_install.h"
#include "cutlayout/material_master.h"
#include "cutlayout/palette_file.h"
#include "shell/palette.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

void createFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(toFilesystemPath(path), ignored);
}

// Step 1. A missing language file selects nothing, which would leave every
// text empty; the built-in Japanese texts are shown instead.
bool loadLanguage(ApplicationState& app, const StartupEnvironment& environment,
                  StartupOutcome& outcome) {
    ShellState& shell = app.shell;
    shell.programFolder = environment.programFolder;
    const auto file =
        languageFileFor(shell.programFolder, environment.language, environment.variable);
    outcome.language = loadLanguageTable(shell.language, file);
    switch (outcome.language.result) {
    case LanguageLoadResult::loaded:
        return true;
    case LanguageLoadResult::missingFile:
        selectJapanese(shell.language);
        outcome.builtInJapanese = true;
        return true;
    case LanguageLoadResult::endWithMessage:
        app.dialogs.showMessage(outcome.language.message);
        break;
    case LanguageLoadResult::endWithoutMessage:
        break;
    }
    outcome.endProgram = true;
    return false;
}

// The documents folder, created inside the home folder when missing. Without
// it the program has nowhere of the user's own to keep its data: the user is
// told in the interface's language and nothing is written anywhere.
bool findDocuments(ApplicationState& app, const StartupEnvironment& environment) {
    ShellState& shell = app.shell;
    const DocumentsLocation location = locateDocumentsFolder(environment.variable);
    if (location.path.empty()) {
        app.dialogs.showMessage(text(shell.language, {"不正なIDが指定されました。",
                                                      "The home folder (HOME) is not set or does "
                                                      "not exist, so the program has nowhere to "
                                                      "keep its data."}),
                                {}, MessageIcon::none, MessageButtons::ok);
        return false;
    }
    std::error_code error;
    if (!location.exists)
        std::filesystem::create_directories(toFilesystemPath(location.path), error);
    if (error || !folderExists(toFilesystemPath(location.path))) {
        app.dialogs.showMessage(text(shell.language, {"フォルダが存在しません。",
                                                      "The documents folder cannot be created."}) +
                                    "\n" + location.path,
                                {}, MessageIcon::none, MessageButtons::ok);
        return false;
    }
    shell.documentsFolder = location.path;
    return true;
}

// Steps 6 to 9: the program's folders and the settings file.
void setUpFolders(ApplicationState& app, StartupOutcome& outcome) {
    ShellState& shell = app.shell;
    AppSettings& settings = shell.settings;
    const std::string& documents = shell.documentsFolder;

    settings.systemDataPath = joinPath(documents, "\\hozokkoV2");
    settings.materialDataPath = settings.systemDataPath;
    createFolder(settings.systemDataPath);

    // On a machine without the file there is no older version's data to
    // move: it is written with the current values first, so the question
    // about moving data is not asked, and then read like any other.
    const auto file = settingsFilePath(settings);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        writeSettings(settings, documents);
    if (std::filesystem::exists(file, error))
        outcome.settings = readSettings(settings, documents, shell.language, app.dialogs);

    if (settings.userDataPath.empty())
        settings.userDataPath = defaultUserDataPath(documents);
    settings.userDataPath = normalizeSeparators(settings.userDataPath);
    createFolder(settings.userDataPath);
    createFolder(joinPath(settings.userDataPath, "\\img"));

    if (!folderExists(toFilesystemPath(joinPath(settings.systemDataPath, "\\data\\def"))))
        createFolder(joinPath(settings.systemDataPath, "\\data\\def"));
}

} // namespace

void chooseFonts(ShellState& shell) {
    const bool japanese = shell.language.languageColumn != 1;
    shell.uiFontName = japanese ? "ＭＳ ゴシック" : "MS Sans Serif";
    shell.uiFontNameProportional = japanese ? "ＭＳ Ｐゴシック" : "MS Sans Serif";
}

StartupOutcome runStartup(ApplicationState& app, const StartupEnvironment& environment) {
    StartupOutcome outcome;
    ShellState& shell = app.shell;
    if (!loadLanguage(app, environment, outcome))
        return outcome;

    shell.appTitle = appTitleText;

    buildDefaultPalette(shell.palette);

    // The window's captions follow the language table when the main window
    // sets itself up.

    shell.browserCommand =
        readBrowserCommand(browserCommandText(environment.variable), environment.variable)
            .value_or(std::string());

    if (!findDocuments(app, environment)) {
        outcome.endProgram = true;
        return outcome;
    }
    setUpFolders(app, outcome);

    // The palette file lives beside app.sys, so it is read once the data
    // folder is known: read right after the defaults, the folder would still
    // be empty and the file (written when missing) would land in the root.
    loadPalette(app.shell);

    const std::string images = joinPath(shell.settings.userDataPath, "\\img");
    if (!folderExists(toFilesystemPath(images)))
        createFolder(images);
    // The browser opens on the sample folder: without the works that come
    // with the program a fresh installation would show empty tabs. Only
    // missing files are copied, so a user's edited rule file stays.
    installShippedSamples(app.shell);
    chooseFonts(shell);
    // The check for new sample works and the mouse-wheel hook belong to the
    // main window and run when it has been made.

    // The master is loaded once the shell is set up, before the main window
    // sets itself up.
    if (app.materials.materialCount() == 0)
        loadMaterialMaster(app.materials, app.shell.settings.materialDataPath,
                           app.shell.programFolder, app.shell.language, app.dialogs);
    return outcome;
}

} // namespace hozokko
