// Tests of what the cut-layout window decides, driven as the window drives
// it (canvas pixels, button commands): activation, the row filter, the
// stock commands, dragging and dropping with undo and redo, panning, the
// settings and automatic placement after its question.
#include <gtest/gtest.h>

#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_session.h"
#include "layout_fixture.h"
#include "platform/recording_surface.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Three 1x4 pieces on two stocks, two panels on a board of free placement,
// on a canvas of 1000 x 600 pixels.
struct SessionFixture : LayoutFixture {
    // Two materials of different thickness (19 and 12), so the thickness filter has two entries
    // besides "全て" and a drop between them can be refused.
    int16_t lumber = addMaterial("1x4", 19, 89, 1820);
    int16_t board = addMaterial("合板12", 12, 910, 1820, 2680, "1");
    std::unique_ptr<LayoutSession> session;

    // The order matters: load, then the canvas size, then the first activate, which lays out all
    // parts. 15000 is the canvas width in twips (1000 pixels at 96 per inch).
    SessionFixture() {
        addPart(lumber, 800, 0, "A");
        addPart(lumber, 700, 0, "B");
        addPart(lumber, 600, 0, "C");
        addPart(board, 600, 400, "D");
        addPart(board, 500, 300, "E");
        // The session's title drops the ".dtz", as the first test expects "shelf".
        work().workTitle = "shelf.dtz";
        session = std::make_unique<LayoutSession>(LayoutSessionTables{
            state->work, state->materials, state->layout, state->shell, dialogs});
        session->load();
        session->setCanvasSize(1000, 600, 96);
        session->activate(15000);
    }

    SurfacePoint pixel(float x, float y) const {
        // A quarter millimetre in, so that the truncation lands on (x, y).
        return layoutToCanvas(session->view(), x + 0.25, y + 0.25);
    }
    void moveTo(float x, float y, bool left = false) {
        const SurfacePoint p = pixel(x, y);
        session->mouseMove(p.x, p.y, {left, false, false});
    }
    void press(float x, float y) {
        const SurfacePoint p = pixel(x, y);
        session->mousePress(p.x, p.y, {true, false, false});
    }
    void release(float x, float y) {
        const SurfacePoint p = pixel(x, y);
        session->mouseRelease(p.x, p.y, {true, false, false});
    }
    // Grabs the piece `key` at its middle and lets it go `dx`, `dy` away.
    void drag(const std::string& key, float dx, float dy) {
        // The middle of the piece is hovered first, and the assertion checks it is the pointed
        // part before pressing, so the press grabs it. The two half-way moves with the left button
        // held make a drag. Comparison is by address because pointedPart is an index into
        // layoutParts.
        const LayoutPart& piece = laid(key);
        const float x = piece.x + piece.length / 2;
        const float y = piece.y + piece.width / 2;
        moveTo(x, y);
        ASSERT_EQ(&layout().layoutParts[static_cast<std::size_t>(session->placement().pointedPart)],
                  &piece);
        press(x, y);
        moveTo(x + dx / 2, y + dy / 2, true);
        moveTo(x + dx, y + dy, true);
        release(x + dx, y + dy);
    }
    LayoutSnapshot snapshot() const {
        return takeSnapshot(state->layout, session->placement(), state->materials);
    }
    int entryOf(const std::vector<std::string>& entries, const std::string& text) const {
        // Returns entries.size() when the text is missing.
        return static_cast<int>(std::find(entries.begin(), entries.end(), text) - entries.begin());
    }
};

