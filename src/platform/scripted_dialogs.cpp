// Scripted dialogs for tests and windowless runs.
#include "platform/scripted_dialogs.h"

namespace hozokko {

namespace {

// The answer of the box's first button: yes for the yes/no and save/discard kinds, and ok
// otherwise.
DialogAnswer firstButton(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::yesNo:
    case MessageButtons::yesNoCancel:
    case MessageButtons::saveDiscardCancel:
        return DialogAnswer::yes;
    case MessageButtons::ok:
    case MessageButtons::okCancel:
        break;
    }
    return DialogAnswer::ok;
}

// This returns the oldest scripted answer and consumes it, or nullopt once the script is used up.
template <typename T> std::optional<T> takeFront(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

DialogAnswer ScriptedDialogs::showMessage(const std::string& text, const std::string& title,
                                          MessageIcon icon, MessageButtons buttons) {
    messages.push_back({text, title, icon, buttons});
    // An ok-only box consumes no scripted answer, so scripts list answers only for real questions.
    if (buttons == MessageButtons::ok)
        return DialogAnswer::ok;
    return takeFront(messageAnswers).value_or(firstButton(buttons));
}

SaveFileAnswer ScriptedDialogs::askSaveFile(const SaveFileRequest& request) {
    saveRequests.push_back(request);
    // Without a scripted answer, a default-constructed SaveFileAnswer is returned.
    return takeFront(saveAnswers).value_or(SaveFileAnswer{});
}

std::optional<std::string> ScriptedDialogs::askOpenFile(const OpenFileRequest& request) {
    openRequests.push_back(request);
    // An empty script answers as a cancelled dialog.
    return takeFront(openAnswers).value_or(std::nullopt);
}

std::optional<std::string> ScriptedDialogs::browseForFolder(const std::string&,
                                                            const std::string& startFolder) {
    folderStarts.push_back(startFolder);
    return takeFront(folderAnswers).value_or(std::nullopt);
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt, const std::string&,
                                                     const std::string& defaultText) {
    inputPrompts.push_back(prompt);
    // An unscripted input box is accepted with its default text unchanged.
    return takeFront(inputAnswers).value_or(std::optional<std::string>(defaultText));
}

} // namespace hozokko
