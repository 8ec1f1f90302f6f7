// hozokko: the desktop program. Runs the start-up, shows the main window and
// ends when it closes.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QScreen>
#include <QTimer>

#include "application/application_state.h"
#include "application/startup.h"
#include "browser/sample_download.h"
#include "browser/ui/work_chooser_page.h"
#include "design/main_window_flow.h"
#include "design/ui/sub_view.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/widget_dialogs.h"
#include "platform/web.h"
#include "shell/language_choice.h"

namespace {

using namespace hozokko;

// The font names the program and its data use resolve to installed fonts.
void substituteFonts(const ShellState& shell) {
    // Maps each family named here to substituteFontFamily's choice, so texts that ask for these
    // names draw with an installed font.
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromUtf8(face),
                                  QString::fromStdString(substituteFontFamily(face)));
    // Reads the shell state that runStartup fills, so main calls this only after a successful
    // start-up.
    QFont font(QString::fromStdString(shell.uiFontNameProportional));
    font.setPointSizeF(9.75);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char** argv) {
    // The application object has to exist before the parser, fonts or widgets are used.
    QApplication application(argc, argv);
    QApplication::setApplicationName("hozokko");
    QApplication::setApplicationVersion(HOZOKKO_VERSION);
    // Desktops match the window to the installed hozokko.desktop and its icon.
    QGuiApplication::setDesktopFileName("hozokko");

    QCommandLineParser parser;
    parser.setApplicationDescription("Woodworking design tool for beginners");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption languageOption("language", "Language of the program: ja or en.",
                                            "ja|en");
    const QCommandLineOption quitOption("quit-after-start",
                                        "Start, show the works and end (for scripts).");
    const QCommandLineOption screenshotOption(
        "screenshot", "Start, show the works, save the window as a PNG file and end.", "file");
    parser.addOption(languageOption);
    parser.addOption(quitOption);
    parser.addOption(screenshotOption);
    // Qt's process() handles --help, --version and unknown options itself and ends the program in
    // those cases.
    parser.process(application);
    // A missing or unaccepted value gives an empty result, which stops the program with exit code
    // 2.
    const auto language = parseLanguageChoice(parser.value(languageOption).toStdString());
    if (!language) {
        std::fprintf(stderr, "hozokko: --language takes ja or en\n");
        return 2;
    }

    // dialogs is declared before state, which keeps a reference to it, so dialogs is destroyed
    // last.
    WidgetDialogs dialogs;
    ApplicationState state(dialogs);
    StartupEnvironment environment;
    environment.programFolder = shippedDataFolder(HOZOKKO_DEFAULT_DATA_DIR);
    environment.language = *language;
    // When start-up asks to end, the program exits with 1 before any window exists.
    if (runStartup(state, environment).endProgram)
        return 1;
    substituteFonts(state.shell);
    // The standard dialogs and buttons speak the interface's language.
    if (state.shell.language.isJapanese() && !installQtTranslations(true))
        std::fprintf(stderr,
                     "hozokko: Qt's Japanese translations (qtbase_ja.qm) are not in %s; the "
                     "standard dialogs stay in English\n",
                     qtTranslationsFolder().toLocal8Bit().constData());
    state.samples.serverAddress = sampleServerAddress();
    state.shell.webSite = processEnvironmentVariable("HOZOKKO_WEB_SITE");

    // web is declared before the window that uses it, so it outlives the window.
    CurlWebComponents web;
    SubView window(state, web);
    window.setWindowTitle(
        QString::fromStdString(mainWindowCaption(state.shell.language, state.shell.appTitle)));
    // The window is built after dialogs, so it can only become their parent here.
    dialogs.setParent(&window);
    // Centred on the screen, as the window has always opened.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    // The check asks the server, so it runs once the window is on screen.
    QTimer::singleShot(0, &window, [&] {
        window.chooser()->start();
        for (const std::string& name : state.samples.rejectedNames)
            std::fprintf(stderr, "hozokko: sample list: skipped the file name \"%s\"\n",
                         name.c_str());
    });
    const QString screenshot = parser.value(screenshotOption);
    // Either option ends the program when the chooser's start timer fires.
    if (parser.isSet(quitOption) || !screenshot.isEmpty())
        QObject::connect(
            window.chooser()->startTimer(), &QTimer::timeout, &application,
            [&] {
                // A failed save is reported, and the program still quits.
                if (!screenshot.isEmpty() && !window.grab().save(screenshot))
                    std::fprintf(stderr, "hozokko: %s cannot be written\n",
                                 screenshot.toLocal8Bit().constData());
                QApplication::quit();
            },
            Qt::QueuedConnection);
    return QApplication::exec();
}
