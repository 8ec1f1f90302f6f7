// The dimension drawing window over the small shelf, driven through its
// widgets: opening it from the main window, placing a line with two handle
// clicks and two presses, cancelling with the right button, the line kept
// with the saved work, and the printed sheet written to a PDF file through
// the system printers' code.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "application/application_state.h"
#include "application/open_work.h"
#include "base/number_format.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/ui/sub_view.h"
#include "drawings/ui/drawing_view_box.h"
#include "drawings/ui/sunposen_form.h"
#include "drawings/ui/system_printers.h"
#include "platform/scripted_printers.h"
#include "platform/web.h"
#include "ui/gui_tests.h"
#include "work/work_save.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Same folder as the main window tests: the shelf and its rules are copied from it or read from it
// directly.
const fs::path testData = fs::path(HOZOKKO_TEST_DATA_DIR) / "cli";

struct ShelfWindow {
    // Unlike the main window tests, this fixture opens the shelf during construction and ends on
    // tab 2, so every test starts with a work loaded.
    ShelfWindow() {
        const fs::path works = fixture.samples();
        fs::create_directories(works);
        fs::copy_file(testData / "shelf.dtz", works / "ST_shelf.dtz");
        fs::copy_file(testData / "shelf.rules", works / "ST_shelf.dtz._");
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
        ThumbnailGrid& grid = *window.chooser()->browser()->grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(1).center());
        window.tabs()->setCurrentIndex(2);
    }

    // Opens the drawing with the button and acts on it while it is shown;
    // the window is closed with "寸法図終了" whatever the act did.
    void withDrawing(const std::function<void(SunposenForm&)>& act) {
        // shown stays false when the modal window seen is not a drawing window, or when there is
        // none.
        bool shown = false;
        // The hook is registered before the click because the click does not return until the
        // modal window closes; the hook runs while that window is shown.
        testing::onNextModal([&](QWidget* modal) {
            auto* form = qobject_cast<SunposenForm*>(modal);
            shown = form != nullptr;
            if (form) {
                act(*form);
                // Command36 closes the drawing window, which lets the click below return; without
                // closing it the click would not return.
                form->findChild<QPushButton*>("Command36")->click();
            } else if (modal) {
                // Any other modal window is closed too, so a stray dialog cannot hold the click.
                modal->close();
            }
        });
        window.findChild<QPushButton*>("Command1")->click();
        // A failed QVERIFY here returns from withDrawing only; Qt Test still marks the test
        // failed.
        QVERIFY(shown);
    }

    // Built in declaration order: the window takes fixture.state and web, so both come first.
    testing::SampleFixture fixture;
    ScriptedWeb web;
    SubView window{fixture.state, web};
};

// Converts view coordinates to widget pixels and rounds them with toPoint, so a click lands on the
// nearest whole pixel.
QPoint at(const DrawingViewBox& box, const ViewPoint& point) {
    return box.toWidget(point).toPoint();
}

// Two handles of a view that differ across and down, each with no other
// handle within 8 pixels, so that a click finds it.
std::pair<ViewPoint, ViewPoint> twoHandles(SunposenForm& form, int view) {
    const DrawingViewBox& box = *form.viewBox(view);
    const ViewSnapPoints& snaps = form.editor().drawnView(view).snapPoints;
    std::vector<ViewPoint> apart;
    // A handle counts as alone when no other handle lies within 8 pixels on both axes, a square
    // around it; an equal point is not held against it, and with n handles this makes n squared
    // comparisons.
    for (const ViewPoint& p : snaps.points()) {
        const bool alone =
            std::none_of(snaps.points().begin(), snaps.points().end(), [&](const ViewPoint& q) {
                const QPointF d = box.toWidget(p) - box.toWidget(q);
                return !(q == p) && std::abs(d.x()) < 8 && std::abs(d.y()) < 8;
            });
        if (alone)
            apart.push_back(p);
    }
    // Returns the first pair in list order that differs in both x and y, so the two are never the
    // same point and span both a width and a height.
    for (const ViewPoint& first : apart)
        for (const ViewPoint& second : apart)
            if (first.x != second.x && first.y != second.y)
                return {first, second};
    // qFail marks the test failed, but the function must still return, so an empty pair comes back
    // to the caller.
    QTest::qFail("no two handles apart", __FILE__, __LINE__);
    return {};
}

