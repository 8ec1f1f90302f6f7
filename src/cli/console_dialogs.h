// Dialogs for the command-line tool: messages go to standard error and every
// question takes its safe answer, since nobody is there to click.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace hozokko {

class ConsoleDialogs : public Dialogs {
public:
    using Dialogs::showMessage;

    DialogAnswer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    SaveFileAnswer askSaveFile(const SaveFileRequest& request) override;
    std::optional<std::string> askOpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> browseForFolder(const std::string& title,
                                               const std::string& startFolder) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

    // From now on messages are kept back (questions still take their safe
    // answer) until they are printed or dropped.
    void holdMessages() { holding_ = true; }
    void printHeldMessages();
    void dropHeldMessages();

private:
    bool holding_ = false;
    std::vector<std::string> held_;
};

} // namespace hozokko
