// The rule editor driven through its widgets: opened from the main window's
// hidden tool, a rule typed into a cell and the work resized by it; the cell
// editor's filter and Enter, the columns of a direction, the refusal of a bad
// limit, closing with unsaved changes and clearing.
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "application/application_state.h"
#include "application/open_work.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "design/ui/sub_view.h"
#include "platform/web.h"
#include "rules/resize_rule_file.h"
#include "rules/ui/data_input_form.h"
#include "rules/ui/frozen_columns_view.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// The shipped samples folder, from which each Shelf copies the bookshelf and its rules into the
// fixture's own samples folder.
const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";
// Six parts, two of them repeated upwards; the width moves in 10-mm steps.
constexpr const char* shelfFile = "ST_bookshelf.dtz";

// Grid 0 columns of W.
constexpr int wLength = 5;
// Both this and wLength are model column indices of the change grid, as clickCell and header take
// them.
constexpr int wXmove = 6;

// The bookshelf as the only sample, with its rules.
struct Shelf {
    // The rules file is named as the work's file name plus "._" and comes from the def folder
    // beside the samples. std::filesystem::copy_file throws if the target exists, so each Shelf
    // needs a fresh fixture. The english flag goes to the fixture; theEditorFollowsTheLanguage
    // shows it switching the editor's texts.
    explicit Shelf(bool english = false) : fixture(english) {
        fs::create_directories(fixture.samples());
        const std::string rules = std::string(shelfFile) + "._";
        fs::copy_file(shippedSamples / shelfFile, fixture.samples() / shelfFile);
        fs::copy_file(shippedSamples / "def" / rules, fixture.samples() / rules);
    }

    // The shelf opened as the main window opens it, without the window.
    void open() {
        // Fills the request as a browser choice would, with folder and file name apart;
        // openChosenWork loads the work into the fixture's state.
        OpenWorkRequest request;
        request.folder = fixture.samples().string();
        request.fileName = shelfFile;
        QVERIFY(openChosenWork(fixture.state, request).ok());
    }

    // The rules file the editor saves to, found from the system data path and the work's file
    // name; tests compare its bytes or read it back.
    fs::path ruleFile() const {
        return ruleFilePath(fixture.state.shell.settings.systemDataPath, shelfFile);
    }

    // Reads into a fresh WorkTables, so a check sees what was written and not the state in memory;
    // the read's result is not looked at.
    WorkTables rulesOnDisk() const {
        WorkTables read;
        readResizeRulesFile(read, ruleFile());
        return read;
    }

    // Parts are counted from 1 and directions are ruleW, ruleH or ruleD. The reference points into
    // the live state, so it shows later edits.
    const ResizeRule& rule(int part, int direction) const {
        return fixture.state.work.parts[static_cast<std::size_t>(part)]
            .rules[static_cast<std::size_t>(direction)];
    }

    testing::SampleFixture fixture;
};

// Presses on a cell of a grid as the user does.
void clickCell(FrozenColumnsView* view, int row, int column) {
    // Rows are counted from 1 as parts are, so row 2 is model row 1; columns are model columns as
    // given.
    const QModelIndex index = view->model()->index(row - 1, column);
    // Columns before fixedColumnCount are drawn by the frozen view, so the click must reach that
    // view's viewport to land on the cell the user sees.
    QTableView* part = column < fixedColumnCount ? view->frozenView() : view;
    QTest::mouseClick(part->viewport(), Qt::LeftButton, {}, part->visualRect(index).center());
}

// Acts on the rule editor once the call that opens it runs its event loop;
// the steps before it may turn the loop sooner, so it waits for the window.
void onEditorOpen(std::function<void(Data_Input_Form*)> act) {
    // Runs when the next event loop turns. If the active modal window is then not the rule editor,
    // whether another window or none, it queues itself again for the following turn.
    testing::onNextModal([act = std::move(act)](QWidget* modal) mutable {
        if (auto* form = qobject_cast<Data_Input_Form*>(modal))
            act(form);
        else
            onEditorOpen(std::move(act));
    });
}