// Places a horizontal line between two handles of the front view, 40
// pixels above the higher one, its text put down beside it.
struct PlacedLine {
    // first and second are the picked handles; linePress is the line press converted back into
    // view coordinates.
    ViewPoint first, second, linePress;
};
// Four clicks in this order: the first handle, the second handle, the line's place and then the
// text's place 10 pixels right and 20 up; the horizontal option is chosen before any of them.
PlacedLine placeLine(SunposenForm& form) {
    DrawingViewBox& box = *form.viewBox(frontView);
    const auto [first, second] = twoHandles(form, frontView);
    form.findChild<QToolButton*>("Option1_1")->click(); // 横
    QTest::mouseClick(&box, Qt::LeftButton, {}, at(box, first));
    QTest::mouseClick(&box, Qt::LeftButton, {}, at(box, second));
    // 40 pixels above the second handle on screen, since y grows downwards in widget pixels.
    const QPoint linePress = at(box, second) - QPoint(0, 40);
    QTest::mouseMove(&box, linePress);
    QTest::mouseClick(&box, Qt::LeftButton, {}, linePress);
    QTest::mouseClick(&box, Qt::LeftButton, {}, linePress + QPoint(10, -20));
    // Converted back after rounding, so the tests compare the stored line with the point actually
    // clicked rather than with an exact 40-pixel offset.
    return {first, second, box.toView(linePress)};
}

class SunposenFormTest : public QObject {
    Q_OBJECT
private slots:
    void theDrawingButtonOpensTheWindowModally() {
        ShelfWindow shelf;
        auto* button = shelf.window.findChild<QPushButton*>("Command1");
        QVERIFY(button->isEnabled());
        shelf.withDrawing([&](SunposenForm& form) {
            QVERIFY(form.isModal());
            QVERIFY(form.windowTitle().contains("Ver."));
            // Views are numbered 1 to 3, and each must be shown with at least one snap point.
            for (int view = 1; view <= 3; ++view) {
                DrawingViewBox* box = form.viewBox(view);
                QVERIFY(box->isVisible());
                QVERIFY(form.editor().drawnView(view).snapPoints.count() > 0);
            }
            // The header shows the work's title; 12 is the text size.
            QCOMPARE(form.findChild<QLineEdit*>("Text1")->text(),
                     QString::fromStdString(shelf.fixture.state.work.header.title));
            QCOMPARE(form.findChild<QComboBox*>("Combo1")->currentText(), QString("12"));
            // Option1_2 is the choice on opening; placeLine switches to Option1_1 for a horizontal
            // line.
            QVERIFY(form.findChild<QToolButton*>("Option1_2")->isChecked());
            // The top view lies above the front view, the side view right of it.
            QVERIFY(form.viewBox(topView)->geometry().bottom() <
                    form.viewBox(frontView)->geometry().top());
            QVERIFY(form.viewBox(sideView)->geometry().left() >
                    form.viewBox(frontView)->geometry().right());
        });
        // After Command36 no modal window is left, and the work's updated date has become today.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shelf.fixture.state.work.header.updatedDate, DateTime::today());
    }

    void twoHandleClicksAndTwoPressesPlaceALine() {
        ShelfWindow shelf;
        PlacedLine placed;
        shelf.withDrawing([&](SunposenForm& form) {
            placed = placeLine(form);
            // After the fourth click the editor is idle again: the line is finished and a new one
            // may start.
            QCOMPARE(form.editor().placeState(), int(placeIdle));
            // Text4 shows the horizontal distance between the handles as the value box formats it.
            QCOMPARE(
                form.findChild<QLineEdit*>("Text4")->text(),
                QString::fromStdString(valueBoxText(std::abs(placed.second.x - placed.first.x))));
        });
        const DimensionTables& dimensions = shelf.fixture.state.dimensions;
        // One line, stored at index 1, in the front view.
        QCOMPARE(dimensions.dimensionCount, int16_t{1});
        const DimensionLine& line = dimensions.dimensionLines[1];
        QCOMPARE(line.view, int16_t{frontView});
        QCOMPARE(line.kind, std::string("R"));
        QCOMPARE(line.pointX1, placed.first.x);
        QCOMPARE(line.pointY1, placed.first.y);
        QCOMPARE(line.pointX2, placed.second.x);
        QCOMPARE(line.pointY2, placed.second.y);
        // Horizontal, through the press, from above one point to above the other.
        QCOMPARE(line.lineY1, line.lineY2);
        // The line's height equals the press point within 0.01 view units, and its ends sit at the
        // x of the two handles.
        QVERIFY(std::abs(line.lineY1 - placed.linePress.y) < 0.01f);
        QCOMPARE(line.lineX1, placed.first.x);
        QCOMPARE(line.lineX2, placed.second.x);
        // The stored value is the distance snapped to the grid, formatted as the box shows it and
        // read back, so it carries the box's rounding rather than the raw distance.
        QCOMPARE(line.value, valueFromBox(valueBoxText(
                                 snapToGrid(std::abs(placed.second.x - placed.first.x)))));
        QCOMPARE(line.fontSize, int16_t{12});
        // Placing a line marks the work modified.
        QVERIFY(shelf.fixture.state.work.workModified);
    }

