// The main window keeping the user's works: saving a resized sample into the
// My works tab and reopening it with its rules, opening a file from anywhere
// with Ctrl+O, and the question before a changed work is left.
#include <cmath>
#include <filesystem>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "application/application_state.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "design/ui/sub_view.h"
#include "platform/web.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Supplies the bookshelf and its rules.
const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";
// Supplies the small shelf and its rules file.
const fs::path testData = fs::path(HOZOKKO_TEST_DATA_DIR) / "cli";

// The shipped bookshelf (its shelves repeat as it grows taller) and the
// small shelf as the samples, the user's works in a folder of their own.
struct WorksWindow {
    // The small shelf is copied from shelf.dtz under the name ST_shelf.dtz, and shelf.rules goes
    // beside it as ST_shelf.dtz._, the name plus "._" that rule files carry. userDataPath points
    // at userWorks, where My works lists works and the open dialog starts.
    WorksWindow() {
        const fs::path samples = fixture.samples();
        fs::create_directories(samples / "img");
        for (const char* name : {"ST_bookshelf.dtz", "ST_shelf.dtz"}) {
            const fs::path from = std::string(name) == "ST_shelf.dtz" ? testData / "shelf.dtz"
                                                                      : shippedSamples / name;
            fs::copy_file(from, samples / name);
        }
        fs::copy_file(shippedSamples / "def" / "ST_bookshelf.dtz._",
                      samples / "ST_bookshelf.dtz._");
        fs::copy_file(testData / "shelf.rules", samples / "ST_shelf.dtz._");
        fs::create_directories(userWorks);
        fixture.state.shell.settings.userDataPath = userWorks.string();
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
    }

    // The browser page on the main window's first tab.
    UserFileControl& browser() { return *window.chooser()->browser(); }

    // Clicks the picture of the work in the browser's tab.
    void choose(int tab, const std::string& fileName) {
        // The browser lives on tab 0, so choose returns there first; the cells searched are those
        // of the chosen category tab.
        window.tabs()->setCurrentIndex(0);
        browser().categoryTabs()->setCurrentIndex(tab);
        const auto& cells = browser().model().cells();
        for (const BrowserCell& cell : cells) {
            if (cell.fileName == fileName) {
                ThumbnailGrid& grid = *browser().grid();
                // Clicks the first cell whose file name matches, by its index in the grid.
                QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(cell.index).center());
                return;
            }
        }
        // Reached only when no cell carries fileName; QFAIL returns from choose and fails the
        // test.
        QFAIL(("not in the browser: " + fileName).c_str());
    }

    // Types a size into a box and presses Enter.
    void typeSize(const char* box, int millimetres) {
        // setText replaces the text at once instead of typing keys; Enter makes the window apply
        // it.
        auto* edit = window.findChild<QLineEdit*>(box);
        edit->setFocus();
        edit->setText(QString::number(millimetres));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Tab 3 holds Text1 for the drawing name and Command8_1 for saving. The answer is queued
    // before the click, so the scripted save dialog returns target.
    void saveAs(const std::string& drawingName, const fs::path& target) {
        window.tabs()->setCurrentIndex(3);
        window.findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(drawingName));
        fixture.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, target.string()});
        window.findChild<QPushButton*>("Command8_1")->click();
    }

    WorkTables& work() { return fixture.state.work; }

    testing::SampleFixture fixture;
    // Declared after fixture so fixture.temp exists when it is built; window comes last since it
    // takes fixture.state and web, and members are built in declaration order.
    fs::path userWorks = fixture.temp / "works";
    ScriptedWeb web;
    SubView window{fixture.state, web};
};

// Where every part stands, to compare two works part by part.
std::vector<float> partPositions(const WorkTables& work) {
    std::vector<float> values;
    for (int32_t i = 1; i <= work.partCount; ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        values.insert(values.end(), {part.startX, part.startY, part.startZ, part.endX, part.endY,
                                     part.endZ, part.length, part.width});
    }
    return values;
}

// Equal when sizes match and no value differs by more than 0.1; two works of 12 parts compare 96
// values.
bool samePositions(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 0.1f)
            return false;
    return true;
}

