// Console answers to the program's dialogs.
#include "cli/console_dialogs.h"

#include <cstdio>

namespace hozokko {

// Builds one line "hozokko-cli: title: text", leaving out the title and its colon when the title
// is empty. It prints the line to standard error, or keeps it while holding is on. It then answers
// without asking anyone: ok for a bare OK box, no for either yes/no box, and cancel for the other
// boxes. The icon is ignored.
DialogAnswer ConsoleDialogs::showMessage(const std::string& text, const std::string& title,
                                         MessageIcon, MessageButtons buttons) {
    std::string line = "hozokko-cli: " + title + (title.empty() ? "" : ": ") + text;
    if (holding_)
        held_.push_back(std::move(line));
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    switch (buttons) {
    case MessageButtons::ok:
        return DialogAnswer::ok;
    case MessageButtons::okCancel:
        return DialogAnswer::cancel;
    case MessageButtons::yesNo:
    case MessageButtons::yesNoCancel:
        return DialogAnswer::no;
    case MessageButtons::saveDiscardCancel:
        return DialogAnswer::cancel;
    }
    // Reached only for a buttons value that none of the cases names; cancel is returned then too.
    return DialogAnswer::cancel;
}

// Prints the kept lines in the order they arrived, then empties the list and turns holding off, so
// later messages print at once.
void ConsoleDialogs::printHeldMessages() {
    for (const std::string& line : held_)
        std::fprintf(stderr, "%s\n", line.c_str());
    dropHeldMessages();
}

void ConsoleDialogs::dropHeldMessages() {
    held_.clear();
    holding_ = false;
}

// Returns a default-constructed answer without asking anyone.
SaveFileAnswer ConsoleDialogs::askSaveFile(const SaveFileRequest&) {
    return {};
}

// Always empty: no file is picked.
std::optional<std::string> ConsoleDialogs::askOpenFile(const OpenFileRequest&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleDialogs::browseForFolder(const std::string&, const std::string&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleDialogs::inputBox(const std::string&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
}

} // namespace hozokko
