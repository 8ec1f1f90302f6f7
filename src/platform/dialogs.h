// Stand-in for the system's message boxes, save-file dialog, folder browser
// and input box. The core asks through this interface; the desktop program
// answers with real windows, tests and the command-line tool with scripts.
#pragma once

#include <optional>
#include <string>

namespace hozokko {

enum class MessageIcon { none, information, warning, critical, question };
// saveDiscardCancel answers yes for Save, no for Discard.
enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel, saveDiscardCancel };
enum class DialogAnswer { ok, cancel, yes, no };

struct SaveFileRequest {
    std::string title;
    std::string folder;
    std::string fileName;
    std::string filter;           // e.g. "ほぞっこV2用図面データ (*.dtz)|*.dtz"
    std::string defaultExtension; // without the dot
};

struct OpenFileRequest {
    std::string title;
    std::string folder;
    std::string filter; // as for saving: "Description (*.dtz;*.dtf)|*.dtz;*.dtf"
};

struct SaveFileAnswer {
    enum class Outcome { chosen, cancelled, failed };
    Outcome outcome = Outcome::cancelled;
    std::string path; // full path when chosen
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual DialogAnswer showMessage(const std::string& text, const std::string& title,
                                     MessageIcon icon, MessageButtons buttons) = 0;
    virtual SaveFileAnswer askSaveFile(const SaveFileRequest& request) = 0;
    // The chosen existing file's full path; nullopt when the user cancelled.
    virtual std::optional<std::string> askOpenFile(const OpenFileRequest& request) = 0;
    // The chosen folder; nullopt when the user cancelled.
    virtual std::optional<std::string> browseForFolder(const std::string& title,
                                                       const std::string& startFolder) = 0;
    // The typed text; nullopt when the user cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;

    DialogAnswer showMessage(const std::string& text, const std::string& title = {},
                             MessageIcon icon = MessageIcon::none) {
        return showMessage(text, title, icon, MessageButtons::ok);
    }
};

} // namespace hozokko
