// Dialogs answered from a script and recorded, for tests and for runs
// without a window. Unscripted questions get the first button's answer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace hozokko {

class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string title;
        MessageIcon icon;
        MessageButtons buttons;
    };

    using Dialogs::showMessage;

    DialogAnswer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    SaveFileAnswer askSaveFile(const SaveFileRequest& request) override;
    std::optional<std::string> askOpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> browseForFolder(const std::string& title,
                                               const std::string& startFolder) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

    // Scripts: answers are taken in order.
    std::deque<DialogAnswer> messageAnswers;
    std::deque<SaveFileAnswer> saveAnswers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<std::string>> inputAnswers;

    // Record of what was asked.
    std::vector<Message> messages;
    std::vector<SaveFileRequest> saveRequests;
    std::vector<OpenFileRequest> openRequests;
    std::vector<std::string> folderStarts;
    std::vector<std::string> inputPrompts;
};

} // namespace hozokko