class MyWorksTest : public QObject {
    Q_OBJECT
private slots:
    void aSavedResizedWorkReopensFromMyWorksAndResizesByItsRules() {
        WorksWindow w;
        w.choose(0, "ST_bookshelf.dtz");
        QCOMPARE(w.window.tabs()->currentIndex(), 1);
        // Taller than the sample, the bookshelf gains repeated parts, so partCount passes
        // openedPartCount.
        w.typeSize("Size_Yd", 1400);
        const int copiesAt1400 = w.work().partCount;
        QVERIFY(copiesAt1400 > w.work().openedPartCount);
        QVERIFY(w.work().workModified);
        QVERIFY(w.window.isWindowModified());
        // Kept to compare with the sizes after the reopen.
        const auto sizeAt1400 = w.work().workSize;

        // The drawing name is proposed, the message names the file on a line
        // of its own, and the work is no longer changed.
        w.saveAs("my shelf", w.userWorks / "my shelf.dtz");
        // The save dialog is offered the drawing name with .dtz added.
        QCOMPARE(w.fixture.dialogs.saveRequests.back().fileName, std::string("my shelf.dtz"));
        QCOMPARE(w.fixture.dialogs.messages.back().text,
                 std::string("my shelf.dtz\nは正常に保管されました。"));
        QVERIFY(!w.work().workModified);
        QVERIFY(!w.window.isWindowModified());
        // Saving writes a picture named from the drawing name into userWorks/img and the rules as
        // "my shelf.dtz._" in the samples folder.
        QVERIFY(fs::exists(w.userWorks / "img" / "my shelfimg0.bmp"));
        QVERIFY(fs::exists(w.fixture.samples() / "my shelf.dtz._"));

        // The sizes the sample itself takes to 1100 mm, for comparison.
        w.choose(0, "ST_bookshelf.dtz");
        w.typeSize("Size_Yd", 1100);
        // The sample at 1100, the reference for the saved work at the same height.
        const std::vector<float> sampleAt1100 = partPositions(w.work());

        // My works lists the saved work with its picture and name.
        w.window.tabs()->setCurrentIndex(0);
        // My works lists the works in userWorks, so only the saved one is there.
        w.browser().categoryTabs()->setCurrentIndex(myWorksTab);
        QCOMPARE(w.browser().categoryTabs()->tabText(myWorksTab), QString("マイ作品"));
        const auto& cells = w.browser().model().cells();
        QCOMPARE(cells.size(), std::size_t{1});
        QCOMPARE(cells[0].fileName, std::string("my shelf.dtz"));
        QVERIFY(!cells[0].thumbnail.empty());

        // The sample was resized: choosing another work asks; Discard drops it.
        w.fixture.dialogs.messageAnswers.push_back(DialogAnswer::no);
        // The sample resized to 1100 is changed, so choosing asks with save, discard and cancel;
        // the queued no discards it.
        w.choose(myWorksTab, "my shelf.dtz");
        QVERIFY(w.fixture.dialogs.messages.back().buttons == MessageButtons::saveDiscardCancel);
        QCOMPARE(w.window.tabs()->currentIndex(), 1);
        QCOMPARE(w.work().workFileName, std::string("my shelf.dtz"));
        // The reopened work keeps its 1400 copies, its sizes and its box text, and it opens
        // unchanged.
        QCOMPARE(w.work().partCount, copiesAt1400);
        for (std::size_t d = 0; d < 3; ++d)
            QVERIFY(std::abs(w.work().workSize[d] - sizeAt1400[d]) < 0.1f);
        QCOMPARE(w.window.findChild<QLineEdit*>("Size_Yd")->text(), QString("1400"));
        QVERIFY(!w.work().workModified);

        // Its shelves follow the rules as the sample's do.
        w.typeSize("Size_Yd", 1100);
        // Shrunk to 1100, its parts stand within 0.1 of where the sample's stood.
        QVERIFY(samePositions(partPositions(w.work()), sampleAt1100));
    }

    void cancelKeepsAChangedWorkAndDiscardDropsIt() {
        WorksWindow w;
        w.choose(0, "ST_bookshelf.dtz");
        w.typeSize("Size_Yd", 1200);
        // The resized bookshelf's part count, to check that it survives the cancel.
        const int32_t resized = w.work().partCount;

        // Cancel to the question on choosing another work: the window stays on tab 0 with the
        // bookshelf, its folder and its change.
        w.fixture.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
        w.choose(0, "ST_shelf.dtz");
        QCOMPARE(w.window.tabs()->currentIndex(), 0);
        QCOMPARE(w.work().workFileName, std::string("ST_bookshelf.dtz"));
        QCOMPARE(w.fixture.state.shell.settings.currentWorkFolder, w.fixture.samples().string());
        QCOMPARE(w.work().partCount, resized);
        QVERIFY(w.work().workModified);
        // Back to the resize step: still the resized bookshelf, no question.
        const std::size_t asked = w.fixture.dialogs.messages.size();
        w.window.tabs()->setCurrentIndex(1);
        QCOMPARE(w.window.tabs()->currentIndex(), 1);
        // Going back to tab 1 asks nothing, as the unchanged message count shows.
        QCOMPARE(w.fixture.dialogs.messages.size(), asked);
        QCOMPARE(w.work().partCount, resized);

        // No discards the bookshelf, and ST_shelf opens unchanged on tab 1.
        w.fixture.dialogs.messageAnswers.push_back(DialogAnswer::no);
        w.choose(0, "ST_shelf.dtz");
        QCOMPARE(w.window.tabs()->currentIndex(), 1);
        QCOMPARE(w.work().workFileName, std::string("ST_shelf.dtz"));
        QVERIFY(!w.work().workModified);
    }

