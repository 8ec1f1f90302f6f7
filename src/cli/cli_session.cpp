// Set-up of a command-line run.
#include "cli/cli_session.h"

#include "application/startup.h"
#include "base/paths.h"
#include "platform/system.h"
#include "shell/language_choice.h"
#include "shell/language_table.h"
#include "shell/palette.h"
#include "shell/texts.h"
#include "work/work_tables.h"

namespace hozokko {

CliSession::CliSession() : state_(dialogs_) {}

std::string CliSession::prepare(const CliOptions& options) {
    ShellState& shell = state_.shell;
    // Set first because the language file is located under the program folder.
    shell.programFolder = shippedDataFolder(HOZOKKO_DEFAULT_DATA_DIR);

    // prepare returns an empty string on success and an error message otherwise; an unknown
    // language choice is the first such failure.
    const auto choice = parseLanguageChoice(options.language);
    if (!choice)
        return "--language takes ja or en";
    const LanguageLoadOutcome language =
        loadLanguageTable(shell.language, languageFileFor(shell.programFolder, *choice));
    // A missing language file is not an error: the Japanese texts are selected instead. Any other
    // load failure stops with the loader's message, or a fixed one when it gave none.
    if (language.result == LanguageLoadResult::missingFile)
        selectJapanese(shell.language);
    else if (language.result != LanguageLoadResult::loaded)
        return language.message.empty() ? "the language file is damaged" : language.message;
    shell.appTitle = appTitleText;
    chooseFonts(shell);
    buildDefaultPalette(shell.palette);
    // The tables start as the main window starts them.
    setStartValues(state_.work);
    // Taken after the language is loaded, so the default group name is in the chosen language.
    state_.work.defaultGroupName = defaultGroupNameFor(shell.language);

    AppSettings& settings = shell.settings;
    if (!options.dataDir.empty()) {
        // --data-dir wins over the documents folder; its separators are normalized like the other
        // paths.
        settings.systemDataPath = normalizeSeparators(options.dataDir);
    } else {
        // Only located, never created: a command that reads a work leaves
        // the user's folders as they were.
        const DocumentsLocation documents = locateDocumentsFolder();
        if (documents.path.empty())
            return text(shell.language,
                        {"ホームフォルダ (HOME) がありません。--data-dir でデータフォルダを指定して"
                         "ください",
                         "the home folder (HOME) is not set or does not exist; name a data "
                         "folder with --data-dir"});
        settings.systemDataPath = joinPath(documents.path, "hozokkoV2");
    }
    // The other paths derive from systemDataPath: materials share it, user works live in its
    // "data" subfolder, and the current work folder starts there.
    settings.materialDataPath = settings.systemDataPath;
    settings.userDataPath = joinPath(settings.systemDataPath, "data");
    settings.currentWorkFolder = settings.userDataPath;
    return {};
}

} // namespace hozokko
