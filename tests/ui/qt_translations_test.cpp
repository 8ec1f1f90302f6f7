// Qt's own texts follow the interface's language: the save dialog and the
// message box buttons in Japanese with the Japanese interface, in English
// otherwise.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>

#include "platform/qt/qt_translations.h"
#include "platform/qt/widget_dialogs.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

// lookIn and fileName hold the two labels' texts, buttons every text in the dialog's button box.
struct SaveDialogTexts {
    QString lookIn, fileName;
    QStringList buttons;
};

// The texts of the save dialog the program shows, read while it is open.
SaveDialogTexts saveDialogTexts() {
    // The handler is armed before askSaveFile because the dialog runs modally inside that call; it
    // reads Qt's labels by their object names and rejects the dialog so the call returns.
    SaveDialogTexts texts;
    testing::onNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY(dialog != nullptr);
        texts.lookIn = dialog->findChild<QLabel*>("lookInLabel")->text();
        texts.fileName = dialog->findChild<QLabel*>("fileNameLabel")->text();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            texts.buttons << button->text();
        dialog->reject();
    });
    WidgetDialogs dialogs;
    SaveFileRequest request;
    request.folder = QDir::tempPath().toStdString();
    request.fileName = "work.dtz";
    request.filter = "*.dtz";
    dialogs.askSaveFile(request);
    return texts;
}

QStringList messageBoxButtons() {
    // The box is never shown: its standard buttons and their texts exist once it is built, and
    // sorting removes any dependence on the platform's button order.
    QMessageBox box(QMessageBox::Question, "title", "text",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void theStandardDialogsFollowTheInterfaceLanguage() {
        // Without the Japanese interface nothing is installed and null comes back; with it, the
        // installed translator is returned, or null when qtbase_ja.qm is missing from the
        // translations folder.
        QCOMPARE(installQtTranslations(false), nullptr);
        const SaveDialogTexts english = saveDialogTexts();
        QCOMPARE(english.lookIn, QString("Look in:"));
        QVERIFY(english.buttons.contains("&Save") || english.buttons.contains("Save"));
        QVERIFY(english.buttons.contains("Cancel"));
        QVERIFY(messageBoxButtons().contains("Cancel"));

        QTranslator* japanese = installQtTranslations(true);
        if (!japanese)
            QFAIL(qPrintable("no qtbase_ja.qm in " + qtTranslationsFolder() +
                             " (Debian package qt6-translations-l10n)"));
        const SaveDialogTexts translated = saveDialogTexts();
        const QStringList boxButtons = messageBoxButtons();
        // Removed and freed before any check, so a failing check, which ends the test early,
        // cannot leave Qt's texts in Japanese for later tests.
        QCoreApplication::removeTranslator(japanese);
        delete japanese;

        // Only inequality is checked for the labels, so the test does not depend on the exact
        // wording of the Japanese file.
        QVERIFY(!translated.lookIn.isEmpty());
        QVERIFY(translated.lookIn != english.lookIn);
        QVERIFY(translated.fileName != english.fileName);
        QVERIFY(translated.buttons.contains("キャンセル"));
        QVERIFY(!translated.buttons.contains("Cancel"));
        QVERIFY(boxButtons.contains("キャンセル"));
        QVERIFY(!boxButtons.contains("Cancel"));
        // Removed again, English comes back.
        QCOMPARE(saveDialogTexts().lookIn, QString("Look in:"));
    }
};

const testing::RegisterGuiTest<QtTranslationsTest> registered;

} // namespace
} // namespace hozokko

#include "qt_translations_test.moc"
