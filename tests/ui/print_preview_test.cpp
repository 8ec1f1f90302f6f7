// The print preview driven through its widgets: opened from the cut-layout
// window on page 1, the page buttons, and the pages printed through the
// printer choice: all of them into a PDF file that is read back, onto
// scripted printers, and onto the CUPS queue a test script sets up.
#include <filesystem>

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "application/open_work.h"
#include "application/startup.h"
#include "browser/sample_fixture.h"
#include "cutlayout/layout_fixture.h"
#include "cutlayout/ui/kidori_main_form.h"
#include "cutlayout/ui/kidori_print_form.h"
#include "cutlayout/ui/layout_printing.h"
#include "drawings/ui/system_printers.h"
#include "platform/qt/surface_export.h"
#include "platform/scripted_printers.h"
#include "shell/palette.h"
#include "ui/gui_tests.h"
#include "work/work_document.h"
#include "work/work_save.h"

namespace hozokko {
namespace {

// Waits with no time limit and keeps only standard output; a tool that fails or cannot start
// yields text the callers' checks then reject, not an error here.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Twelve stocks of 1x4 at 1,280 yen, one piece each: more rows than a page holds.
struct TwelveStocks {
    // One material, 1x4 stock of length 1820 at 1,280 yen, with twelve 1700 pieces: two pieces
    // (3400) exceed one stock, so each piece takes its own stock and the total comes to 12 × 1,280
    // = 15,360, the figure the tests look for on the last page.
    TwelveStocks() {
        const int16_t lumber = work.addMaterial("1x4", 19, 89, 1820, 1280);
        for (int i = 0; i < 12; ++i)
            work.addPart(lumber, 1700);
        // The title without ".dtz" becomes the print job's document name, "twelve".
        work.work().workTitle = "twelve.dtz";
        form.resize(1200, 800);
        form.showForWork();
    }
    // Declared before form so that, by member initialization order, work's state exists when form
    // takes a reference to it.
    testing::LayoutFixture work;
    kidori_main_Form form{*work.state};
};

// The text of every page of a PDF, without the line of the printing date and
// time (the window and the tool print a moment apart).
QStringList pageTexts(const QString& pdf) {
    // The page count comes from pdfinfo's "Pages:" line; without a match toInt yields 0 and the
    // list stays empty. Each page is then extracted on its own, layout kept, so pages can be
    // compared one by one.
    const QRegularExpression pages("Pages: +(\\d+)\n");
    const int count = pages.match(run("pdfinfo", {pdf})).captured(1).toInt();
    QStringList texts;
    for (int page = 1; page <= count; ++page) {
        QStringList lines = run("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                              QString::number(page), pdf, "-"})
                                .split('\n');
        // Dropping whole lines leaves the rest of the page, spacing included, for an exact
        // comparison.
        lines.removeIf([](const QString& line) { return line.contains("作成日"); });
        texts << lines.join('\n');
    }
    return texts;
}

// The pages the preview's "全て印刷" writes through the PDF-file printer.
QStringList previewPages(ApplicationState& state, ScriptedDialogs& dialogs, const QString& pdf) {
    // A new main window on the given state, so the preview shows whatever work was last opened
    // into it.
    kidori_main_Form window(state);
    window.resize(1200, 800);
    window.showForWork();
    // The PDF-file printer's save prompt is answered from this queue with the given path.
    dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, pdf.toStdString()});
    // The outer handler acts only on the preview form; it arms the inner handler before pressing
    // print-all (Command21_0), since the printer choice opens modally during that click, then
    // closes the preview with Command22.
    testing::onNextModal([&](QWidget* shown) {
        auto* form = qobject_cast<kidori_print_Form*>(shown);
        if (!form)
            return;
        testing::onNextModal([&](QWidget* choice) {
            auto* list = choice ? choice->findChild<QComboBox*>("Combo1") : nullptr;
            QVERIFY(list);
            list->setCurrentText("PDF file");
            choice->findChild<QPushButton*>("Command1")->click();
        });
        form->findChild<QPushButton*>("Command21_0")->click();
        form->findChild<QPushButton*>("Command22")->click();
    });
    window.findChild<QPushButton*>("previewButton")->click();
    // The PDF is read once the click has returned, after the handler has printed and closed the
    // preview.
    return pageTexts(pdf);
}

// The pages `hozokko-cli layout WORK --pdf` writes.
QStringList toolPages(const std::filesystem::path& dataFolder, const std::filesystem::path& work,
                      const QString& pdf) {
    // Same data folder and language as the window, so both read the same rule files; after 120
    // seconds or a non-zero exit the error output is logged and the list comes back empty, which
    // the page-count comparison then fails.
    QProcess tool;
    tool.start(HOZOKKO_CLI,
               {"--data-dir", QString::fromStdString(dataFolder.string()), "--language", "ja",
                "layout", QString::fromStdString(work.string()), "--pdf", pdf});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0) {
        qWarning("%s", tool.readAllStandardError().constData());
        return {};
    }
    return pageTexts(pdf);
}

