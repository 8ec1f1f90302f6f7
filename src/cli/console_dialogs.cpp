// Console answers to the program's dialogs.
#include "cli/console_dialogs.h"

#include <cstdio>

namespace hozokko {

DialogAnswer ConsoleDialogs::showMessage(const std::string& text, const std::string& title,
                                         MessageIcon, MessageButtons buttons) {
    std::fprintf(stderr, "hozokko-cli: %s%s%s\n", title.c_str(), title.empty() ? "" : ": ",
                 text.c_str());
    switch (buttons) {
    case MessageButtons::ok:
        return DialogAnswer::ok;
    case MessageButtons::okCancel:
        return DialogAnswer::cancel;
    case MessageButtons::yesNo:
    case MessageButtons::yesNoCancel:
        return DialogAnswer::no;
    }
    return DialogAnswer::cancel;
}

SaveFileAnswer ConsoleDialogs::askSaveFile(const SaveFileRequest&) {
    return {};
}

std::optional<std::string> ConsoleDialogs::browseForFolder(const std::string&, const std::string&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleDialogs::inputBox(const std::string&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
}

} // namespace hozokko