    void aRightPressCancelsThePlacing() {
        ShelfWindow shelf;
        shelf.withDrawing([&](SunposenForm& form) {
            DrawingViewBox& box = *form.viewBox(topView);
            const ViewPoint first = twoHandles(form, topView).first;
            QTest::mouseClick(&box, Qt::LeftButton, {}, at(box, first));
            // After one handle click the editor waits for the second; a right press anywhere, here
            // at (5, 5), drops it back to idle and hides the measured overlay, and nothing is
            // stored.
            QCOMPARE(form.editor().placeState(), int(placeFirstPicked));
            QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
            QCOMPARE(form.editor().placeState(), int(placeIdle));
            QVERIFY(!form.editor().overlays(topView).measuredShown);
        });
        QCOMPARE(shelf.fixture.state.dimensions.dimensionCount, int16_t{0});
    }

    void aDragInTheFrontViewPansItAndTheWheelZooms() {
        ShelfWindow shelf;
        shelf.withDrawing([&](SunposenForm& form) {
            DrawingViewBox& box = *form.viewBox(frontView);
            const ViewWindow before = box.window();
            // A press away from every handle, dragged 50 pixels to the right.
            QPoint from(3, box.height() - 3);
            // The press is 3 pixels in from the bottom-left corner, away from the handles, so it
            // starts a pan rather than a pick.
            QTest::mousePress(&box, Qt::LeftButton, {}, from);
            QTest::mouseMove(&box, from + QPoint(50, 0));
            QTest::mouseRelease(&box, Qt::LeftButton, {}, from + QPoint(50, 0));
            // Dragging right moves the view window left, so the shift is negative.
            const double moved = box.window().left - before.left;
            QVERIFY(moved < 0);
            // The shift is 50 pixels times view units per pixel: a window 2000 units wide in a box
            // 500 pixels wide makes 50 pixels 200 units, so moved is about -200.
            QVERIFY(std::abs(moved + 50 * before.width / box.width()) < 1);
            // The horizontal scroll bar holds that shift rounded to a whole number.
            QCOMPARE(form.findChild<QScrollBar*>("HScroll1")->value(),
                     static_cast<int>(std::lround(moved)));

            // The wheel zooms once the mouse has moved over the active view.
            auto* zoom = form.findChild<QScrollBar*>("sunpo_zoom");
            // The zoom starts at 50; one notch towards the user raises it to 51 in both the slider
            // and the work's header, and the header keeps 51 after the window closes.
            QCOMPARE(zoom->value(), 50);
            QWheelEvent turn(QPointF(20, 20), box.mapToGlobal(QPointF(20, 20)), {}, {0, -120},
                             Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box, &turn);
            QCOMPARE(zoom->value(), 51);
            QCOMPARE(shelf.fixture.state.work.header.zoom, int16_t{51});
        });
        QCOMPARE(shelf.fixture.state.work.header.zoom, int16_t{51});
    }