TEST(LayoutSession, TheFirstActivationLaysOutEveryPartAndFitsTheView) {
    SessionFixture f;
    EXPECT_TRUE(f.layout().layoutPresent);
    EXPECT_TRUE(f.session->windowReady());
    // Five parts in all: A, B and C on two lumber stocks, D and E on one board, so three stocks.
    EXPECT_EQ(f.layout().layoutCount, 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_GE(f.layout().layoutParts[static_cast<std::size_t>(i)].y, 0) << i;
    EXPECT_EQ(f.layout().stockCount, 3);
    // The window loads with a width of 2500, which the 1820-mm stocks do
    // not lower: Int(15000 / (2500 + 600)).
    EXPECT_EQ(f.session->view().zoom, 4);
    EXPECT_EQ(f.session->view().verticalValue, 0);
    // "全て" stands first, then the thicknesses.
    EXPECT_EQ(f.session->thicknessEntries(), (std::vector<std::string>{"全て", "19", "12"}));
    EXPECT_EQ(f.session->title(), "shelf");
    EXPECT_FALSE(f.session->canUndo());
    EXPECT_EQ(f.session->previewRefusal(), std::nullopt);
}

TEST(LayoutSession, ReactivationKeepsTheLayoutAndReturnsToWholeMillimetres) {
    SessionFixture f;
    f.session->setDecimalDisplay(true);
    // Entry 2 is "12", so only the board's row remains shown.
    f.session->chooseThickness(2);
    f.drag("E", 0, 200);
    const LayoutSnapshot before = f.snapshot();
    // A second activation at the same size keeps the stored layout. It resets the filter and the
    // decimal display.
    f.session->activate(15000);
    EXPECT_FALSE(f.session->showsTenths());
    EXPECT_EQ(f.session->thicknessEntry(), 0) << "all rows again";
    EXPECT_EQ(f.snapshot().parts, before.parts) << "the stored layout, not a fresh one";
}

TEST(LayoutSession, TheThicknessFilterHidesRowsButKeepsTheirPlaces) {
    SessionFixture f;
    // The row tops before filtering. Hiding rows must not move any row.
    const std::vector<StockRow> rows(f.layout().stockRows.begin(),
                                     f.layout().stockRows.begin() + 3);
    const int16_t boardStock = f.laid("D").stock;
    f.session->chooseThickness(f.entryOf(f.session->thicknessEntries(), "12"));
    EXPECT_FALSE(f.session->stockShown(0));
    EXPECT_TRUE(f.session->stockShown(boardStock));
    EXPECT_EQ(std::vector<StockRow>(f.layout().stockRows.begin(), f.layout().stockRows.begin() + 3),
              rows);
    EXPECT_EQ(f.session->view().verticalValue,
              verticalValueShowing(f.session->view(), f.row(boardStock).top))
        << "the first 12-mm row comes to the top";
    EXPECT_GT(f.session->view().verticalValue, 0);

    // Pieces of hidden rows cannot be pointed at.
    f.moveTo(f.laid("A").x + 100, f.laid("A").y + 40);
    // Part indices start at 1, so 0 means no piece is pointed at.
    EXPECT_EQ(f.session->placement().pointedPart, 0);
}

TEST(LayoutSession, AStockInsertedAfterTheLastRowIsShown) {
    SessionFixture f;
    const int16_t last = static_cast<int16_t>(f.layout().stockCount - 1);
    // Pointing inside the last row makes it the current stock that the insert acts on.
    f.moveTo(100, f.row(last).top + 20);
    ASSERT_EQ(f.session->currentStock(), last);
    ASSERT_TRUE(f.session->insertStockCommand());
    EXPECT_EQ(f.layout().stockCount, last + 2);
    EXPECT_EQ(f.stock(last + 1).material, f.stock(last).material);
    EXPECT_EQ(f.stock(last + 1).width, f.stock(last).width);
    EXPECT_EQ(f.stock(last + 1).length, f.stock(last).length);
    // The copy takes its material, width and length from the pointed stock and gets a row of its
    // own below it. It is an undoable edit and marks the work modified.
    EXPECT_GT(f.row(last + 1).top, f.row(last).bottom) << "its row takes its place";
    EXPECT_TRUE(f.session->canUndo());
    EXPECT_TRUE(f.work().workModified);

    f.moveTo(100, f.row(last + 1).top + 20);
    EXPECT_EQ(f.session->currentStock(), last + 1) << "the new row can be pointed at";
    EXPECT_EQ(f.session->deleteStockCommand(), DeleteStockResult::deleted);
    EXPECT_EQ(f.layout().stockCount, last + 1);
}

TEST(LayoutSession, TheRowButtonsActOnTheRowTheyStandBeside) {
    SessionFixture f;
    const int16_t board = f.laid("D").stock;
    // x −100 lies left of the stocks, where the row buttons show beside the pointed row.
    f.moveTo(-100, f.row(board).top + 20);
    ASSERT_TRUE(f.session->rowButtonsShown());
    // A command that leaves another current stock (left-packing sets it to
    // the selected piece's), then "追加" beside the board's row.
    f.session->packLeftCommand();
    ASSERT_NE(f.session->currentStock(), board);
    ASSERT_TRUE(f.session->insertStockCommand());
    EXPECT_EQ(f.stock(board + 1).material, f.board);
    EXPECT_EQ(f.laid("D").stock, board) << "the board's parts stay on their stock";
}

TEST(LayoutSession, APieceDroppedOnAThinnerRowGoesBack) {
    SessionFixture f;
    const LayoutPart a = f.laid("A");
    // A's middle lands 100 mm below the top of the board's row. A is 19-mm lumber dropped on a
    // 12-mm board, which is refused with the message; A keeps its stock, x and y.
    const float down = f.row(f.laid("D").stock).top + 100 - (a.y + a.width / 2);
    f.drag("A", 0, down);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, "材料の厚みが違うため、ここには配置できません。");
    EXPECT_EQ(f.laid("A").stock, a.stock);
    EXPECT_EQ(f.laid("A").x, a.x);
    EXPECT_EQ(f.laid("A").y, a.y);
    EXPECT_FALSE(f.session->overlay().ghost) << "the ghost is gone";
}

