// Saving and opening works from the main window.
#include "application/save_work.h"

#include <system_error>

#include "application/application_state.h"
#include "rules/resize_rule_file.h"
#include "shell/texts.h"

namespace hozokko {

namespace fs = std::filesystem;

// A name that drawingNameError rejects stops here with a warning, before any save dialog opens,
// and is reported as failed. Otherwise currentLayout chooses between saveWorkV2 and the
// older-layout exportWorkV1, both proposing drawingName. Only a result of saved goes on to write
// the rule file, so a cancelled or failed save never leaves a rule file for a work that was not
// written.
SaveOutcome saveOpenWork(ApplicationState& state, bool currentLayout,
                         const std::string& drawingName) {
    const LanguageTable& language = state.shell.language;
    if (const std::string error = drawingNameError(language, drawingName); !error.empty()) {
        state.dialogs.showMessage(error, text(language, {"エラーメッセージ", 185}),
                                  MessageIcon::warning);
        SaveOutcome refused;
        refused.result = SaveResult::failed;
        return refused;
    }
    const SaveOutcome outcome =
        currentLayout ? saveWorkV2(state.document(), state.shell, state.dialogs, drawingName)
                      : exportWorkV1(state.document(), state.shell, state.dialogs, drawingName);
    if (outcome.result != SaveResult::saved)
        return outcome;
    // The rule file takes outcome.fileName, the name the dialog returned, not drawingName, so it
    // follows a rename. If it cannot be written, the warning names its path and the saved outcome
    // is still returned.
    const std::string& dataPath = state.shell.settings.systemDataPath;
    // The work itself is written; the user hears of missing rules but keeps it.
    if (!writeResizeRules(state.work, dataPath, outcome.fileName))
        state.dialogs.showMessage(
            text(language, {"変化量の設定ファイルを保存できませんでした。",
                            "The resize rules of the work could not be saved."}) +
                "\n" + ruleFilePath(dataPath, outcome.fileName).string(),
            text(language, {"エラーメッセージ", 185}), MessageIcon::warning);
    return outcome;
}

// The filter is pairs of "description|pattern" joined by "|": one entry for both work layouts,
// .dtz and .dtf, then one matching every file.
OpenFileRequest openWorkFileRequest(const ApplicationState& state) {
    OpenFileRequest request;
    request.title = text(state.shell.language, {"作品を開く", "Open a work"});
    request.folder = state.shell.settings.userDataPath;
    request.filter = text(state.shell.language, {"作品ファイル", "Work files"}) + "|*.dtz;*.dtf|" +
                     text(state.shell.language, {"すべてのファイル", "All files"}) + "|*";
    return request;
}

// The rule file is the work's full file name with "._" added, so "box.dtz" looks for "box.dtz._".
// The folder of the work is tried before its def/ folder, and the first regular file found is
// used. If neither exists, rulesFile stays empty and openWork uses its default. The error_code
// overload makes an unreadable path count as absent instead of throwing.
OpenWorkRequest openRequestForFile(const fs::path& file) {
    OpenWorkRequest request;
    request.folder = file.parent_path().string();
    request.fileName = file.filename().string();
    // Beside the work, or in def/ beside it as the sample folders keep them.
    const std::string ruleName = request.fileName + "._";
    for (const fs::path& candidate :
         {file.parent_path() / ruleName, file.parent_path() / "def" / ruleName}) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            request.rulesFile = candidate;
            break;
        }
    }
    return request;
}

// An unmodified work is left without a question. Otherwise the name is quoted, with the file name
// added when both are set: in English, workName "Shelf" and file "shelf2.dtz" give "\"Shelf\"
// (shelf2.dtz)".
LeavingWork confirmLeavingWork(const WorkTables& work, const LanguageTable& language,
                               Dialogs& dialogs, const std::function<bool()>& save) {
    if (!work.workModified)
        return LeavingWork::leave;
    // The display name may be shared by several saved copies of one sample;
    // the file tells them apart.
    std::string name = work.workName.empty() ? work.workFileName : work.workName;
    if (!work.workName.empty() && !work.workFileName.empty())
        name = text(language, {"「", "\""}) + name + text(language, {"」(", "\" ("}) +
               work.workFileName + ")";
    else
        name = text(language, {"「", "\""}) + name + text(language, {"」", "\""});
    const DialogAnswer answer =
        dialogs.showMessage(name + text(language, {"は変更されています。変更を保存しますか?",
                                                   " has been changed. Save the changes?"}),
                            text(language, {"変更の確認", "Unsaved changes"}),
                            MessageIcon::question, MessageButtons::saveDiscardCancel);
    // Yes leaves only when a save function is given and it returns true. No leaves without saving.
    // Ok and cancel fall through to stay.
    switch (answer) {
    case DialogAnswer::yes:
        return save && save() ? LeavingWork::leave : LeavingWork::stay;
    case DialogAnswer::no:
        return LeavingWork::leave;
    case DialogAnswer::ok:
    case DialogAnswer::cancel:
        break;
    }
    return LeavingWork::stay;
}

} // namespace hozokko
