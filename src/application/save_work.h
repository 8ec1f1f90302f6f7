// Saving the open work from the main window with its rules, opening a work
// file from anywhere, and the question before a changed work is left.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "application/open_work.h"
#include "platform/dialogs.h"
#include "work/work_save.h"

namespace hozokko {

struct ApplicationState;
struct LanguageTable;

// Saves the work through the save dialog, proposing `drawingName` (the
// drawing-name box; empty: the work's file name). A name that cannot name a
// file is refused with a message before any dialog. A saved work also gets
// its rule file under the new name, so it reopens with its rules.
SaveOutcome saveOpenWork(ApplicationState& state, bool currentLayout,
                         const std::string& drawingName);

// The filter and folder of the "Open..." dialog: work files of both layouts,
// starting in the user's works.
OpenFileRequest openWorkFileRequest(const ApplicationState& state);

// Opening a work file chosen from anywhere: its folder and name, and its rule
// file when one lies beside it (the work's file name with "._", also in a
// def/ folder beside it); otherwise the rule folder's, as for every work.
OpenWorkRequest openRequestForFile(const std::filesystem::path& file);

enum class LeavingWork {
    leave, // nothing changed, or the changes were saved or dropped
    stay,  // the user cancelled, or saving did not happen
};

// Before the open work is closed or replaced: a changed work asks Save /
// Discard / Cancel. Save runs `save`, and the work is left only when it
// reports the work saved.
LeavingWork confirmLeavingWork(const WorkTables& work, const LanguageTable& language,
                               Dialogs& dialogs, const std::function<bool()>& save);

} // namespace hozokko