TEST(LayoutSession, ADragShowsTheGhostAndSnapsToANeighbour) {
    SessionFixture f;
    f.session->setZoom(15);
    ASSERT_TRUE(f.session->setKerf(3)); // tolerance CInt(20 / 15 * 3) = 4 mm
    const LayoutPart d = f.laid("D");
    const LayoutPart e = f.laid("E");
    ASSERT_EQ(d.stock, e.stock);
    // E's left end 2 mm beyond the corner a kerf after D's right end, below D.
    const float targetX = d.x + d.length + 3 + 2;
    const float targetY = d.y + d.width + 3 + 30;
    const float dx = targetX - e.x;
    const float dy = targetY - e.y;
    const float x = e.x + e.length / 2;
    const float y = e.y + e.width / 2;
    f.moveTo(x, y);
    f.press(x, y);
    f.moveTo(x + dx, y + dy, true);
    const LayoutOverlay overlay = f.session->overlay();
    ASSERT_TRUE(overlay.ghost);
    EXPECT_FLOAT_EQ(overlay.ghost->left, d.x + d.length + 3);
    EXPECT_FLOAT_EQ(overlay.ghost->width, e.length + 1);
    EXPECT_TRUE(overlay.verticalGuide.shown);
    f.release(x + dx, y + dy);
    EXPECT_FLOAT_EQ(f.laid("E").x, d.x + d.length + 3) << "free placement: it stays snapped";
    EXPECT_TRUE(f.work().workModified);
}

TEST(LayoutSession, UndoPutsADraggedPieceBackAndRedoMovesItAgain) {
    SessionFixture f;
    const LayoutPart e = f.laid("E");
    const LayoutSnapshot start = f.snapshot();
    f.drag("E", 0, 200);
    const LayoutSnapshot moved = f.snapshot();
    ASSERT_NE(f.laid("E").y, e.y);
    ASSERT_TRUE(f.session->canUndo());
    EXPECT_TRUE(f.session->undo());
    EXPECT_EQ(f.snapshot(), start);
    EXPECT_TRUE(f.session->canRedo());
    EXPECT_TRUE(f.session->redo());
    EXPECT_EQ(f.snapshot(), moved);
    // After one undo and one redo the redo history is empty.
    EXPECT_FALSE(f.session->redo());
}