    void closingAChangedWorkAsksAndCancelKeepsTheWindow() {
        WorksWindow w;
        w.choose(0, "ST_bookshelf.dtz");
        // Unchanged, the window closes with no question.
        QVERIFY(w.window.close());
        QVERIFY2(w.fixture.dialogs.messages.empty(), "nothing changed: no question");

        // A second window with its own fixture and folders.
        WorksWindow changed;
        changed.choose(0, "ST_bookshelf.dtz");
        changed.typeSize("Size_Yd", 1200);
        // Cancel: close returns false and the window stays visible.
        changed.fixture.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
        QVERIFY(!changed.window.close());
        QVERIFY(changed.window.isVisible());
        QCOMPARE(changed.fixture.dialogs.messages.back().title, std::string("変更の確認"));

        // Save: the save dialog comes; the saved work lets the window close.
        changed.fixture.dialogs.messageAnswers.push_back(DialogAnswer::yes);
        // Yes asks for a file; the queued answer saves tall.dtz in userWorks, and close then
        // returns true.
        changed.fixture.dialogs.saveAnswers.push_back(
            {SaveFileAnswer::Outcome::chosen, (changed.userWorks / "tall.dtz").string()});
        QVERIFY(changed.window.close());
        QVERIFY(fs::exists(changed.userWorks / "tall.dtz"));
    }

    void ctrlOOpensAWorkFromAnywhereWithTheRulesBesideIt() {
        WorksWindow w;
        const fs::path elsewhere = w.fixture.temp / "elsewhere";
        fs::create_directories(elsewhere);
        // A copy away from the samples, with its rules beside it as "tall shelf.dtz._".
        fs::copy_file(shippedSamples / "ST_bookshelf.dtz", elsewhere / "tall shelf.dtz");
        fs::copy_file(shippedSamples / "def" / "ST_bookshelf.dtz._",
                      elsewhere / "tall shelf.dtz._");
        // The scripted open dialog returns this path on its next request.
        w.fixture.dialogs.openAnswers.push_back((elsewhere / "tall shelf.dtz").string());
        // Ctrl+O needs the main window active, which is checked before the key is sent.
        w.window.activateWindow();
        QApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &w.window);
        QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.fixture.dialogs.openRequests.size(), std::size_t{1});
        // The open dialog starts in userWorks; after opening, currentWorkFolder becomes the file's
        // folder.
        QCOMPARE(w.fixture.dialogs.openRequests.back().folder, w.userWorks.string());
        QCOMPARE(w.window.tabs()->currentIndex(), 1);
        QCOMPARE(w.work().workFileName, std::string("tall shelf.dtz"));
        QCOMPARE(w.fixture.state.shell.settings.currentWorkFolder, elsewhere.string());
        // The rules beside it came along: taller adds shelves.
        const int32_t before = w.work().partCount;
        w.typeSize("Size_Yd", 1400);
        // Growing taller adds parts only because the rules beside the file were read with it.
        QVERIFY(w.work().partCount > before);
    }

    void aDrawingNameThatWouldLeaveTheFolderIsRefused() {
        WorksWindow w;
        w.choose(0, "ST_shelf.dtz");
        w.window.tabs()->setCurrentIndex(3);
        // A drawing name that steps up through parent folders.
        w.window.findChild<QLineEdit*>("Text1")->setText("../../outside");
        w.window.findChild<QPushButton*>("Command8_1")->click();
        // Refused before the save dialog: no save request, and a warning whose text names the
        // field.
        QVERIFY(w.fixture.dialogs.saveRequests.empty());
        QVERIFY(w.fixture.dialogs.messages.back().icon == MessageIcon::warning);
        QVERIFY(w.fixture.dialogs.messages.back().text.find("図面名") != std::string::npos);
    }
};

const testing::RegisterGuiTest<MyWorksTest> registered;

} // namespace
} // namespace hozokko

#include "my_works_test.moc"