// The display text of a horizontal header section, used for the language checks and to see that
// clearing leaves headers alone.
QString header(const FrozenColumnsView* view, int column) {
    return view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

class DataInputFormTest : public QObject {
    Q_OBJECT
private slots:
    void aLengthRuleTypedForOnePartLengthensItOnTheNextWidthStep() {
        Shelf shelf;
        ScriptedWeb web;
        SubView window{shelf.fixture.state, web};
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
        ThumbnailGrid& browser = *window.chooser()->browser()->grid();
        QTest::mouseClick(&browser, Qt::LeftButton, {}, browser.cellRect(1).center());
        // Picture3 clicked with Shift, Control and Alt held; after it, Command2 opens the editor
        // for the opened work.
        QTest::mouseClick(window.findChild<QLabel*>("Picture3"), Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The shipped rules leave part 2's W length at 0, so a later 100 can only come from the
        // edit.
        QCOMPARE(shelf.rule(2, ruleW).Length, 0.0f);

        bool edited = false;
        // Queued before Command2's click, since the editor's exec blocks. It types 100 into row
        // 2's length cell, stores it with Enter, then clicks Command1.
        onEditorOpen([&edited](Data_Input_Form* form) {
            clickCell(form->grid(changeGrid), 2, wLength);
            QTest::keyClicks(form->cellEditor(), "100");
            QTest::keyClick(form->cellEditor(), Qt::Key_Return);
            form->findChild<QPushButton*>("Command1")->click();
            // The editor stays open if finishing fails; done(Rejected) then ends exec, so the test
            // fails at QVERIFY(edited) instead of hanging.
            edited = !form->isVisible();
            if (form->isVisible())
                form->done(QDialog::Rejected);
        });
        window.findChild<QPushButton*>("Command2")->click();
        QVERIFY(edited);
        QCOMPARE(shelf.rule(2, ruleW).Length, 100.0f);
        QCOMPARE(shelf.rulesOnDisk().parts[2].rules[ruleW].Length, 100.0f);

        const WorkTables& work = shelf.fixture.state.work;
        const float lengthBefore = work.parts[2].length;
        const float otherBefore = work.parts[1].length; // no W rule changes it
        auto* widthBox = window.findChild<QLineEdit*>("Size_Xd");
        const int widthBefore = widthBox->text().toInt();
        // Command4_0 steps the width once; the step is read from the box rather than assumed.
        window.findChild<QPushButton*>("Command4_0")->click();
        const int step = widthBox->text().toInt() - widthBefore;
        QVERIFY(step > 0);
        // With Length 100, part 2 takes the whole step: a 10 mm step makes it 10 mm longer, while
        // part 1 keeps its length.
        QCOMPARE(work.parts[2].length, lengthBefore + static_cast<float>(step));
        QCOMPARE(work.parts[1].length, otherBefore);
    }

    void aMaximumBelowTheSizeBringsTheWorkToIt() {
        Shelf shelf;
        ScriptedWeb web;
        SubView window{shelf.fixture.state, web};
        window.show();
        window.chooser()->pointBrowserAtSamples();
        ThumbnailGrid& browser = *window.chooser()->browser()->grid();
        QTest::mouseClick(&browser, Qt::LeftButton, {}, browser.cellRect(1).center());
        auto* widthBox = window.findChild<QLineEdit*>("Size_Xd");
        QCOMPARE(widthBox->text(), QString("600"));
        onEditorOpen([](Data_Input_Form* form) {
            // Text4_0 holds the width's maximum; selectAll makes the typed 550 replace what is
            // there.
            auto* maximum = form->findChild<QLineEdit*>("Text4_0");
            maximum->selectAll();
            QTest::keyClicks(maximum, "550");
            form->findChild<QPushButton*>("Command1")->click();
            if (form->isVisible())
                form->done(QDialog::Rejected);
        });
        window.findChild<QPushButton*>("Command2")->click();
        // The size control holds ten times the box's millimetres. The maximum of 550 becomes 5500,
        // the value of 6000 is clamped to it, and box and work size both read 550.
        QCOMPARE(shelf.fixture.state.design.sizeControls[ruleW].max, 5500);
        QCOMPARE(shelf.fixture.state.design.sizeControls[ruleW].value, 5500);
        QCOMPARE(widthBox->text(), QString("550"));
        QCOMPARE(shelf.fixture.state.work.workSize[ruleW], 550.0f);
    }

    void withoutAWorkTheToolOpensNothingAndSaysSo() {
        Shelf shelf;
        ScriptedWeb web;
        SubView window{shelf.fixture.state, web};
        window.show();
        QTest::mouseClick(window.findChild<QLabel*>("Picture3"), Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        bool opened = false;
        // Closes the editor if it opens after all, so the test cannot hang in exec.
        testing::onNextModal([&opened](QWidget* modal) {
            if (auto* form = qobject_cast<Data_Input_Form*>(modal)) {
                opened = true;
                form->done(QDialog::Rejected);
            }
        });
        window.findChild<QPushButton*>("Command2")->click();
        QCoreApplication::processEvents(); // the check above runs now, not in a later test
        QVERIFY(!opened);
        QCOMPARE(shelf.fixture.dialogs.messages.back().text,
                 std::string("表示するものがありません。"));
        // Nor is a file named only by the rule files' suffix left in the samples folder.
        QVERIFY(!fs::exists(shelf.fixture.samples() / "._"));
    }

    void theEditorFollowsTheLanguage() {
        // Each pass builds its own Shelf, since the copies in its constructor need empty folders.
        for (bool english : {false, true}) {
            Shelf shelf(english);
            shelf.open();
            // Built straight over the state and checked without being shown.
            Data_Input_Form form(shelf.fixture.state, false);
            QCOMPARE(form.windowTitle(),
                     english ? QString("Resize rules") : QString("可変サイズ適用量設定"));
            QCOMPARE(form.findChild<QPushButton*>("Command1")->text(),
                     english ? QString("Finish editing") : QString("編集終了"));
            QCOMPARE(header(form.grid(changeGrid), wXmove),
                     english ? QString("Move X %") : QString("移動X%"));
            QCOMPARE(form.findChild<QTabBar*>("TabStrip1")->tabText(1),
                     english ? QString("Repeated parts") : QString("リピート部材"));
            QCOMPARE(form.findChild<QLineEdit*>("Text2")->text(),
                     QString::fromStdString(shelf.fixture.state.work.workName));
            // Checked non-empty so the comparison with Text2 cannot pass on two empty strings.
            QVERIFY(!shelf.fixture.state.work.workName.empty());
        }
    }

    void theCellEditorKeepsNumbersAndEnterFillsTheSelectedParts() {
        Shelf shelf;
        shelf.open();
        WorkTables& work = shelf.fixture.state.work;
        QCOMPARE(work.openedPartCount, 6);
        // A selected value of -1 on parts 2 and 4; row 2, which is model row 1, is then painted
        // red.
        work.parts[2].selected = -1;
        work.parts[4].selected = -1;
        Data_Input_Form form(shelf.fixture.state, false);
        form.show();
        FrozenColumnsView* grid = form.grid(changeGrid);
        QCOMPARE(
            grid->model()->data(grid->model()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
            QColor(Qt::red));
        // Row 3 becomes current, so Enter later fills rows 2, 3 and 4: the current row and both
        // selected ones.
        clickCell(grid, 3, wXmove);
        QLineEdit* editor = form.cellEditor();
        QVERIFY(editor->isVisible());
        // The cell editor is placed inside the clicked cell's rectangle.
        QVERIFY(grid->visualRect(grid->model()->index(2, wXmove)).contains(editor->geometry()));
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString());
        // The filter drops the minus; after 0.4 is typed, Enter still leaves 50 in each filled
        // cell.
        QTest::keyClicks(editor, "5-");
        QCOMPARE(editor->text(), QString("5"));
        QTest::keyClicks(editor, "0.4");
        QTest::keyClick(editor, Qt::Key_Return);
        for (int row : {2, 3, 4})
            QCOMPARE(grid->model()->data(grid->model()->index(row - 1, wXmove)).toString(),
                     QString("50"));
        QCOMPARE(form.editor().currentCell(), (GridCell{3, wXmove + 1}));

        // A click on a fixed column moves the row only; the fixed columns stay
        // in their own view.
        clickCell(grid, 1, 1);
        // The row changes to 1 while the column stays at wXmove + 1, as it was after Enter.
        QCOMPARE(form.editor().currentCell(), (GridCell{1, wXmove + 1}));
        QVERIFY(grid->frozenView()->isVisible());
        QVERIFY(!grid->frozenView()->isColumnHidden(1));
        // The frozen view shows fixed column 1 but hides wLength, which the main view draws.
        QVERIFY(grid->frozenView()->isColumnHidden(wLength));

        // Option1_1 switches to another direction's columns: wXmove hides, column 11 shows and the
        // current cell moves to column 12.
        form.findChild<QRadioButton*>("Option1_1")->click();
        QVERIFY(grid->isColumnHidden(wXmove));
        QVERIFY(!grid->isColumnHidden(11));
        QCOMPARE(form.editor().currentCell(), (GridCell{1, 12}));
        QCOMPARE(header(form.grid(repeatGrid), 19), QString("高RptNo"));
        form.findChild<QTabBar*>("TabStrip1")->setCurrentIndex(repeatGrid);
        QVERIFY(form.grid(repeatGrid)->isVisible());
        // On the repeat tab the cell editor moves into that grid's viewport.
        QCOMPARE(editor->parentWidget(), form.grid(repeatGrid)->viewport());
        form.done(QDialog::Rejected);
    }

    void aLimitThatIsNoNumberIsRefusedAndNothingIsSaved() {
        Shelf shelf;
        shelf.open();
        // The file's bytes before the attempt, to prove that a refused finish writes nothing.
        const std::string before = testing::SampleFixture::bytesOf(shelf.ruleFile());
        Data_Input_Form form(shelf.fixture.state, false);
        form.show();
        QTest::keyClicks(form.cellEditor(), "7");
        // Text3_0 holds the width's minimum; the typed abc replaces its value.
        auto* minimum = form.findChild<QLineEdit*>("Text3_0");
        minimum->selectAll();
        QTest::keyClicks(minimum, "abc");
        form.findChild<QPushButton*>("Command1")->click();
        // Command1 refuses: the editor stays open, its message names the field, the file is
        // unchanged and focus returns to the minimum.
        QVERIFY(form.isVisible());
        QCOMPARE(shelf.fixture.dialogs.messages.back().text,
                 std::string("サイズリミットの「幅」の最小に数値を入力して下さい。"));
        QCOMPARE(testing::SampleFixture::bytesOf(shelf.ruleFile()), before);
        QCOMPARE(form.focusWidget(), minimum);

        minimum->selectAll();
        QTest::keyClicks(minimum, "300");
        form.findChild<QPushButton*>("Command1")->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // With a number there, Command1 accepts and closes; the minimum is stored on disk as the
        // Wmin of part 1's W rule.
        QCOMPARE(shelf.rulesOnDisk().parts[1].rules[ruleW].Wmin, 300.0f);
    }

    void closingWithUnsavedChangesAsksFirst() {
        Shelf shelf;
        shelf.open();
        ScriptedDialogs& dialogs = shelf.fixture.dialogs;
        Data_Input_Form form(shelf.fixture.state, false);
        form.show();
        // With nothing changed, reject closes at once and no message is shown.
        form.reject();
        QVERIFY2(!form.isVisible(), "nothing changed: no question");
        QVERIFY(dialogs.messages.empty());

        form.show();
        const ResizeRule before = shelf.rule(1, ruleW);
        // One digit typed in the cell editor is enough to count as unsaved.
        QTest::keyClicks(form.cellEditor(), "9");
        // Answers are used in order: cancel for the first question, no for the second.
        dialogs.messageAnswers = {DialogAnswer::cancel, DialogAnswer::no};
        form.reject();
        // Cancel keeps the editor open; the question offered yes, no and cancel.
        QVERIFY(form.isVisible());
        QVERIFY(dialogs.messages.back().buttons == MessageButtons::yesNoCancel);
        form.reject();
        QVERIFY(!form.isVisible());
        // The second reject closes without saving, and part 1's W rule is as it was.
        QVERIFY(shelf.rule(1, ruleW) == before); // the answer no keeps the rules
    }

    void clearAllAsksThenZeroesEveryRule() {
        Shelf shelf;
        shelf.open();
        ScriptedDialogs& dialogs = shelf.fixture.dialogs;
        Data_Input_Form form(shelf.fixture.state, false);
        form.show();
        auto* clear = form.findChild<QPushButton*>("Command2");
        // No leaves the rules alone: part 3's W length stays at the 100 the shipped rules give it.
        dialogs.messageAnswers = {DialogAnswer::no};
        clear->click();
        QCOMPARE(shelf.rule(3, ruleW).Length, 100.0f);
        dialogs.messageAnswers = {DialogAnswer::yes};
        // Yes zeroes Length for every part in all three directions, in the state and in the file.
        clear->click();
        QVERIFY2(form.isVisible(), "the window stays open");
        const WorkTables onDisk = shelf.rulesOnDisk();
        for (int part = 1; part <= shelf.fixture.state.work.openedPartCount; ++part)
            for (int direction : {ruleW, ruleH, ruleD}) {
                QCOMPARE(shelf.rule(part, direction).Length, 0.0f);
                QCOMPARE(onDisk.parts[static_cast<std::size_t>(part)]
                             .rules[static_cast<std::size_t>(direction)]
                             .Length,
                         0.0f);
            }
        QCOMPARE(header(form.grid(changeGrid), wLength), QString("長さ変換%"));
        form.done(QDialog::Accepted);
    }
};

// Constructed before main runs, it adds this class to guiTests(), where the test program finds it
// by class name.
const testing::RegisterGuiTest<DataInputFormTest> registered;

} // namespace
} // namespace hozokko

#include "data_input_form_test.moc"