// 900 pieces in four materials, written as a work file.
std::filesystem::path writeLargeWork(const std::filesystem::path& folder) {
    testing::LayoutFixture work;
    const int16_t oneByFour = work.addMaterial("1x4", 19, 89, 1820, 398);
    const int16_t twoByFour = work.addMaterial("2x4", 38, 89, 1820, 698);
    const int16_t plywood = work.addMaterial("合板12", 12, 910, 1820, 2980);
    const int16_t dowel = work.addMaterial("丸棒", 24, 24, 910, 248);
    // 225 pieces per material in turn by i % 4; spread = (i × 37) % 100 runs from 0 to 99, e.g. i
    // = 3 gives 11 and a dowel of 100 + 77 = 177. The largest pieces stay inside each stock: 1x4
    // up to 150 + 99 × 13 = 1437, 2x4 up to 1686, plywood up to 843 by 575, dowel up to 793.
    for (int i = 0; i < 900; ++i) {
        const float spread = static_cast<float>((i * 37) % 100);
        switch (i % 4) {
        case 0:
            work.addPart(oneByFour, 150 + spread * 13);
            break;
        case 1:
            work.addPart(twoByFour, 300 + spread * 14);
            break;
        case 2:
            work.addPart(plywood, 150 + spread * 7, 80 + spread * 5);
            break;
        default:
            work.addPart(dowel, 100 + spread * 7);
            break;
        }
    }
    const std::filesystem::path file = folder / "large.dtz";
    // The queued answer lets saveWorkV2 write to this path without a dialog; the caller checks
    // that the file exists.
    work.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, file.string()});
    saveWorkV2(work.state->document(), work.state->shell, work.dialogs);
    return file;
}

class PrintPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // The counter label is read once on opening and again after every press, print-all included,
    // so the list records the page the preview stands on after each step.
    void thePreviewWalksThePagesAndPrintsThemAll() {
        TwelveStocks w;
        QTemporaryDir folder;
        const QString pdf = folder.filePath("kidori.pdf");
        w.work.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, pdf.toStdString()});
        QStringList counters;
        int pages = 0;
        bool maximized = false;
        // Armed before the preview button is clicked because the preview runs modally inside that
        // click; any other modal window is left alone.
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
            // The printer choice comes up: the PDF-file printer, "印刷開始".
            testing::onNextModal([&](QWidget* choice) {
                auto* list = choice ? choice->findChild<QComboBox*>("Combo1") : nullptr;
                QVERIFY(list);
                list->setCurrentText("PDF file");
                choice->findChild<QPushButton*>("Command1")->click();
            });
            // The counter is read once more after printing all, which must leave the shown page
            // unchanged.
            press("Command21_0");
            form->findChild<QPushButton*>("Command22")->click();
        });
        w.form.findChild<QPushButton*>("previewButton")->click();

        QVERIFY(maximized);
        QVERIFY(pages >= 2);
        const QString n = QString::number(pages);
        // With n = 2: 1/2 on opening, 2/2 after >, 2/2 after >|, 2/2 as > stops at the end, 1/2
        // after <, 1/2 after |<, and 1/2 after printing.
        QCOMPARE(counters, (QStringList{"1/" + n, "2/" + n, n + "/" + n, n + "/" + n,
                                        QString::number(pages - 1) + "/" + n, "1/" + n, "1/" + n}));
        QVERIFY(std::filesystem::exists(pdf.toStdString()));
        // The file must hold exactly as many pages as the preview counted, and its last page the
        // unit price, the material total of 12 × 1,280 and the layout heading.
        QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages: +" + n + "\n")));
        const QString last = run("pdftotext", {"-f", n, "-l", n, pdf, "-"});
        QVERIFY2(last.contains("＠1,280") && last.contains("材料代合計") &&
                     last.contains("￥15,360") && last.contains("木取り図"),
                 qPrintable(last));
    }

    // With scripted printers the pages arrive as recorded draw calls; every page p of n must carry
    // "p/n" in its text, and the job goes landscape under the document name "twelve" with
    // "kidori.pdf" as the PDF file name.
    void thePrintButtonsPrintEveryPageOrTheShownOneWithoutABlankSheet() {
        TwelveStocks w;
        ScriptedPrinters printers;
        kidori_print_Form form(*w.work.state, w.form.session(), printers);
        const int pages = form.preview().pageCount();
        QVERIFY(pages >= 2);
        form.findChild<QPushButton*>("Command21_0")->click();
        QCOMPARE(printers.choicesShown, 1);
        QCOMPARE(printers.jobs.size(), std::size_t{1});
        QVERIFY(printers.jobs[0].landscape);
        QCOMPARE(printers.jobs[0].documentName, std::string("twelve"));
        QCOMPARE(printers.jobs[0].pdfFile.fileName, std::string("kidori.pdf"));
        QCOMPARE(static_cast<int>(printers.pages.size()), pages);
        const auto pageText = [](const RecordingSurface& page) {
            std::string all;
            for (const DrawCall& call : page.callsOfKind(DrawCall::Kind::text))
                all += call.text + "\n";
            return all;
        };
        const std::string counter = "/" + std::to_string(pages);
        for (int p = 1; p <= pages; ++p)
            QVERIFY(pageText(*printers.pages[static_cast<std::size_t>(p - 1)])
                        .find(std::to_string(p) + counter) != std::string::npos);
        QVERIFY(pageText(*printers.pages.back()).find("￥15,360") != std::string::npos);

        // "表示ページの印刷" on page 2: that page alone.
        form.findChild<QPushButton*>("Page_ctl2")->click();
        QCOMPARE(form.preview().currentPage(), 2);
        // Clearing the recorded pages makes the size below count only the shown-page job.
        printers.pages.clear();
        form.findChild<QPushButton*>("Command21_1")->click();
        QCOMPARE(printers.pages.size(), std::size_t{1});
        QVERIFY(pageText(*printers.pages[0]).find("2" + counter) != std::string::npos);
        // Portrait goes to the printer with the page.
        form.findChild<QRadioButton*>("PrinterOption1_0")->setChecked(true);
        form.findChild<QPushButton*>("Command21_1")->click();
        // Three jobs by now: print-all, the shown page, and the shown page again in portrait.
        QCOMPARE(printers.jobs.size(), std::size_t{3});
        QVERIFY(!printers.jobs[2].landscape);
    }

    // The queued choice carries false, and the test requires that the one choice shown leads to no
    // job and no message to the user.
    void cancellingThePrinterChoicePrintsNothing() {
        TwelveStocks w;
        ScriptedPrinters printers;
        printers.choices.push_back({"Office printer", false});
        kidori_print_Form form(*w.work.state, w.form.session(), printers);
        form.findChild<QPushButton*>("Command21_0")->click();
        QCOMPARE(printers.choicesShown, 1);
        QVERIFY(printers.jobs.empty());
        QVERIFY(w.work.dialogs.messages.empty());
    }

    void aFailedPrintoutIsToldToTheUser() {
        TwelveStocks w;
        ScriptedPrinters printers;
        // The next job fails with this text; the message to the user is a fixed Japanese line, a
        // newline, then the printer's text unchanged.
        printers.failNext = "Office printer: out of paper";
        kidori_print_Form form(*w.work.state, w.form.session(), printers);
        form.findChild<QPushButton*>("Command21_1")->click();
        QCOMPARE(w.work.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.work.dialogs.messages[0].text,
                 std::string("印刷できませんでした。\nOffice printer: out of paper"));
    }

    // Every page on the printer named by HOZOKKO_TEST_PRINTER; the script
    // that set it up counts the pages of what comes out of the queue.
    void allPagesGoToTheTestPrinter() {
        const QString printer = qEnvironmentVariable("HOZOKKO_TEST_PRINTER");
        // Without the variable the test is skipped, so runs outside the CUPS script pass over it.
        if (printer.isEmpty())
            QSKIP("no test printer (the CUPS test script sets one up)");
        TwelveStocks w;
        w.work.work().workTitle = "CUPS test layout.dtz";
        // Real system printers here; the handler picks the named queue in the printer choice and
        // confirms it, and the page count is logged for the script to hold against the queue's
        // output.
        SystemPrinters printers(w.work.state->shell.language, w.work.dialogs);
        kidori_print_Form form(*w.work.state, w.form.session(), printers);
        testing::onNextModal([&](QWidget* choice) {
            choice->findChild<QComboBox*>("Combo1")->setCurrentText(printer);
            choice->findChild<QPushButton*>("Command1")->click();
        });
        form.findChild<QPushButton*>("Command21_0")->click();
        QCOMPARE(printers.currentPrinter(), printer.toStdString());
        QVERIFY(w.work.dialogs.messages.empty());
        qInfo("layout pages: %d", form.preview().pageCount());
    }

    // Stocks 1 to 16, every third piece an 800 dowel and the rest 1700 pieces of 1x4, e.g. 3
    // stocks give two 1x4 and one dowel; each count must give the same page total in the PDF
    // written at 1200 pixels per inch and in the preview at three box sizes.
    void thePreviewCountsThePagesAsThePrinterDoesAtAnySize() {
        // Rows and the list near a page's end: text measured at another
        // resolution than the page's would move the breaks.
        for (int stocks = 1; stocks <= 16; ++stocks) {
            testing::LayoutFixture work;
            const int16_t lumber = work.addMaterial("1x4", 19, 89, 1820, 1280);
            const int16_t dowel = work.addMaterial("丸棒", 24, 24, 910, 398);
            for (int i = 0; i < stocks; ++i)
                work.addPart(i % 3 == 2 ? dowel : lumber, i % 3 == 2 ? 800.f : 1700.f);
            kidori_main_Form window(*work.state);
            window.showForWork();
            ScriptedPrinters printers;
            kidori_print_Form form(*work.state, window.session(), printers);
            const PrintPageSettings settings = form.pageSettings();
            // The pages as the PDF-file printer writes them.
            QTemporaryDir folder;
            PdfPageSetup a4;
            a4.pixelsPerInch = 1200;
            int printed = 0;
            QVERIFY(writePdf(folder.filePath("pages.pdf").toStdString(), a4,
                             [&](Surface& surface, int page) {
                                 // printed keeps the last page number the callback was given,
                                 // taken as the count of printed pages; writePdf's result must be
                                 // empty for the check to pass.
                                 printed = page;
                                 return drawPrintedPage(surface, work.layout(), work.materials(),
                                                        work.state->shell, settings, page);
                             })
                        .empty());
            for (const QSize box : {QSize(420, 300), QSize(800, 560), QSize(1600, 1130)}) {
                int pages = 0;
                // Renders page 1 into a box of that size and reports the page total through pages.
                renderPreviewImage(box, *work.state, settings, 1, pages);
                QVERIFY2(pages == printed, qPrintable(QString("%1 stocks at %2 pixels: %3, not %4")
                                                          .arg(stocks)
                                                          .arg(box.width())
                                                          .arg(pages)
                                                          .arg(printed)));
            }
        }
    }

    // Each of the two works is opened into the same state, printed through the preview into one
    // PDF and by the tool into another, and both must give the same number of pages with identical
    // text page by page.
    void theToolPrintsThePagesThePreviewPrints() {
        testing::SampleFixture fixture;
        // Title, fonts and palette as the program and the tool start.
        fixture.state.shell.appTitle = appTitleText;
        chooseFonts(fixture.state.shell);
        buildDefaultPalette(fixture.state.shell.palette);
        QTemporaryDir folder;
        const std::filesystem::path sample =
            std::filesystem::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples" / "ST_bookshelf.dtz";
        const std::filesystem::path large = writeLargeWork(folder.path().toStdString());
        QVERIFY(std::filesystem::exists(large));
        for (const std::filesystem::path& work : {sample, large}) {
            const QString name = QString::fromStdString(work.filename().string());
            OpenWorkRequest request;
            request.folder = work.parent_path().string();
            request.fileName = work.filename().string();
            const OpenWorkResult opened = openChosenWork(fixture.state, request);
            QVERIFY2(opened.ok(), opened.error.c_str());
            const QStringList fromPreview =
                previewPages(fixture.state, fixture.dialogs, folder.filePath(name + ".window.pdf"));
            const QStringList fromTool =
                toolPages(fixture.temp.path(), work, folder.filePath(name + ".tool.pdf"));
            // The 900 pieces fill many pages.
            QVERIFY2(fromPreview.size() >= (work == large ? 10 : 2), qPrintable(name));
            QCOMPARE(fromTool.size(), fromPreview.size());
            for (qsizetype page = 0; page < fromTool.size(); ++page)
                QVERIFY2(fromTool[page] == fromPreview[page],
                         qPrintable(QString("%1, page %2:\n%3\n---\n%4")
                                        .arg(name)
                                        .arg(page + 1)
                                        .arg(fromPreview[page], fromTool[page])));
        }
    }

    // The bar holds the print width negated: -2020 is 2020, the 1820 stock plus 200; setting -899
    // gives a width of 899 and more pages, and -100 is clamped to -300, so 300 is the narrowest
    // width the bar allows.
    void theScrollBarSetsThePrintWidth() {
        TwelveStocks w;
        ScriptedPrinters printers;
        kidori_print_Form form(*w.work.state, w.form.session(), printers);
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