    void theLineComesBackWithTheSavedWork() {
        ShelfWindow shelf;
        PlacedLine placed;
        shelf.withDrawing([&](SunposenForm& form) {
            placed = placeLine(form);
            // Text3 holds the author, which is saved with the work and must be read back below.
            form.findChild<QLineEdit*>("Text3")->setText("山田");
        });
        const fs::path saved = shelf.fixture.temp / "saved.dtz";
        shelf.fixture.dialogs.saveAnswers.push_back(
            {SaveFileAnswer::Outcome::chosen, saved.string()});
        shelf.window.tabs()->setCurrentIndex(3);
        shelf.window.findChild<QPushButton*>("Command8_1")->click();
        QVERIFY(fs::exists(saved));

        // The saved work opened again, with its scene, in a program of its own.
        testing::SampleFixture reader;
        // A small 64 by 48 scene for the reader; the open is given hooks over it, so the work is
        // opened with a scene attached.
        WorkScene scene(reader.state.sceneTables(), 64, 48);
        OpenWorkRequest request;
        request.folder = shelf.fixture.temp.path().string();
        request.fileName = "saved.dtz";
        request.rulesFile = testData / "shelf.rules";
        QVERIFY(openWork(reader.state, request, makeOpenWorkHooks(scene)).ok());
        QCOMPARE(reader.state.dimensions.dimensionCount, int16_t{1});
        // Coordinates are written with the seven digits of the file format.
        const DimensionLine& read = reader.state.dimensions.dimensionLines[1];
        const DimensionLine& placedLine = shelf.fixture.state.dimensions.dimensionLines[1];
        QCOMPARE(read.view, placedLine.view);
        QCOMPARE(read.kind, placedLine.kind);
        QCOMPARE(read.fontSize, placedLine.fontSize);
        QCOMPARE(read.value, placedLine.value);
        // Loops over the float fields through pointers to members; each must come back within
        // 0.001 of what was placed.
        for (const auto field :
             {&DimensionLine::lineX1, &DimensionLine::lineY1, &DimensionLine::lineX2,
              &DimensionLine::lineY2, &DimensionLine::pointX1, &DimensionLine::pointY1,
              &DimensionLine::pointX2, &DimensionLine::pointY2, &DimensionLine::labelX,
              &DimensionLine::labelY})
            QVERIFY(std::abs(read.*field - placedLine.*field) < 0.001f);
        QCOMPARE(reader.state.work.header.author, std::string("山田"));

        ScriptedPrinters printers;
        // A drawing window over the reader's state with scripted printers; showModally does not
        // return until the hook closes it, so drawn is set by then.
        auto* form = new SunposenForm(reader.state, printers);
        bool drawn = false;
        testing::onNextModal([&](QWidget*) {
            const DrawnView& front = form->editor().drawnView(frontView);
            drawn = front.labels.size() == 1 && front.labels[0].line == 1;
            QCOMPARE(form->findChild<QLineEdit*>("Text3")->text(), QString("山田"));
            form->close();
        });
        form->showModally();
        QVERIFY(drawn);
    }
};

// Printing through the system printers: to a PDF file always, and to the
// printer named by HOZOKKO_TEST_PRINTER when a test script set one up.
class SystemPrintersTest : public QObject {
    Q_OBJECT
private slots:
    void thePrintedSheetGoesToAPdfFile() {
        ShelfWindow shelf;
        ApplicationState& state = shelf.fixture.state;
        // The title and font are set before printing, and the title must then appear in the PDF's
        // text.
        state.shell.appTitle = "簡単木工作図ツール ほぞっこ";
        state.shell.uiFontNameProportional = "ＭＳ Ｐゴシック";
        const fs::path pdf = shelf.fixture.temp / "sheet.pdf";
        // The one queued save answer supplies the PDF path that is checked after printing.
        shelf.fixture.dialogs.saveAnswers.push_back(
            {SaveFileAnswer::Outcome::chosen, pdf.string()});
        SystemPrinters printers(state.shell.language, state.dialogs);
        QStringList listed;
        // A first drawing session fills the header texts and places a line in the shared state,
        // then closes.
        shelf.withDrawing([&](SunposenForm& form) {
            form.findChild<QLineEdit*>("Text1")->setText("小さな棚の寸法図");
            form.findChild<QLineEdit*>("Text2_0")->setText("SPF材を使う");
            form.findChild<QLineEdit*>("Text2_8")->setText("last note");
            placeLine(form);
        });
        // A second drawing window over the same state, now given the system printers.
        auto* form = new SunposenForm(state, printers);
        // Hooks nest: the outer one runs when the drawing window shows and registers the inner one
        // before Command35 opens the print dialog, since that click blocks until the dialog
        // closes; the inner hook records every printer listed, picks "PDF file" and confirms with
        // Command1, and Command36 then closes the drawing window.
        testing::onNextModal([&](QWidget*) {
            testing::onNextModal([&](QWidget* dialog) {
                auto* list = dialog ? dialog->findChild<QComboBox*>("Combo1") : nullptr;
                if (list) {
                    for (int i = 0; i < list->count(); ++i)
                        listed << list->itemText(i);
                    list->setCurrentText("PDF file");
                }
                if (dialog)
                    dialog->findChild<QPushButton*>("Command1")->click();
            });
            form->findChild<QToolButton*>("Command35")->click();
            form->findChild<QPushButton*>("Command36")->click();
        });
        form->showModally();
        // Created with new, the window is deleted here once showModally has returned.
        delete form;
        QVERIFY(listed.contains("PDF file"));
        // "PDF file" must be the last name in the list, and it stays the chosen printer
        // afterwards.
        QCOMPARE(listed.back(), QString("PDF file"));
        QCOMPARE(printers.printChoiceResult, printChoiceStart);
        QCOMPARE(printers.currentPrinter(), std::string("PDF file"));
        QVERIFY(fs::exists(pdf));
        // No ".partial" file is left beside the PDF once printing ends.
        QVERIFY(!fs::exists(fs::path(pdf.string() + ".partial")));
        // The header text, a note from the first and from the last note field, the title and
        // today's date as yyyy/mm/dd must all be found in the PDF's text.
        checkPdf(pdf, {"小さな棚の寸法図", "SPF材を使う", "last note",
                       "簡単木工作図ツール ほぞっこ", formatDate(DateTime::today(), "yyyy/mm/dd")});
    }

