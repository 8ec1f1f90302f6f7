// The Qt dialogs behind the dialogs interface.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "platform/qt/widget_dialogs.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

class WidgetDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // A filter of description|pattern pairs becomes Qt's form: each description followed by its
    // patterns in brackets, ";" between patterns turned into spaces and pairs joined by ";;"; a
    // bare pattern passes through, and a description that already names its pattern keeps only the
    // description.
    void filtersBecomeQtNameFilters() {
        const struct {
            const char* filter;
            const char* qt;
        } cases[] = {
            {"*.dtz", "*.dtz"},
            {"ほぞっこV2用図面データ (*.dtz)|*.dtz", "ほぞっこV2用図面データ (*.dtz)"},
            {"Works|*.dtz;*.dtf|All|*.*", "Works (*.dtz *.dtf);;All (*.*)"},
        };
        for (const auto& c : cases)
            QCOMPARE(qtNameFilters(c.filter), QString(c.qt));
    }

    void aMessageBoxAnswersWithTheButtonPressed() {
        const struct {
            MessageButtons buttons;
            QMessageBox::StandardButton pressed;
            DialogAnswer answer;
        } cases[] = {
            {MessageButtons::yesNo, QMessageBox::No, DialogAnswer::no},
            {MessageButtons::yesNoCancel, QMessageBox::Yes, DialogAnswer::yes},
            {MessageButtons::okCancel, QMessageBox::Cancel, DialogAnswer::cancel},
            {MessageButtons::ok, QMessageBox::Ok, DialogAnswer::ok},
        };
        // One dialogs object serves every case, and a new hook is registered per case because each
        // showMessage blocks until its box closes; the box must show the text and the question
        // icon, and the button pressed decides the answer.
        WidgetDialogs dialogs;
        for (const auto& c : cases) {
            QString shownText;
            testing::onNextModal([&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                QVERIFY(box != nullptr);
                shownText = box->text();
                QCOMPARE(box->icon(), QMessageBox::Question);
                box->button(c.pressed)->click();
            });
            QCOMPARE(
                dialogs.showMessage("上書きしますか?", "確認", MessageIcon::question, c.buttons),
                c.answer);
            QCOMPARE(shownText, QString("上書きしますか?"));
        }
    }
};

const testing::RegisterGuiTest<WidgetDialogsTest> registered;

} // namespace
} // namespace hozokko

#include "widget_dialogs_test.moc"
