// The cut-layout window driven through its widgets: opened from the main
// window over a shipped sample, and over small works built in code for the
// row filter, the stock buttons, dragging with its refusals, clamp and snap,
// panning, the decimal display, undo and redo, "最適化配置" with its
// progress dialog, and the layout saved with the work and reopened.
#include <filesystem>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "application/application_state.h"
#include "application/open_work.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "cutlayout/layout_check.h"
#include "cutlayout/layout_fixture.h"
#include "cutlayout/ui/kidori_main_form.h"
#include "cutlayout/ui/layout_canvas.h"
#include "design/ui/sub_view.h"
#include "platform/web.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Shipped works sit here, with their companion ".dtz._" files in the "def" subfolder beneath.
const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";

// The event carries its own global position and the held buttons, which moves during a drag need.
// sendEvent delivers it synchronously, so the canvas has handled it before this returns.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The window over a work built in code: three 1x4 pieces on two stocks and
// two panels on a 12-mm board of free placement.
struct SmallWork {
    // Lumber parts A, B and C go on the 1x4 and panels D and E on the plywood. The form is sized
    // before showForWork, so the first layout and view use a canvas of known size.
    SmallWork() {
        const int16_t lumber = work.addMaterial("1x4", 19, 89, 1820);
        const int16_t board = work.addMaterial("合板12", 12, 910, 1820, 2680, "1");
        work.addPart(lumber, 800, 0, "A");
        work.addPart(lumber, 700, 0, "B");
        work.addPart(lumber, 600, 0, "C");
        work.addPart(board, 600, 400, "D");
        work.addPart(board, 500, 300, "E");
        work.work().workTitle = "small.dtz";
        form.resize(1200, 800);
        form.showForWork();
    }

    LayoutSession& session() { return form.session(); }
    LayoutTables& layout() { return work.layout(); }
    LayoutCanvas* canvas() { return form.canvas(); }
    template <typename Widget> Widget* child(const char* name) {
        return form.findChild<Widget*>(name);
    }
    const LayoutPart& laid(const std::string& key) { return work.laid(key); }

    // Converts millimetres to canvas pixels with the view as it is at the call. A zoom or scroll
    // in between changes the result, so the value must be taken fresh after each change.
    QPointF pixel(double x, double y) {
        const SurfacePoint p = layoutToCanvas(session().view(), x + 0.25, y + 0.25);
        return {p.x, p.y};
    }
    // A move with no button held updates the piece or stock under the cursor. The stock buttons,
    // the mirror button and the cursor shape depend on it.
    void hover(double x, double y) {
        sendMouse(canvas(), QEvent::MouseMove, pixel(x, y), Qt::NoButton, Qt::NoButton);
    }
    // Grabs the piece at its middle and lets it go (dx, dy) away.
    void drag(const std::string& key, double dx, double dy) {
        const LayoutPart& piece = laid(key);
        const double x = piece.x + piece.length / 2;
        const double y = piece.y + piece.width / 2;
        // The press must land on the piece, so the cursor is brought there first. The half-way
        // move makes the drag pass through an intermediate position before the final move and
        // release.
        hover(x, y);
        sendMouse(canvas(), QEvent::MouseButtonPress, pixel(x, y), Qt::LeftButton, Qt::LeftButton);
        sendMouse(canvas(), QEvent::MouseMove, pixel(x + dx / 2, y + dy / 2), Qt::NoButton,
                  Qt::LeftButton);
        sendMouse(canvas(), QEvent::MouseMove, pixel(x + dx, y + dy), Qt::NoButton, Qt::LeftButton);
        sendMouse(canvas(), QEvent::MouseButtonRelease, pixel(x + dx, y + dy), Qt::LeftButton,
                  Qt::NoButton);
    }
    // Captures the tables, the placement state and the materials, so that == tells whether an
    // action changed anything.
    LayoutSnapshot snapshot() {
        return takeSnapshot(work.layout(), session().placement(), work.materials());
    }
    // grab forces a repaint, so the picture read next reflects the current view and filter.
    QColor pictureAt(double x, double y) {
        canvas()->grab();
        return canvas()->picture().pixelAt(pixel(x, y).toPoint());
    }