TEST(LayoutSession, DraggingTheBackgroundPansTheView) {
    SessionFixture f;
    // Sixty millimetres above the first row and left of the stocks there is no piece, so the press
    // pans.
    const float y = f.row(0).top - 60;
    f.moveTo(-150, y);
    ASSERT_EQ(f.session->placement().pointedPart, 0);
    EXPECT_EQ(f.session->pointer(), PointerShape::background);
    const int32_t value = f.session->view().verticalValue;
    f.press(-150, y);
    const SurfacePoint up = f.pixel(-150, y - 100);
    f.session->mouseMove(up.x, up.y, {true, false, false});
    // Moving the pointer 100 mm up scrolls 10 steps of 10 mm.
    EXPECT_EQ(f.session->view().verticalValue, value + 10) << "the view follows the drag";
    f.session->mouseRelease(up.x, up.y, {true, false, false});
    EXPECT_EQ(f.session->view().verticalValue, value + 10);
    EXPECT_FALSE(f.session->canUndo()) << "panning is no edit";
}

TEST(LayoutSession, AutomaticPlacementAsksFirst) {
    SessionFixture f;
    f.drag("E", 0, 200);
    const LayoutSnapshot moved = f.snapshot();
    // Answers are consumed in order: cancel leaves the layout as dragged and returns false. The
    // answer ok replaces the layout in one step of undo.
    f.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
    EXPECT_FALSE(f.session->autoPlaceCommand(15000));
    EXPECT_EQ(f.dialogs.messages.back().text,
              "この処理を行うと、配置が初期状態に戻ります。続けてよろしいですか?");
    EXPECT_EQ(f.dialogs.messages.back().buttons, MessageButtons::okCancel);
    EXPECT_EQ(f.snapshot(), moved);

    f.dialogs.messageAnswers.push_back(DialogAnswer::ok);
    EXPECT_TRUE(f.session->autoPlaceCommand(15000));
    EXPECT_NE(f.snapshot(), moved);
    EXPECT_TRUE(f.session->undo());
    EXPECT_EQ(f.snapshot(), moved);
}

TEST(LayoutSession, OptimizingAsksFirstAndIsOneStepOfUndo) {
    SessionFixture f;
    f.drag("E", 0, 200);
    const LayoutSnapshot moved = f.snapshot();
    f.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
    EXPECT_FALSE(f.session->optimizeCommand(15000));
    EXPECT_EQ(f.dialogs.messages.back().buttons, MessageButtons::okCancel);
    EXPECT_EQ(f.snapshot(), moved);

    // A cancelled run hands over no plan: the layout stays, no step.
    std::unique_ptr<OptimizeJob> job = f.session->beginOptimize();
    ASSERT_TRUE(job);
    EXPECT_FALSE(f.session->finishOptimize(std::move(job), std::nullopt, 15000));
    EXPECT_EQ(f.snapshot(), moved);
    f.session->undo();
    EXPECT_NE(f.snapshot(), moved) << "the undo took back the drag, not a cancelled run";
    f.session->redo();

    const std::size_t asked = f.dialogs.messages.size();
    const auto summary = f.session->optimizeCommand(15000);
    ASSERT_TRUE(summary);
    // The pieces are laid out afresh, not packed to the left afterwards.
    EXPECT_EQ(summary->lumberAfter, 2);
    EXPECT_EQ(summary->sheetsAfter, 1);
    // A run that goes ahead adds two messages: the question and the summary of boards and lumber
    // before and after.
    ASSERT_EQ(f.dialogs.messages.size(), asked + 2);
    EXPECT_EQ(f.dialogs.messages.back().text,
              "板: 1枚 → 1枚（変わらず）\n木材: 2本 → 2本（変わらず）");
    EXPECT_NE(f.snapshot(), moved);
    EXPECT_TRUE(f.session->undo());
    EXPECT_EQ(f.snapshot(), moved);
}

