// The print preview driven through its widgets: opened from the cut-layout
// window on page 1, the page buttons, and all pages printed into a PDF file
// that is read back.
#include <filesystem>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "cutlayout/layout_fixture.h"
#include "cutlayout/ui/kidori_main_form.h"
#include "cutlayout/ui/kidori_print_form.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Twelve stocks of 1x4 at 1,280 yen, one piece each: more rows than a page holds.
struct TwelveStocks {
    TwelveStocks() {
        const int16_t lumber = work.addMaterial("1x4", 19, 89, 1820, 1280);
        for (int i = 0; i < 12; ++i)
            work.addPart(lumber, 1700);
        work.work().workTitle = "twelve.dtz";
        form.resize(1200, 800);
        form.showForWork();
    }
    testing::LayoutFixture work;
    kidori_main_Form form{*work.state};
};

class PrintPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void thePreviewWalksThePagesAndPrintsThemAll() {
        TwelveStocks w;
        QTemporaryDir folder;
        const QString pdf = folder.filePath("kidori.pdf");
        w.work.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, pdf.toStdString()});
        QStringList counters;
        int pages = 0;
        bool maximized = false;
        testing::onNextModal([&](QWidget* window) {
            auto* form = qobject_cast<kidori_print_Form*>(window);
            if (!form)
                return;
            maximized = form->windowState().testFlag(Qt::WindowMaximized);
            auto* counter = form->findChild<QLabel*>("Text6");
            const auto press = [&](const char* name) {
                form->findChild<QPushButton*>(name)->click();
                counters << counter->text();
            };
            counters << counter->text();
            pages = form->preview().pageCount();
            press("Page_ctl2"); // >
            press("Page_ctl3"); // >|
            press("Page_ctl2"); // > stays on the last page
            press("Page_ctl1"); // <
            press("Page_ctl0"); // |<
            press("Command21_0");
            form->findChild<QPushButton*>("Command22")->click();
        });
        w.form.findChild<QPushButton*>("previewButton")->click();

        QVERIFY(maximized);
        QVERIFY(pages >= 2);
        const QString n = QString::number(pages);
        QCOMPARE(counters, (QStringList{"1/" + n, "2/" + n, n + "/" + n, n + "/" + n,
                                        QString::number(pages - 1) + "/" + n, "1/" + n, "1/" + n}));
        QVERIFY(std::filesystem::exists(pdf.toStdString()));
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages: +" + n + "\n")));
        const QString last = run("pdftotext", {"-f", n, "-l", n, pdf, "-"});
        QVERIFY2(last.contains("＠1,280") && last.contains("材料代合計") &&
                     last.contains("￥15,360") && last.contains("木取り図"),
                 qPrintable(last));
    }

    void cancellingTheFileDialogPrintsNothing() {
        TwelveStocks w;
        kidori_print_Form form(*w.work.state, w.form.session());
        form.findChild<QPushButton*>("Command21_1")->click();
        QCOMPARE(w.work.dialogs.saveRequests.size(), std::size_t{1});
        QVERIFY(w.work.dialogs.messages.empty());
    }

    void theScrollBarSetsThePrintWidth() {
        TwelveStocks w;
        kidori_print_Form form(*w.work.state, w.form.session());
        auto* bar = form.findChild<QScrollBar*>("HScroll1");
        QCOMPARE(bar->value(), -2020); // the longest stock and 200
        const int wide = form.preview().pageCount();
        bar->setValue(-899);
        QCOMPARE(form.preview().printWidth(), 899.0);
        QVERIFY(form.preview().pageCount() > wide);
        bar->setValue(-100);
        QCOMPARE(bar->value(), -300);
    }
};

const testing::RegisterGuiTest<PrintPreviewTest> registered;

} // namespace
} // namespace hozokko

#include "print_preview_test.moc"