    testing::LayoutFixture work;
    // Declared after the fixture so the fixture's state exists when the form binds to it.
    kidori_main_Form form{*work.state};
};

// The main window over a shipped sample, with the cut layout opened from
// its "木取り図" button.
struct SampleWindow {
    // Copies the sample and its companion rules file into the fixture's samples folder. Clicking
    // the centre of cell 1, the only work there, opens it in the main window.
    explicit SampleWindow(const std::string& sample = "ST_bookshelf") {
        const fs::path works = fixture.samples();
        fs::create_directories(works);
        fs::copy_file(shippedSamples / (sample + ".dtz"), works / (sample + ".dtz"));
        fs::copy_file(shippedSamples / "def" / (sample + ".dtz._"), works / (sample + ".dtz._"));
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
        ThumbnailGrid& grid = *window.chooser()->browser()->grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(1).center());
    }

    // Switches to tab 2 and presses its "Command9" button. The cut-layout form is then looked up
    // as a child of the main window.
    kidori_main_Form* openCutLayout() {
        window.tabs()->setCurrentIndex(2);
        window.findChild<QPushButton*>("Command9")->click();
        return window.findChild<kidori_main_Form*>();
    }

    testing::SampleFixture fixture;
    ScriptedWeb web;
    // Declared last because it is built from the fixture's state and the scripted web.
    SubView window{fixture.state, web};
};

// A work that the automatic placement lays on more stocks than needed:
// eight 2x4 pieces that first-fit decreasing puts on four stocks where
// three take them, and plywood panels for two sheets.
struct WastefulWork {
    WastefulWork() {
        // Eight lumber lengths and six plywood panels. The optimizer should save one lumber stock
        // and keep two sheets.
        const int16_t lumber = work.addMaterial("2x4", 38, 89, 1820, 698);
        const int16_t board = work.addMaterial("合板12", 12, 910, 1820, 2980, "1");
        for (const float length : {990.f, 760.f, 690.f, 630.f, 615.f, 565.f, 550.f, 530.f})
            work.addPart(lumber, length);
        for (int k = 0; k < 2; ++k)
            work.addPart(board, 1200, 600);
        for (int k = 0; k < 4; ++k)
            work.addPart(board, 600, 300);
        work.work().workTitle = "wasteful.dtz";
        form.resize(1200, 800);
        form.showForWork();
    }

    LayoutSnapshot snapshot() {
        return takeSnapshot(work.layout(), form.session().placement(), work.materials());
    }
    // layoutParts is counted from 1 to layoutCount. Counting the distinct stock indices among them
    // gives the stocks that carry at least one part.
    int stocksInUse() {
        std::set<int16_t> used;
        for (int i = 1; i <= work.layout().layoutCount; ++i)
            used.insert(work.layout().layoutParts[static_cast<std::size_t>(i)].stock);
        return static_cast<int>(used.size());
    }
    void clickOptimize() { form.findChild<QPushButton*>("optimizeButton")->click(); }

    testing::LayoutFixture work;
    kidori_main_Form form{*work.state};
};

class CutLayoutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Opening the window lays every part of the sample. Going back and reopening reuses the same
    // window.
    void theButtonOpensTheWindowWithEveryPartLaid() {
        SampleWindow sample;
        ApplicationState& state = sample.fixture.state;
        QVERIFY(state.work.partCount > 0);
        kidori_main_Form* form = sample.openCutLayout();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        QCOMPARE(form->windowTitle(), QString("木取図"));
        // One laid entry per part, each with a non-negative y.
        QCOMPARE(state.layout.layoutCount, state.work.partCount);
        for (int i = 1; i <= state.layout.layoutCount; ++i)
            QVERIFY(state.layout.layoutParts[static_cast<std::size_t>(i)].y >= 0);
        QVERIFY(state.layout.layoutPresent);
        QCOMPARE(form->findChild<QLabel*>("titleLabel")->text(), QString("ST_bookshelf"));
        QVERIFY(form->findChild<QPushButton*>("previewButton")->isEnabled());

        // "戻る" hides the window; the button shows it again with its state.
        form->findChild<QPushButton*>("backButton")->click();
        QVERIFY(!form->isVisible());
        // The button returns the same form object, shown again, rather than a new one.
        QCOMPARE(sample.openCutLayout(), form);
        QVERIFY(form->isVisible());
    }

    // Inserts a stock by command, saves through the main window's save button, and opens the file
    // in a fresh state. The stocks and parts must come back exactly.
    void aLayoutEditedByHandIsSavedAndReopened() {
        SampleWindow sample;
        ApplicationState& state = sample.fixture.state;
        kidori_main_Form* form = sample.openCutLayout();
        LayoutSession& session = form->session();
        // A stock added on row 0 moves every part of the later rows down.
        int moved = 0;
        // Finds the first part on a stock other than 0. Only such a part moves when a stock is
        // inserted after row 0.
        for (int i = 1; i <= state.layout.layoutCount && moved == 0; ++i)
            if (state.layout.layoutParts[static_cast<std::size_t>(i)].stock > 0)
                moved = i;
        QVERIFY(moved > 0);
        const LayoutPart before = state.layout.layoutParts[static_cast<std::size_t>(moved)];
        // With no hover, the current stock is 0, so the insert goes just after row 0.
        QCOMPARE(session.currentStock(), int16_t{0});
        QVERIFY(session.insertStockCommand());
        QVERIFY(state.work.workModified);
        form->findChild<QPushButton*>("backButton")->click();

        const fs::path saved = sample.fixture.temp / "edited.dtz";
        // The scripted save dialog answers with this path when the main window's save button on
        // tab 3 asks for one.
        sample.fixture.dialogs.saveAnswers.push_back(
            {SaveFileAnswer::Outcome::chosen, saved.string()});
        sample.window.tabs()->setCurrentIndex(3);
        sample.window.findChild<QPushButton*>("Command8_1")->click();
        QVERIFY(fs::exists(saved));

        // A separate fixture reads the file with the sample's shipped rules file, so nothing is
        // shared with the writer's state.
        testing::SampleFixture reader;
        OpenWorkRequest request;
        request.folder = sample.fixture.temp.path().string();
        request.fileName = "edited.dtz";
        request.rulesFile = shippedSamples / "def" / "ST_bookshelf.dtz._";
        QVERIFY(openWork(reader.state, request).ok());
        QVERIFY(reader.state.layout.layoutPresent);
        kidori_main_Form reopened(reader.state);
        reopened.resize(form->size());
        reopened.showForWork();
        const LayoutTables& a = state.layout;
        const LayoutTables& b = reader.state.layout;
        QCOMPARE(b.stockCount, a.stockCount);
        QCOMPARE(b.layoutCount, a.layoutCount);
        for (int s = 0; s < a.stockCount; ++s) {
            const auto slot = static_cast<std::size_t>(s);
            QCOMPARE(b.stocks[slot].material, a.stocks[slot].material);
            QCOMPARE(b.stocks[slot].length, a.stocks[slot].length);
            QCOMPARE(b.stocks[slot].width, a.stocks[slot].width);
            QCOMPARE(b.stockRows[slot].top, a.stockRows[slot].top);
        }
        for (int i = 1; i <= a.layoutCount; ++i) {
            const LayoutPart& p = a.layoutParts[static_cast<std::size_t>(i)];
            const LayoutPart& q = b.layoutParts[static_cast<std::size_t>(i)];
            QCOMPARE(q.key, p.key);
            QCOMPARE(q.stock, p.stock);
            QCOMPARE(q.x, p.x);
            QCOMPARE(q.y, p.y);
            QCOMPARE(q.length, p.length);
            QCOMPARE(q.rotated, p.rotated);
        }
        // The stock inserted after row 0 moved it down a row.
        QCOMPARE(b.layoutParts[static_cast<std::size_t>(moved)].stock,
                 static_cast<int16_t>(before.stock + 1));
    }

    // Choosing thickness 12 scrolls to the plywood rows and stops drawing the 19 mm rows. Every
    // row keeps its top.
    void theThicknessFilterLeavesOtherRowsUndrawnInTheirPlaces() {
        SmallWork w;
        const std::vector<StockRow> rows(w.layout().stockRows.begin(),
                                         w.layout().stockRows.begin() + 3);
        const LayoutPart c = w.laid("C");
        // Piece C is drawn before filtering: the point 300 mm along and 40 mm down is not
        // background white.
        QVERIFY(w.pictureAt(c.x + 300, c.y + 40) != QColor(Qt::white));
        auto* list = w.child<QComboBox>("thicknessList");
        // Three thickness entries are expected.
        QCOMPARE(list->count(), 3);
        list->setCurrentIndex(list->findText("12"));
        QVERIFY(w.child<QScrollBar>("verticalBar")->value() > 0);
        QCOMPARE(
            std::vector<StockRow>(w.layout().stockRows.begin(), w.layout().stockRows.begin() + 3),
            rows);
        QCOMPARE(w.pictureAt(c.x + 300, c.y + 40), QColor(Qt::white));
        const LayoutPart d = w.laid("D");
        QVERIFY(w.pictureAt(d.x + d.length / 2, d.y + d.width / 2) != QColor(Qt::white));
    }

    // After an insert on row 0, the new stock at index 1 copies stock 0. Parts on stock 0 stay,
    // the others move one stock down, and each keeps its offset from its row's top.
    void insertingAStockOnRowZeroShiftsTheLaterRows() {
        SmallWork w;
        const LayoutTables before = w.layout();
        // x = -100 is left of the stock, where hovering row 0 shows the stock buttons for that
        // row.
        w.hover(-100, w.work.row(0).top + 20);
        auto* add = w.child<QPushButton>("addStockButton");
        QVERIFY(add->isVisible());
        add->click();
        const LayoutTables& after = w.layout();
        QCOMPARE(after.stockCount, before.stockCount + 1);
        QCOMPARE(after.stocks[1].material, before.stocks[0].material);
        QCOMPARE(after.stocks[1].width, before.stocks[0].width);
        QCOMPARE(after.stocks[1].length, before.stocks[0].length);
        for (int i = 1; i <= before.layoutCount; ++i) {
            const LayoutPart& was = before.layoutParts[static_cast<std::size_t>(i)];
            const LayoutPart& is = after.layoutParts[static_cast<std::size_t>(i)];
            QCOMPARE(is.stock, static_cast<int16_t>(was.stock == 0 ? 0 : was.stock + 1));
            QCOMPARE(is.y - after.stockRows[static_cast<std::size_t>(is.stock)].top,
                     was.y - before.stockRows[static_cast<std::size_t>(was.stock)].top);
        }
    }

    // Deleting stock 0, which carries parts, is refused with one message. The layout is unchanged
    // and nothing is pushed to undo.
    void deletingAStockThatCarriesPartsChangesNothing() {
        SmallWork w;
        const LayoutSnapshot before = w.snapshot();
        w.hover(-100, w.work.row(0).top + 20);
        w.child<QPushButton>("deleteStockButton")->click();
        QCOMPARE(w.work.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.work.dialogs.messages[0].text.find("削除出来ません") != std::string::npos);
        QVERIFY(w.snapshot() == before);
        QVERIFY(!w.child<QToolButton>("undoButton")->isEnabled());
    }

    // A stock added after the last one is empty, so deleting it needs no message. It lowers both
    // the count and the highest stock, and D stays on the last original row.
    void deletingTheLastEmptyStockLowersTheCounts() {
        SmallWork w;
        const int16_t last = static_cast<int16_t>(w.layout().stockCount - 1);
        w.hover(-100, w.work.row(last).top + 20);
        w.child<QPushButton>("addStockButton")->click();
        QCOMPARE(w.layout().stockCount, last + 2);
        const int16_t count = w.layout().stockCount;
        const int16_t highest = w.layout().highestStock;
        w.hover(-100, w.work.row(last + 1).top + 20);
        QCOMPARE(w.session().currentStock(), static_cast<int16_t>(last + 1));
        w.child<QPushButton>("deleteStockButton")->click();
        QVERIFY(w.work.dialogs.messages.empty());
        QCOMPARE(w.layout().stockCount, count - 1);
        QCOMPARE(w.layout().highestStock, highest - 1);
        QCOMPARE(w.laid("D").stock, last);
    }

    // Piece A has square ends, so the mirror button stays hidden. A click on it changes nothing
    // and leaves undo empty.
    void flippingAPieceWithSquareEndsDoesNothing() {
        SmallWork w;
        const LayoutPart a = w.laid("A");
        w.hover(a.x + 100, a.y + 40);
        auto* mirror = w.child<QPushButton>("mirrorButton");
        QVERIFY(!mirror->isVisible());
        const LayoutSnapshot before = w.snapshot();
        mirror->click();
        QVERIFY(w.snapshot() == before);
        QVERIFY(!w.session().canUndo());
    }

    void aNineteenMillimetrePieceIsRefusedByTheTwelveMillimetreRow() {
        SmallWork w;
        const LayoutPart a = w.laid("A");
        // The drag distance runs from A's centre to 100 mm below the top of D's 12 mm row.
        const double down = w.work.row(w.laid("D").stock).top + 100 - (a.y + a.width / 2);
        w.drag("A", 0, down);
        QCOMPARE(w.work.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.work.dialogs.messages[0].text,
                 std::string("材料の厚みが違うため、ここには配置できません。"));
        // The refused drop leaves A's stock and position exactly as before.
        QCOMPARE(w.laid("A").stock, a.stock);
        QCOMPARE(w.laid("A").x, a.x);
        QCOMPARE(w.laid("A").y, a.y);
    }

    // The ghost shown while dragging, and the drop itself, clamp the piece's left edge at the
    // row's 1820 mm length minus its own length.
    void draggingPastTheRightEndStopsAtTheRowsLength() {
        SmallWork w;
        const LayoutPart e = w.laid("E");
        const double x = e.x + e.length / 2;
        const double y = e.y + e.width / 2;
        w.hover(x, y);
        sendMouse(w.canvas(), QEvent::MouseButtonPress, w.pixel(x, y), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(w.canvas(), QEvent::MouseMove, w.pixel(x + 3000, y), Qt::NoButton,
                  Qt::LeftButton);
        // The ghost is only set while the button is held, and the release clears it.
        const auto ghost = w.session().overlay().ghost;
        QVERIFY(ghost);
        QCOMPARE(ghost->left, 1820.0 - e.length);
        sendMouse(w.canvas(), QEvent::MouseButtonRelease, w.pixel(x + 3000, y), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(w.laid("E").x, 1820 - e.length);
        QVERIFY(!w.session().overlay().ghost);
    }

    void aDropNearANeighbourSnapsToIt() {
        SmallWork w;
        w.child<QScrollBar>("zoomBar")->setValue(15);
        QCOMPARE(w.session().view().zoom, 15);
        // Kerf 3 at zoom 15: a snap within CInt(20 / 15 * 3) = 4 mm.
        w.child<QDoubleSpinBox>("kerfBox")->setValue(3);
        QCOMPARE(w.session().kerf(), 3.0f);
        const LayoutPart d = w.laid("D");
        const LayoutPart e = w.laid("E");
        // corner is D's right edge plus the 3 mm kerf. E is dropped 2 mm past that and 40 mm below
        // D's bottom, inside the 4 mm snap reach, so its x lands exactly on corner.
        const double corner = d.x + d.length + 3;
        w.drag("E", corner + 2 - e.x, d.y + d.width + 40 - e.y);
        QCOMPARE(w.laid("E").x, static_cast<float>(corner));
    }

    // Pressing on empty background 60 mm above row 0 starts a pan. Dragging it 100 mm up raises
    // the vertical scroll by 10 steps, and the session's view keeps the same value.
    void draggingTheBackgroundHundredMillimetresUpScrollsTenSteps() {
        SmallWork w;
        auto* bar = w.child<QScrollBar>("verticalBar");
        const int value = bar->value();
        const double y = w.work.row(0).top - 60;
        w.hover(-150, y);
        // The size-all cursor on hover marks the background as pannable before any press.
        QCOMPARE(w.canvas()->cursor().shape(), Qt::SizeAllCursor);
        sendMouse(w.canvas(), QEvent::MouseButtonPress, w.pixel(-150, y), Qt::LeftButton,
                  Qt::LeftButton);
        const QPointF up = w.pixel(-150, y - 100);
        sendMouse(w.canvas(), QEvent::MouseMove, up, Qt::NoButton, Qt::LeftButton);
        sendMouse(w.canvas(), QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(bar->value(), value + 10);
        QCOMPARE(w.session().view().verticalValue, value + 10);
    }

    void theTenthMillimetreDisplayEndsWithTheNextActivation() {
        SmallWork w;
        w.child<QPushButton>("settingsButton")->click();
        // The panel opens by timer ticks. Driving them by hand until the timer stops finishes the
        // opening without waiting on the event loop.
        while (w.form.panelTimer()->isActive())
            w.form.panelTimerTick();
        QVERIFY(w.child<QWidget>("settingsPanel")->isVisible());
        QCOMPARE(w.child<QPushButton>("settingsButton")->text(), QString("閉じる↑"));
        w.child<QRadioButton>("tenthMillimetres")->setChecked(true);
        QVERIFY(w.session().showsTenths());
        // Going back and showing the window again resets the tenths display to whole millimetres.
        w.child<QPushButton>("backButton")->click();
        w.form.showForWork();
        QVERIFY(!w.session().showsTenths());
        QVERIFY(w.child<QRadioButton>("wholeMillimetres")->isChecked());
    }

    // Undo and redo are checked both by keyboard shortcut and by the tool buttons, each restoring
    // the exact snapshot.
    void undoPutsADraggedPieceBackAndRedoMovesItAgain() {
        SmallWork w;
        const LayoutSnapshot start = w.snapshot();
        w.drag("E", 0, 200);
        const LayoutSnapshot moved = w.snapshot();
        QVERIFY(!(moved == start));
        auto* undo = w.child<QToolButton>("undoButton");
        auto* redo = w.child<QToolButton>("redoButton");
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // The shortcuts reach the form only while it is the active window, so activation is
        // processed and checked before the key clicks.
        w.form.activateWindow();
        QApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &w.form);
        QTest::keyClick(&w.form, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.snapshot() == start);
        QVERIFY(redo->isEnabled());
        QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w.snapshot() == moved);
        undo->click();
        QVERIFY(w.snapshot() == start);
        redo->click();
        QVERIFY(w.snapshot() == moved);
    }

    void optimizeReplacesTheLayoutAndUndoRestoresItExactly() {
        WastefulWork w;
        const LayoutSnapshot before = w.snapshot();
        const int stocksBefore = w.stocksInUse();
        // Six stocks in use: four 2x4 and two plywood sheets.
        QCOMPARE(stocksBefore, 6);

        w.clickOptimize();
        // Asked first, then told what it saved.
        const auto& messages = w.work.dialogs.messages;
        // The first message is an OK/Cancel question, answered OK by default. The second reports
        // the counts per material: boards stay at 2 and lumber goes from 4 to 3.
        QCOMPARE(messages.size(), std::size_t{2});
        QCOMPARE(messages[0].buttons, MessageButtons::okCancel);
        QVERIFY(messages[0].text.find("続けてよろしいですか") != std::string::npos);
        QCOMPARE(messages[1].text, std::string("板: 2枚 → 2枚（変わらず）\n"
                                               "木材: 4本 → 3本（1本少なくなりました）"));

        const LayoutSnapshot after = w.snapshot();
        QVERIFY(!(after == before));
        QCOMPARE(w.stocksInUse(), 5);
        const LayoutTables& layout = w.work.layout();
        QCOMPARE(int{layout.layoutCount}, w.work.work().partCount);
        for (int i = 1; i <= layout.layoutCount; ++i)
            QVERIFY(layout.layoutParts[static_cast<std::size_t>(i)].y >= 0);
        // checkLayout checks the new layout against the work, the materials and the session's
        // kerf.
        const LayoutCheck check =
            checkLayout(w.work.work(), layout, w.work.materials(), w.form.session().kerf(), true);
        // The first fault is read only when the check fails, so front() is never called on an
        // empty list.
        QVERIFY2(check.sound(), check.sound() ? "" : check.faults.front().c_str());
        QVERIFY(w.work.work().workModified);

        // The whole optimization is one undo step: one undo restores the exact snapshot from
        // before, and one redo restores the result.
        auto* undo = w.form.findChild<QToolButton*>("undoButton");
        QVERIFY(undo->isEnabled());
        undo->click();
        QVERIFY(w.snapshot() == before);
        w.form.findChild<QToolButton*>("redoButton")->click();
        QVERIFY(w.snapshot() == after);
    }

    void cancellingTheOptimizeSearchLeavesTheLayoutUntouched() {
        WastefulWork w;
        const LayoutSnapshot before = w.snapshot();
        bool sawProgress = false;
        // Queued before the click, so it acts before the search can end.
        testing::onNextModal([&sawProgress](QWidget* dialog) {
            // The search shows a modal progress dialog named "optimizeProgress". Its only push
            // button is the cancel button, and clicking it stops the search.
            auto* progress = qobject_cast<QProgressDialog*>(dialog);
            QVERIFY(progress);
            QCOMPARE(progress->objectName(), QString("optimizeProgress"));
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QString("取消"));
            sawProgress = true;
            cancel->click();
        });
        w.clickOptimize();
        QVERIFY(sawProgress);
        QVERIFY(w.snapshot() == before);
        QVERIFY(!w.form.findChild<QToolButton*>("undoButton")->isEnabled());
        // Only the question was shown, with no result message. The status bar reports the stop.
        QCOMPARE(w.work.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.form.statusBar()->currentMessage().contains("中止"));
    }

    void decliningTheOptimizeQuestionChangesNothing() {
        WastefulWork w;
        const LayoutSnapshot before = w.snapshot();
        // The scripted dialogs answer the first question with cancel. Nothing runs: no change, no
        // undo step, and no progress dialog left as a child of the form.
        w.work.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
        w.clickOptimize();
        QVERIFY(w.snapshot() == before);
        QVERIFY(!w.form.findChild<QToolButton*>("undoButton")->isEnabled());
        QVERIFY(!w.form.findChild<QProgressDialog*>());
    }

    void thePreviewSaysSoWhenThereIsNothingToShow() {
        // A fixture with no parts, so the preview has nothing to show and says so in one message.
        testing::LayoutFixture empty;
        kidori_main_Form form(*empty.state);
        form.showForWork();
        form.preview();
        QCOMPARE(empty.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(empty.dialogs.messages[0].text, std::string("データがありません。"));
    }

    // Hovering the plywood row and pressing the change button opens the material dialog. A width
    // of 0 is refused with a message and the dialog stays open, then 600 is accepted as an
    // undoable change.
    void theMaterialDialogRefusesASizeOfZero() {
        SmallWork w;
        const int16_t board = w.laid("D").stock;
        const StockRecord before = w.layout().stocks[static_cast<std::size_t>(board)];
        w.hover(-100, w.work.row(board).top + 20);
        // Runs inside the dialog's modal loop, so both the refused and the accepted attempts
        // happen before the button click returns.
        testing::onNextModal([&w](QWidget* dialog) {
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString("kidori_zairyo_Form"));
            dialog->findChild<QDoubleSpinBox*>("widthBox")->setValue(0);
            dialog->findChild<QPushButton*>("acceptButton")->click();
            QVERIFY(dialog->isVisible());
            dialog->findChild<QDoubleSpinBox*>("widthBox")->setValue(600);
            dialog->findChild<QPushButton*>("acceptButton")->click();
        });
        w.child<QPushButton>("changeStockButton")->click();
        QCOMPARE(w.work.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.work.dialogs.messages[0].text.find("0より大きい") != std::string::npos);
        const StockRecord& after = w.layout().stocks[static_cast<std::size_t>(board)];
        QCOMPARE(after.width, 600.0f);
        QCOMPARE(after.length, before.length);
        QVERIFY(w.session().canUndo());
    }
};

const testing::RegisterGuiTest<CutLayoutWindowTest> registered;

} // namespace
} // namespace hozokko

#include "cut_layout_window_test.moc"
