// The main window driven through its widgets: choosing a work, the refusal
// before one is chosen, resizing by typing and by holding "+", picking parts
// and saving.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "application/application_state.h"
#include "application/open_work.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "design/scene_builder.h"
#include "design/ui/sub_view.h"
#include "design/ui/work_view.h"
#include "platform/web.h"
#include "ui/gui_tests.h"
#include "work/work_save.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// The shelf and its rules come from this folder; the tests copy them or read them in place and
// write their own files elsewhere, so each test starts from the same files.
const fs::path testData = fs::path(HOZOKKO_TEST_DATA_DIR) / "cli";

// Samples every second column of every second row, a quarter of the pixels, and masks off the
// alpha byte so only colour is compared with white; a 500 by 400 image takes 250 by 200 checks and
// stops at the first coloured one, so a one-pixel mark on an odd row or column can go unseen.
bool hasNonWhitePixel(const QImage& image) {
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// The small shelf as the only sample, with its rules, and the window over it.
struct ShelfWindow {
    // The sample and its rules must be on disk before pointBrowserAtSamples, since the grid lists
    // what the sample folder holds when the browser is pointed at it; the double-click test
    // re-points after copying a second work for the same reason.
    ShelfWindow() {
        const fs::path works = fixture.samples();
        fs::create_directories(works);
        fs::copy_file(testData / "shelf.dtz", works / "ST_shelf.dtz");
        // The rules sit beside the work under the work's own file name with "._" added; the saved
        // work at the end has no such file, which is why its reader names the rules explicitly.
        fs::copy_file(testData / "shelf.rules", works / "ST_shelf.dtz._");
        // User-side files go to a folder inside the fixture's temporary directory, where the
        // thumbnail test looks for the written picture.
        fixture.state.shell.settings.userDataPath = userWorks.string();
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
    }

    // Cell 1 holds ST_shelf, and with a second sample copied in ST_shelf2 follows at 2; a click on
    // the cell, not a double-click on its caption, opens the work and moves to the resize step.
    void chooseShelf() {
        ThumbnailGrid& grid = *window.chooser()->browser()->grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(1).center());
    }

    // Looks a widget up by object name and type; findChild gives nullptr when nothing matches, and
    // the tests dereference the result at once, so each name used must exist in the window.
    template <typename Widget> Widget* child(const char* name) {
        return window.findChild<Widget*>(name);
    }

    // The control holds tenths of a millimetre: typing 350 in the width box gives 3500, and the
    // box shows the value divided by 10.
    int widthValue() const { return fixture.state.design.sizeControls[ruleW].value; }

    // Members are built in declaration order, so fixture exists before userWorks and window read
    // from it; the window takes fixture.state and web, so both must come first.
    testing::SampleFixture fixture;
    fs::path userWorks = fixture.temp / "works";
    ScriptedWeb web;
    SubView window{fixture.state, web};
};

class SubViewTest : public QObject {
    Q_OBJECT
private slots:
    // Index 1 is the resize step; with no work chosen the tabs fall back to 0 and one information
    // message is shown, and partCount staying 0 shows nothing was opened.
    void theResizeStepBeforeChoosingAWorkIsRefused() {
        ShelfWindow shelf;
        shelf.window.tabs()->setCurrentIndex(1);
        QCOMPARE(shelf.window.tabs()->currentIndex(), 0);
        QCOMPARE(shelf.fixture.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(shelf.fixture.dialogs.messages.back().text,
                 std::string("先に図面サンプルから作品を選択して下さい。"));
        QVERIFY(shelf.fixture.dialogs.messages.back().icon == MessageIcon::information);
        QCOMPARE(shelf.fixture.state.work.partCount, 0);
    }

    void clickingAWorkOpensItOnTheResizeStep() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        QCOMPARE(shelf.window.tabs()->currentIndex(), 1);
        QVERIFY(shelf.fixture.dialogs.messages.empty());
        QVERIFY(shelf.fixture.state.work.partCount > 0);
        // Label3 shows the work's title from its data, while Text1 shows the file name without
        // ".dtz".
        QCOMPARE(shelf.child<QLabel>("Label3")->text(), QString("作品名 : 小さな棚"));
        QCOMPARE(shelf.child<QLineEdit>("Text1")->text(), QString("ST_shelf"));
        // grab renders the view into an image, so this checks that the opened work was drawn, not
        // only loaded.
        QVERIFY(hasNonWhitePixel(shelf.window.view()->grab().toImage()));
        QVERIFY(shelf.child<QPushButton>("Command1")->isEnabled());

        // Back to the works and the same work again: nothing is reopened.
        shelf.fixture.state.work.currentPart = 1;
        shelf.window.tabs()->setCurrentIndex(0);
        shelf.chooseShelf();
        QCOMPARE(shelf.window.tabs()->currentIndex(), 1);
        // currentPart was set by hand as a marker; its surviving the second click is what shows
        // the work was not loaded again.
        QCOMPARE(shelf.fixture.state.work.currentPart, 1);
    }

