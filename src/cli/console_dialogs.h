// Dialogs for the command-line tool: messages go to standard error and every
// question takes its safe answer, since nobody is there to click.
#pragma once

#include "platform/dialogs.h"

namespace hozokko {

class ConsoleDialogs : public Dialogs {
public:
    using Dialogs::showMessage;

    DialogAnswer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    SaveFileAnswer askSaveFile(const SaveFileRequest& request) override;
    std::optional<std::string> browseForFolder(const std::string& title,
                                               const std::string& startFolder) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
};

} // namespace hozokko
