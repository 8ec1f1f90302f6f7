// The dialogs of the desktop program: message boxes, the save-file dialog,
// the folder picker and the input box as Qt windows over a parent window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace hozokko {

class WidgetDialogs : public Dialogs {
public:
    // Boxes are shown modal to `parent` (none: to the application).
    explicit WidgetDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    using Dialogs::showMessage;

    DialogAnswer showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                             MessageButtons buttons) override;
    // The caller asks about replacing a file itself; the dialog does not.
    SaveFileAnswer askSaveFile(const SaveFileRequest& request) override;
    std::optional<std::string> askOpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> browseForFolder(const std::string& title,
                                               const std::string& startFolder) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

private:
    QPointer<QWidget> parent_;
};

// "Description (*.dtz)|*.dtz|..." or "*.dtz" as a Qt name filter list
// ("Description (*.dtz);;...").
QString qtNameFilters(const std::string& filter);

} // namespace hozokko
