// The program's window.
#include "app/main_window.h"

#include <QStatusBar>

#include "browser/ui/work_chooser_page.h"
#include "shell/application_state.h"
#include "shell/language_table.h"

namespace hozokko {

// The Japanese caption is appTitle, then "Ver", the version and a space; other languages join text
// entries 0 and 1, then "  Ver" and the version.
QString mainWindowCaption(const ApplicationState& state) {
    const LanguageTable& language = state.shell.language;
    const std::string version = HOZOKKO_VERSION;
    if (language.isJapanese())
        return QString::fromStdString(state.shell.appTitle + "Ver " + version + " ");
    return QString::fromStdString(languageText(language, 0) + languageText(language, 1) + "  Ver " +
                                  version);
}

MainWindow::MainWindow(ApplicationState& state, WebComponents& web)
    : state_(state), chooser_(new WorkChooserPage(state, web, this)) {
    setWindowTitle(mainWindowCaption(state));
    setCentralWidget(chooser_);
    // Calling statusBar() creates the status bar, so it shows before any message.
    statusBar();
    // On a double-click, the status line shows the current work folder joined to the file name
    // with "/".
    connect(chooser_, &WorkChooserPage::DobleClick, this, [this](const QString& fileName) {
        statusBar()->showMessage(
            QString::fromStdString(state_.shell.settings.currentWorkFolder + "/") + fileName);
    });
}

} // namespace hozokko
