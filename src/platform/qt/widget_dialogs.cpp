// Qt Widgets dialogs behind the dialogs interface.
#include "platform/qt/widget_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace hozokko {

namespace {

// Strings cross into Qt as UTF-8.
QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

// Without a title a box carries the program's name, as the system's boxes do.
QString boxTitle(const std::string& title) {
    // An empty title falls back to the application's display name, not to an empty bar.
    return title.empty() ? QApplication::applicationDisplayName() : qtText(title);
}

// MessageIcon::none, and any value not listed, gives a box without an icon.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::information:
        return QMessageBox::Information;
    case MessageIcon::warning:
        return QMessageBox::Warning;
    case MessageIcon::critical:
        return QMessageBox::Critical;
    case MessageIcon::question:
        return QMessageBox::Question;
    case MessageIcon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

// MessageButtons::ok and any value not listed give a single Ok button.
QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::okCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::yesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::yesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::saveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case MessageButtons::ok:
        break;
    }
    return QMessageBox::Ok;
}

// Save reads as yes and Discard as no, so a save/discard/cancel box answers like yes/no/cancel.
// Any other result, Cancel included, reads as cancel.
DialogAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return DialogAnswer::ok;
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return DialogAnswer::yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return DialogAnswer::no;
    default:
        return DialogAnswer::cancel;
    }
}

} // namespace

// Pairs of description and patterns are rebuilt. For "Drawings (*.dtz)|*.dtz|All|*.*", the first
// description already contains "*.dtz" and stays as it is; the second becomes "All (*.*)". The
// result is "Drawings (*.dtz);;All (*.*)". Semicolons between patterns become spaces, and a
// trailing unpaired part is dropped. A filter without '|' is returned unchanged, and an empty one
// gives an empty string.
QString qtNameFilters(const std::string& filter) {
    const QStringList parts = qtText(filter).split('|');
    if (parts.size() < 2)
        return parts.value(0);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        filters << (description.contains(patterns) ? description
                                                   : description + " (" + patterns + ")");
    }
    return filters.join(";;");
}

DialogAnswer WidgetDialogs::showMessage(const std::string& text, const std::string& title,
                                        MessageIcon icon, MessageButtons buttons) {
    // exec runs the box modally and returns the standard button that was pressed.
    QMessageBox box(qtIcon(icon), boxTitle(title), qtText(text), qtButtons(buttons), parent_);
    return answerOf(box.exec());
}

SaveFileAnswer WidgetDialogs::askSaveFile(const SaveFileRequest& request) {
    QFileDialog dialog(parent_, boxTitle(request.title), qtText(request.folder),
                       qtNameFilters(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The default suffix is added when the typed name has none.
    dialog.setDefaultSuffix(qtText(request.defaultExtension));
    dialog.selectFile(qtText(request.fileName));
    SaveFileAnswer answer;
    // A cancelled dialog, or one with no selection, returns the answer as default-constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.outcome = SaveFileAnswer::Outcome::chosen;
    // Qt reports '/' separators; the caller gets the platform's own.
    answer.path = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    return answer;
}

std::optional<std::string> WidgetDialogs::askOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(parent_, boxTitle(request.title), qtText(request.folder),
                       qtNameFilters(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> WidgetDialogs::browseForFolder(const std::string& title,
                                                          const std::string& startFolder) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent_, boxTitle(title), qtText(startFolder));
    // An empty string is how the folder picker reports a cancel.
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder).toStdString();
}

std::optional<std::string> WidgetDialogs::inputBox(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& defaultText) {
    // The accepted flag tells a cancel apart from an accepted empty text.
    bool accepted = false;
    const QString text = QInputDialog::getText(parent_, boxTitle(title), qtText(prompt),
                                               QLineEdit::Normal, qtText(defaultText), &accepted);
    if (!accepted)
        return std::nullopt;
    return text.toStdString();
}

} // namespace hozokko
