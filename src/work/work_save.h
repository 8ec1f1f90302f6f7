// Saving the open work through the save dialog: the current layout (.dtz)
// and the export for the first edition (.dtf), with the overwrite question
// and the messages for cancelling and for each kind of write error.
#pragma once

#include <string>

namespace hozokko {

class Dialogs;
struct LanguageTable;
struct ShellState;
struct WorkDocument;

enum class SaveResult {
    saved = 0,     // the file was written
    failed = 1,    // the dialog or the disk failed; the user was told, nothing was written
    cancelled = 2, // the user cancelled the dialog
};

struct SaveOutcome {
    SaveResult result = SaveResult::cancelled;
    std::string fileName;  // the file written, without folder
    std::string workLabel; // the main window's work label: "作品名 : " and the work's name
};

// The dialog opens in the user's data folder with `proposedName` (the
// drawing name; by default the work's file name) and the writer's
// extension; a saved work's folder becomes the shell's `currentWorkFolder`.
SaveOutcome saveWorkV2(WorkDocument document, ShellState& shell, Dialogs& dialogs,
                       const std::string& proposedName = {});
SaveOutcome exportWorkV1(WorkDocument document, ShellState& shell, Dialogs& dialogs,
                         const std::string& proposedName = {});

// The message the save buttons show after a successful save: the file name,
// then the message on its own line.
std::string saveCompletedMessage(const LanguageTable& language, const std::string& fileName);

// Why a drawing name typed by the user cannot name a file (path separators,
// characters reserved in file names, nothing but dots); empty when it can.
std::string drawingNameError(const LanguageTable& language, const std::string& name);

// The main window's work label: "作品名 : " and the work's display name.
std::string workLabel(const LanguageTable& language, const std::string& workName);

// The work's file name with the extension changed to `extension` (".dtz" or
// ".dtf"); a name with neither gets it appended.
std::string withWorkExtension(const std::string& fileName, const std::string& extension);

} // namespace hozokko