TEST(LayoutSession, TheCutsOfTheBoardsAreNumberedOnRequest) {
    SessionFixture f;
    const std::size_t cuts = cutSequence(f.layout(), f.materials(), f.session->kerf()).size();
    ASSERT_GT(cuts, 0u);
    // Counts texts drawn in red on a fresh surface. With cuts shown there is one per cut of
    // cutSequence at the session's kerf.
    const auto redTexts = [&f] {
        RecordingSurface surface(DeviceSize::fromPixels(1000, 600, 96));
        f.session->drawPicture(surface);
        std::size_t count = 0;
        for (const DrawCall& call : surface.callsOfKind(DrawCall::Kind::text))
            count += call.textColour == redColour ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redTexts(), 0u);
    const uint64_t version = f.session->pictureVersion();
    f.session->setCutsShown(true);
    EXPECT_NE(f.session->pictureVersion(), version) << "the picture is drawn again";
    EXPECT_EQ(redTexts(), cuts);
    f.session->setCutsShown(false);
    EXPECT_EQ(redTexts(), 0u);
}

TEST(LayoutSession, AResizedWorkStartsANewHistory) {
    SessionFixture f;
    f.drag("E", 0, 200);
    ASSERT_TRUE(f.session->canUndo());
    f.session->activate(15000);
    EXPECT_TRUE(f.session->canUndo()) << "the same work at the same size";
    // Changing a work size makes the next activation drop the undo history.
    f.work().workSize[1] += 50;
    f.session->activate(15000);
    EXPECT_FALSE(f.session->canUndo());
}

TEST(LayoutSession, SettingsStayWithinTheirRanges) {
    SessionFixture f;
    const float boardTop = f.row(f.laid("D").stock).top;
    // Out-of-range values are refused and leave the defaults: row spacing 100 and kerf 1.
    EXPECT_FALSE(f.session->setRowSpacing(201));
    EXPECT_FALSE(f.session->setKerf(6));
    EXPECT_EQ(f.session->rowSpacing(), 100);
    EXPECT_EQ(f.session->kerf(), 1);
    EXPECT_TRUE(f.session->setRowSpacing(150));
    // A wider spacing moves the board's row down, and its parts keep sitting on the row top.
    EXPECT_GT(f.row(f.laid("D").stock).top, boardTop);
    EXPECT_FLOAT_EQ(f.laid("D").y, f.row(f.laid("D").stock).top) << "parts move with their rows";
}

TEST(LayoutSession, WheelZoomStaysWithinItsRange) {
    SessionFixture f;
    // Each notch of −120 zooms in by one. Forty notches from the fitted zoom of 4 pass 25, and
    // forty the other way pass 2, so both ends are held.
    for (int turn = 0; turn < 40; ++turn)
        f.session->wheel(-120, 500, 300);
    EXPECT_EQ(f.session->view().zoom, LayoutView::maximumZoom);
    for (int turn = 0; turn < 40; ++turn)
        f.session->wheel(120, 500, 300);
    EXPECT_EQ(f.session->view().zoom, LayoutView::minimumZoom);
}

TEST(LayoutSession, NothingToPreviewWithoutParts) {
    LayoutFixture f;
    LayoutSession session(
        {f.state->work, f.state->materials, f.state->layout, f.state->shell, f.dialogs});
    session.load();
    session.activate(15000);
    // With no parts, the preview is refused with "データがありません。".
    EXPECT_EQ(session.previewRefusal(), std::optional<std::string>("データがありません。"));
}

} // namespace
} // namespace hozokko