    void thePrintedSheetGoesToTheTestPrinter() {
        // Runs only when HOZOKKO_TEST_PRINTER names a printer; otherwise the test is skipped.
        const QString printer = qEnvironmentVariable("HOZOKKO_TEST_PRINTER");
        if (printer.isEmpty())
            QSKIP("no test printer (the CUPS test script sets one up)");
        ShelfWindow shelf;
        ApplicationState& state = shelf.fixture.state;
        SystemPrinters printers(state.shell.language, state.dialogs);
        const std::vector<std::string> names = printers.printerNames();
        // The named printer must be among those the system reports before it is chosen in the
        // dialog.
        QVERIFY(std::find(names.begin(), names.end(), printer.toStdString()) != names.end());
        auto* form = new SunposenForm(state, printers);
        // Same nested hooks as the PDF test, but the printer is chosen by name and no file path is
        // asked for; afterwards no message may have been shown.
        testing::onNextModal([&](QWidget*) {
            testing::onNextModal([&](QWidget* dialog) {
                dialog->findChild<QComboBox*>("Combo1")->setCurrentText(printer);
                dialog->findChild<QPushButton*>("Command1")->click();
            });
            form->findChild<QLineEdit*>("Text1")->setText("CUPS test sheet");
            form->findChild<QToolButton*>("Command35")->click();
            form->findChild<QPushButton*>("Command36")->click();
        });
        form->showModally();
        delete form;
        QCOMPARE(printers.currentPrinter(), printer.toStdString());
        QVERIFY(shelf.fixture.dialogs.messages.empty());
    }

private:
    static void checkPdf(const fs::path& pdf, const std::vector<std::string>& texts) {
        // Both tools are needed; without them the PDF check is skipped rather than failed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
            QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf.string())});
        // Each tool is given 30 seconds to finish.
        QVERIFY(info.waitForFinished(30000));
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        // The sheet must be exactly one page; the full pdfinfo output is shown on failure.
        QVERIFY2(details.contains(QRegularExpression("Pages:\\s+1\n")), qPrintable(details));
        // A4 landscape: 842 x 595 points.
        QVERIFY2(details.contains(QRegularExpression(
                     "Page size:\\s+(841.89|842) x (595.2\\d*|595) pts \\(A4\\)")),
                 qPrintable(details));
        QProcess text;
        text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        QVERIFY(text.waitForFinished(30000));
        // Read back as drawn: no ideograph comes back as the Kangxi radical
        // that shares its glyph.
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        // Every expected text must appear somewhere in the extracted text; a miss prints the whole
        // text with it.
        for (const std::string& expected : texts)
            QVERIFY2(content.contains(QString::fromStdString(expected)),
                     qPrintable(QString::fromStdString(expected) + " missing in:\n" + content));
    }
};

// Static objects register both classes with the GUI tests.
const testing::RegisterGuiTest<SunposenFormTest> registered;
const testing::RegisterGuiTest<SystemPrintersTest> registeredPrinters;

} // namespace
} // namespace hozokko

#include "sunposen_form_test.moc"
