// The work browser, the offer of new samples and the download window,
// driven through their widgets.
#include <algorithm>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "base/text_encoding.h"
#include "browser/sample_download.h"
#include "browser/sample_fixture.h"
#include "browser/ui/new_samples_bar.h"
#include "browser/ui/sample_download_dialog.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "platform/web.h"
#include "shell/language_table.h"
#include "shell/temp_folder.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

const QColor thumbnailColour(40, 160, 60);

// Walks the browser model's cells in model order and collects their captions, so a test can
// compare a whole tab against one QStringList.
QStringList captionsOf(const UserFileControl& browser) {
    QStringList captions;
    for (const BrowserCell& cell : browser.model().cells())
        captions << QString::fromStdString(cell.caption);
    return captions;
}

// A point on the picture of a cell, away from its caption.
QPoint onPicture(const ThumbnailGrid& grid, int index) {
    // bottomRight is the rect's last pixel, so pulling it in 10 pixels each way keeps the point
    // inside the cell.
    return grid.cellRect(index).bottomRight() - QPoint(10, 10);
}

// The bounds are inclusive because QRect's right and bottom are its last pixels. The scan returns
// on the first exact match, and an empty area returns false because the loops never run.
bool hasPixel(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A sample folder with two storage works (one with a thumbnail, one listed
// as new, one with a display name) and a table.
struct SampleWorks {
    // The flag goes to the fixture and picks the English texts. ST_shelf gets a companion ".dtz._"
    // file holding a name entry, which the browser shows as its caption in place of the file stem.
    // ST_box is the work listed as new, and TB_table lands on the table tab.
    explicit SampleWorks(bool english = false) : fixture(english) {
        const auto works = fixture.samples();
        fixture.temp.write("data/def/ST_shelf.dtz", "\"[data]\"\r\n");
        fixture.temp.write("data/def/ST_shelf.dtz._",
                           "\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"本棚\"\r\n");
        fixture.temp.write("data/def/ST_box.dtz", "\"[data]\"\r\n");
        fixture.temp.write("data/def/TB_table.dtz", "\"[data]\"\r\n");
        // This is saved where the browser finds it as ST_shelf's thumbnail. The tests then expect
        // this exact colour at the centre of that work's cell.
        QImage picture(120, 120, QImage::Format_RGB32);
        picture.fill(thumbnailColour);
        fs::create_directories(works / "img");
        picture.save(QString::fromStdString((works / "img/ST_shelfimg0.bmp").string()), "BMP");
        SampleState& samples = fixture.state.samples;
        // ST_box is listed under the same date as lastUpdateDate, with a count of 1. With that,
        // the browser gives it the new mark.
        samples.lastUpdateDate = "2011/05/05";
        samples.newWorks = {{"2011/05/05", "ST_box.dtz"}};
        samples.newWorkCount = 1;
    }

    QString folder() const { return QString::fromStdString(fixture.samples().string()); }

    // Owns the temporary folder, the application state and the scripted dialogs that the tests
    // inspect.
    testing::SampleFixture fixture;
};

class BrowserWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the tabs, the captions of each category, the drawing of thumbnails and marks, and the
    // file-name switch.
    void showsTheWorksOfEachTabWithTheirCaptionsAndMarks() {
        SampleWorks works;
        UserFileControl browser(works.fixture.state);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        // The path is set after the window is exposed, so the first fill of the grid happens on a
        // shown widget.
        browser.setFpath(works.folder());

        QTabBar& tabs = *browser.categoryTabs();
        // The five categories, then the user's own works.
        QCOMPARE(tabs.count(), 6);
        QCOMPARE(tabs.tabText(0), QString("収納(棚・箱)"));
        QCOMPARE(tabs.tabText(4), QString("その他"));
        QCOMPARE(tabs.tabText(5), QString("マイ作品"));
        // ST_box comes first and carries the new mark as a prefix. ST_shelf shows the display name
        // from its companion file rather than its file name.
        QCOMPARE(captionsOf(browser), QStringList({"[新]ST_box", "本棚"}));
        QVERIFY(browser.emptyLabel()->isHidden());

        // Drawn: the thumbnail in its cell, the placeholder for the work
        // without one, the new work's caption in red.
        ThumbnailGrid& grid = *browser.grid();
        // Cells are counted from 1 here: cell 1 is ST_box, which has no thumbnail and a red
        // caption, and cell 2 is ST_shelf, which has the picture.
        const QImage drawn = grid.grab().toImage();
        QCOMPARE(drawn.pixelColor(grid.cellRect(2).center()), thumbnailColour);
        QVERIFY(drawn.pixelColor(grid.cellRect(1).center()) != thumbnailColour);
        QVERIFY(hasPixel(drawn, grid.captionRect(1), QColor(255, 0, 0)));
        QVERIFY(!hasPixel(drawn, grid.captionRect(2), QColor(255, 0, 0)));

        // Tab 1 holds only the TB_ table. Tab 2 has no works, so the model's count is 0 and the
        // empty-folder label shows.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
        QCOMPARE(captionsOf(browser), QStringList({"TB_table"}));
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
        QCOMPARE(browser.model().fileCount(), 0);
        QVERIFY(browser.emptyLabel()->isVisible());
        QCOMPARE(browser.emptyLabel()->text(), QString("　※このフォルダーにデータはありません"));

        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        // With the check on, captions become full file names with the extension. The new mark is
        // kept and the display name is dropped.
        browser.fileNameCheck()->click();
        QCOMPARE(captionsOf(browser), QStringList({"[新]ST_box.dtz", "ST_shelf.dtz"}));
    }

    // Only a click on a cell's picture chooses a work. A click on a caption just selects it, and a
    // click below the last row does nothing.
    void aClickOnAPictureRaisesDobleClickWithTheWork() {
        SampleWorks works;
        UserFileControl browser(works.fixture.state);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.setFpath(works.folder());
        QSignalSpy chosen(&browser, &UserFileControl::DobleClick);
        ThumbnailGrid& grid = *browser.grid();

        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.captionRect(2).center());
        // Two cell heights below cell 1 is past every cell, so this click hits no work.
        QTest::mouseClick(&grid, Qt::LeftButton, {},
                          grid.cellRect(1).center() + QPoint(0, 2 * WorkBrowserModel::cellPixels));
        QCOMPARE(chosen.count(), 0);
        // The caption click moved the selection to cell 2 without emitting the signal.
        QCOMPARE(browser.model().selectedIndex(), 2);

        // A click on the picture emits DobleClick with the file name. It also writes the work's
        // file name and folder into the shared state.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, onPicture(grid, 2));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QString("ST_shelf.dtz"));
        QCOMPARE(works.fixture.state.work.workFileName, std::string("ST_shelf.dtz"));
        QCOMPARE(works.fixture.state.shell.settings.currentWorkFolder,
                 works.fixture.samples().string());

        // Hover tracking follows plain mouse moves with no button held.
        QTest::mouseMove(&grid, onPicture(grid, 1));
        QCOMPARE(browser.model().hoverIndex(), 1);
    }

    void speaksEnglish() {
        SampleWorks works(true);
        UserFileControl browser(works.fixture.state);
        // The path points at a folder that does not exist, so only the fixed texts are checked
        // here.
        browser.setFpath(works.folder() + "/none");
        QCOMPARE(browser.categoryTabs()->tabText(0), QString("Storage (shelves, boxes)"));
        QCOMPARE(browser.categoryTabs()->tabText(myWorksTab), QString("My works"));
        QCOMPARE(browser.fileNameCheck()->text(), QString("Show file names"));
        QCOMPARE(browser.emptyLabel()->text(), QString(" There are no works in this folder."));
        browser.setFpath(works.folder());
        // The English new mark is "[New]" followed by a space. The display name from the companion
        // file stays as written.
        QCOMPARE(captionsOf(browser), QStringList({"[New] ST_box", "本棚"}));
    }

    // Startup fetches the server's index and offers the new works it lists. The download dialog
    // then fetches them and refreshes both the offer and the browser.
    void theStartUpCheckOffersTheNewWorksAndTheTimerShowsTheSamples() {
        SampleWorks works;
        ScriptedWeb web;
        SampleState& samples = works.fixture.state.samples;
        // index.txt is served in CP932. Its first line carries the date 2012/01/01, later than
        // lastUpdateDate 2011/05/05, and the next line lists ST_new.dtz under that date.
        samples.serverAddress = "http://server/";
        web.serve("http://server/index.txt",
                  utf8ToCp932("x,2012/01/01,y\n2012/01/01,ST_new.dtz\n"));
        web.serve("http://server/ST_new.dtz", "\"[data]\"\r\n");
        WorkChooserPage page(works.fixture.state, web);
        // start() only checks the server and arms a 200 ms single-shot timer. The browser stays
        // unpointed, which is why its folder is still empty.
        page.start();
        QCOMPARE(page.samplesBar()->label()->text(), QString("新しい作品が 1件 見つかりました。"));
        QVERIFY(page.samplesBar()->button()->isEnabled());
        QVERIFY(page.startTimer()->isActive() && page.startTimer()->isSingleShot());
        QCOMPARE(page.startTimer()->interval(), 200);
        QCOMPARE(page.browser()->model().folder(), std::string());

        // The marks follow the list just fetched.
        page.pointBrowserAtSamples();
        // The fetched list names only ST_new, so ST_box loses the mark it had from the fixture's
        // older list.
        QCOMPARE(captionsOf(*page.browser()), QStringList({"ST_box", "本棚"}));

        // The download window: started, run to the end, closed; the offer is
        // checked again and the browser shows the new work.
        QSignalSpy added(page.samplesBar(), &NewSamplesBar::samplesAdded);
        // The handler is queued before the click because the dialog is modal: it runs inside the
        // exec started by the button. A maximum of 1 matches the one work offered.
        testing::onNextModal([](QWidget* window) {
            auto* dialog = qobject_cast<SampleDownloadDialog*>(window);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->progressBar()->maximum(), 1);
            dialog->startButton()->click();
        });
        page.samplesBar()->button()->click();
        // After the window closes, the bar signals once and re-checks, finding nothing left. The
        // browser reloads and marks ST_new, and a final message asks the user to quit the program
        // once.
        QCOMPARE(added.count(), 1);
        QCOMPARE(page.samplesBar()->button()->text(), QString("新しい作品はありません。"));
        QVERIFY(!page.samplesBar()->button()->isEnabled());
        QCOMPARE(captionsOf(*page.browser()), QStringList({"ST_box", "[新]ST_new", "本棚"}));
        QCOMPARE(works.fixture.dialogs.messages.back().text,
                 std::string("作品が追加されました。ほぞっこvozezを一度終了して下さい。"));
    }

    // Every message during the download loop records whether either button is enabled at that
    // moment, then calls reject on the window. The run still ends accepted with full progress.
    void theDownloadWindowRestsItsButtonsWhileItRuns() {
        // Every request of the scripted server fails with a message, which
        // comes while the loop runs and tries to close the window.
        struct Watch : ScriptedDialogs {
            // Set only after the dialog exists, since showMessage dereferences it.
            SampleDownloadDialog* dialog = nullptr;
            std::vector<bool> buttonsEnabled;
            using ScriptedDialogs::showMessage;
            // The override records the button state before rejecting, then defers to the scripted
            // base, which logs the message and returns its answer.
            DialogAnswer showMessage(const std::string& text, const std::string& title,
                                     MessageIcon icon, MessageButtons buttons) override {
                buttonsEnabled.push_back(dialog->startButton()->isEnabled() ||
                                         dialog->cancelButton()->isEnabled());
                dialog->reject();
                return ScriptedDialogs::showMessage(text, title, icon, buttons);
            }
        };
        Watch watch;
        // The state uses the watcher as its dialog service, so every message the download window
        // raises passes through showMessage above.
        ApplicationState state(watch);
        selectJapanese(state.shell.language);
        const testing::TempFolder temp;
        state.shell.settings.systemDataPath = temp.path().string();
        // Two works with an offer of 2 give a progress maximum of 2.
        state.samples.newWorks = {{"2011/05/05", "ST_a.dtz"}, {"2011/05/05", "ST_b.dtz"}};
        state.samples.newWorkOffer = 2;
        // Nothing is served, so every fetch the dialog makes fails.
        ScriptedWeb web;
        SampleDownloadDialog dialog(state, web);
        watch.dialog = &dialog;
        QCOMPARE(dialog.progressBar()->maximum(), 2);
        QVERIFY(dialog.startButton()->isEnabled() && dialog.cancelButton()->isEnabled());

        // startDownload runs its loop synchronously. Seven messages arrive, all with both buttons
        // disabled, and the progress still reaches 2 while the result stays Accepted despite the
        // reject calls.
        dialog.startDownload();
        QCOMPARE(watch.buttonsEnabled, std::vector<bool>(7, false));
        QCOMPARE(dialog.progressBar()->value(), 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

const testing::RegisterGuiTest<BrowserWindowsTest> registered;

} // namespace
} // namespace hozokko

#include "browser_windows_test.moc"