    void enterInTheWidthBoxResizesAndMovesOn() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        ApplicationState& state = shelf.fixture.state;
        // The width as opened, in millimetres; the test types its whole part plus 50, so an opened
        // width of 300.4 gives "350".
        const float opened = state.work.workSize[ruleW];
        auto* box = shelf.child<QLineEdit>("Size_Xd");
        box->setFocus();
        box->setText(QString::number(std::floor(opened) + 50));
        QTest::keyClick(box, Qt::Key_Return);
        // 350 typed becomes 3500 in the control, and the work's own width lands within half a
        // millimetre of 350.
        QCOMPARE(shelf.widthValue(), static_cast<int>(std::floor(opened) + 50) * 10);
        QVERIFY(std::abs(state.work.workSize[ruleW] - (std::floor(opened) + 50)) < 0.5f);
        // Re-centred on the middle of the world.
        float left = 1e9f, right = -1e9f;
        // Parts are numbered from 1 to partCount; left and right start at plus and minus a billion
        // so the first corner replaces both.
        for (int32_t i = 1; i <= state.work.partCount; ++i)
            for (const Point3& corner : state.work.parts[static_cast<std::size_t>(i)].corners) {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
            }
        QVERIFY(std::abs((left + right) / 2 - 7500) < 1);
        // Enter also moves focus on to the height box, while the width box keeps the typed text.
        QCOMPARE(shelf.window.focusWidget(), shelf.child<QWidget>("Size_Yd"));
        QCOMPARE(box->text(), QString::number(std::floor(opened) + 50));
    }

    void holdingPlusForThirtyTicksAddsTwentyOneMillimetresAndTheClick() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        const int before = shelf.widthValue();
        auto* plus = shelf.child<QPushButton>("Command4_0");
        QTest::mousePress(plus, Qt::LeftButton);
        // The press alone starts the repeat timer at 100 milliseconds; the ticks below are driven
        // by hand so the result does not depend on real time.
        QVERIFY(shelf.window.stepTimer()->isActive());
        QCOMPARE(shelf.window.stepTimer()->interval(), 100);
        for (int tick = 0; tick < 30; ++tick)
            shelf.window.stepTimerTick();
        QTest::mouseRelease(plus, Qt::LeftButton);
        QVERIFY(!shelf.window.stepTimer()->isActive());
        // The value is first taken down to a whole millimetre and then raised by 220 tenths, 21
        // millimetres for the thirty ticks and 1 for the click: from 3047 that gives 3040 + 220 =
        // 3260.
        QCOMPARE(shelf.widthValue(), before - before % 10 + 220);
        QCOMPARE(shelf.child<QLineEdit>("Size_Xd")->text(),
                 QString::number(shelf.widthValue() / 10));
    }

    void aClickSelectsAPartAndTheBackgroundChangesNothing() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        WorkView* view = shelf.window.view();
        WorkScene& scene = shelf.window.scene();
        QPoint onPart;
        int hit = 0;
        // Scans the view in steps of 4 pixels and stops at the first point where pickPart returns
        // a part number; 0 means background.
        for (int y = 0; y < view->height() && hit == 0; y += 4)
            for (int x = 0; x < view->width() && hit == 0; x += 4)
                if ((hit = scene.pickPart(x, y)) != 0)
                    onPart = QPoint(x, y);
        QVERIFY(hit != 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, onPart);
        const WorkTables& work = shelf.fixture.state.work;
        QCOMPARE(work.currentPart, hit);
        // A selected part carries -1 in its selected field, and its pixels are drawn mainly blue.
        QCOMPARE(work.parts[static_cast<std::size_t>(hit)].selected, int16_t{-1});
        const QColor selected = view->sceneImage().pixelColor(onPart);
        QVERIFY(selected.blue() > selected.red() && selected.blue() > selected.green());

        // A copy of the image before the background click; a click where pickPart reports
        // background must leave the current part, its mark and every pixel as they were.
        const QImage before = view->sceneImage();
        QCOMPARE(scene.pickPart(1, 1), 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(work.currentPart, hit);
        QCOMPARE(work.parts[static_cast<std::size_t>(hit)].selected, int16_t{-1});
        QVERIFY(view->sceneImage() == before);
    }

    void shiftCtrlAltClickRevealsTheHiddenTools() {
        ShelfWindow shelf;
        auto* picture = shelf.child<QLabel>("Picture3");
        // Shift and Ctrl without Alt leave the tools hidden and the picture in place.
        QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!shelf.child<QPushButton>("Command2")->isVisible());
        QVERIFY(picture->isVisible());
        QTest::mouseClick(picture, Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // With all three keys the rules button appears but stays disabled with a tooltip, the
        // thumbnail tool appears, and the picture hides itself.
        auto* rules = shelf.child<QPushButton>("Command2");
        QVERIFY(rules->isVisible());
        QVERIFY(!rules->isEnabled());
        QVERIFY(!rules->toolTip().isEmpty());
        QVERIFY(shelf.child<QPushButton>("Command10")->isVisible());
        QVERIFY(!picture->isVisible());
        // The reveal was made before any work was chosen, and it still holds once the shelf opens
        // on the resize step.
        shelf.window.tabs()->setCurrentIndex(0);
        shelf.chooseShelf();
        auto* frame7 = shelf.child<QWidget>("Frame7");
        QVERIFY(frame7->isVisible());
        // The turning buttons are in that frame; centring stays hidden.
        QCOMPARE(shelf.child<QPushButton>("Command5")->parentWidget(), frame7);
        QVERIFY(shelf.child<QPushButton>("Command5")->isVisible());
        QVERIFY(!shelf.child<QWidget>("View_Check")->isVisible());
    }

    void theTurningButtonsStayHiddenUntilRevealed() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        QVERIFY(!shelf.child<QWidget>("Frame7")->isVisible());
        QVERIFY(!shelf.child<QPushButton>("Command5")->isVisible());
    }

    void theWheelTowardsTheUserBringsTheWorkCloser() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        auto* slider = shelf.child<QScrollBar>("size3d");
        WorkView* view = shelf.window.view();
        const int before = slider->value();
        const QPointF at(40, 40);
        // Sends one vertical wheel step at (40, 40) with no pixel delta; a negative delta is a
        // turn towards the user.
        const auto turn = [&](int delta) {
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        };
        // One notch towards the user raises the slider by one single step, and one notch away
        // returns it.
        turn(-120);
        QCOMPARE(slider->value(), before + slider->singleStep());
        turn(120);
        QCOMPARE(slider->value(), before);
    }

    void theSliderRangeIsSetOnEveryTabChange() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        auto* slider = shelf.child<QScrollBar>("size3d");
        const int workMax = slider->maximum();
        // Check4 switches the slider to a range ending at 180; leaving the tab and coming back
        // restores the work's range, from 3 up to the maximum seen on opening.
        shelf.child<QCheckBox>("Check4")->setChecked(true);
        QCOMPARE(slider->maximum(), 180);
        shelf.window.tabs()->setCurrentIndex(2);
        shelf.window.tabs()->setCurrentIndex(1);
        QCOMPARE(slider->minimum(), 3);
        QCOMPARE(slider->maximum(), workMax);
    }

    void aDoubleClickOnACaptionOpensThatWorkWhenTheTabIsLeft() {
        ShelfWindow shelf;
        const fs::path works = shelf.fixture.samples();
        // A second copy of the shelf with its own rules; re-pointing the browser puts it in cell 2
        // of the grid.
        fs::copy_file(testData / "shelf.dtz", works / "ST_shelf2.dtz");
        fs::copy_file(testData / "shelf.rules", works / "ST_shelf2.dtz._");
        shelf.window.chooser()->pointBrowserAtSamples();
        shelf.chooseShelf();
        QCOMPARE(shelf.child<QLineEdit>("Text1")->text(), QString("ST_shelf"));

        shelf.window.tabs()->setCurrentIndex(0);
        ThumbnailGrid& grid = *shelf.window.chooser()->browser()->grid();
        // The double-click on the caption leaves the tab at 0; the newly chosen work shows only
        // when the resize step is entered, with Text1 dropping the ".dtz" that workFileName keeps.
        QTest::mouseDClick(&grid, Qt::LeftButton, {}, grid.captionRect(2).center());
        QCOMPARE(shelf.window.tabs()->currentIndex(), 0);
        shelf.window.tabs()->setCurrentIndex(1);
        QCOMPARE(shelf.window.tabs()->currentIndex(), 1);
        QCOMPARE(shelf.child<QLineEdit>("Text1")->text(), QString("ST_shelf2"));
        QCOMPARE(shelf.fixture.state.work.workFileName, std::string("ST_shelf2.dtz"));
        QVERIFY(shelf.fixture.dialogs.messages.empty());
    }

    void theThumbnailToolWritesTheWorksPictureBesideTheWorks() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        QTest::mouseClick(shelf.child<QLabel>("Picture3"), Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        shelf.child<QPushButton>("Command10")->click();
        // Opened from the sample folder: the picture goes to the user's works,
        // never over the sample's own.
        QVERIFY(!fs::exists(shelf.fixture.samples() / "img" / "ST_shelfimg0.bmp"));
        // The picture is named after the work with "img0.bmp" added, in an img folder under the
        // user's works set in the fixture.
        const fs::path written = shelf.userWorks / "img" / "ST_shelfimg0.bmp";
        QVERIFY(fs::exists(written));
        QImage image;
        QVERIFY(image.load(QString::fromStdString(written.string()), "BMP"));
        QCOMPARE(image.width(), 500);
        QVERIFY(hasNonWhitePixel(image));
        QVERIFY(shelf.fixture.dialogs.messages.empty());
    }

    void theSaveButtonWritesAWorkThatReadsBack() {
        ShelfWindow shelf;
        shelf.chooseShelf();
        ApplicationState& state = shelf.fixture.state;
        const fs::path saved = shelf.fixture.temp / "saved.dtz";
        // The scripted dialogs answer the next save request with this path, so no file dialog is
        // shown; the save button sits on tab 3.
        shelf.fixture.dialogs.saveAnswers.push_back(
            {SaveFileAnswer::Outcome::chosen, saved.string()});
        shelf.window.tabs()->setCurrentIndex(3);
        shelf.child<QPushButton>("Command8_1")->click();
        QVERIFY(fs::exists(saved));
        QCOMPARE(shelf.fixture.dialogs.messages.back().text,
                 saveCompletedMessage(state.shell.language, "saved.dtz"));

        // A fresh fixture with its own state reads the file back, and the same part count must
        // come back.
        testing::SampleFixture reader;
        OpenWorkRequest request;
        request.folder = shelf.fixture.temp.path().string();
        request.fileName = "saved.dtz";
        request.rulesFile = testData / "shelf.rules";
        QVERIFY(openWork(reader.state, request).ok());
        QCOMPARE(reader.state.work.partCount, state.work.partCount);
    }
};

// A static object registers the class with the GUI tests when the program starts.
const testing::RegisterGuiTest<SubViewTest> registered;

} // namespace
} // namespace hozokko

#include "sub_view_test.moc"
