// Placing dimension lines with the mouse: every transition of the placing
// state, the values by direction, moving, cancelling, deleting, the value
// and text-size boxes, the refusal in another view and the full table.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawings/drawing_fixture.h"

namespace hozokko {
namespace {

using testing::DrawingFixture;

// Handles 1 and 2 of the front view at (100, 200) and (400, 260); handle 1
// of the top view at (50, 50).
struct EditorFixture : DrawingFixture {
    // Handles are numbered from 1 in the order their points are added. handleHalf is the half size
    // used to match a press to a handle, which is why (101, 199) still finds handle 1.
    EditorFixture() {
        editor.drawnView(frontView).snapPoints.add({100, 200});
        editor.drawnView(frontView).snapPoints.add({400, 260});
        editor.drawnView(frontView).handleHalf = 3.5;
        editor.drawnView(topView).snapPoints.add({50, 50});
        editor.drawnView(topView).handleHalf = 3.5;
    }

    // Two handle clicks in the front view: a new line follows the mouse.
    void makeLine(DimensionDirection direction = DimensionDirection::automatic) {
        // The direction is chosen before the clicks because it fixes the value and the line when
        // the second handle makes the line.
        editor.directionChosen(direction);
        editor.handleClicked(frontView, 1);
        editor.handleClicked(frontView, 2);
    }

    // A whole line: made, placed 50 above the points, its text put down.
    void placeLine() {
        // The first press fixes the line at y 210. The second press puts the text at (240, 190)
        // and leaves the editor idle.
        makeLine(DimensionDirection::horizontal);
        editor.mouseMoved(frontView, {250, 210});
        editor.leftPressed(frontView, {250, 210});
        editor.leftPressed(frontView, {240, 190});
    }

    // Draws the front view as the window does, so the labels exist.
    void redrawFront() { redraw(frontView); }
};

// Each case builds a fresh fixture, brings the editor to a state with before, sends one event and
// checks the state the editor ends in.
TEST(DimensionEditor, EveryTransitionOfThePlacingState) {
    struct Case {
        const char* name;
        std::function<void(EditorFixture&)> before;
        std::function<void(EditorFixture&)> event;
        int after;
    };
    const auto none = [](EditorFixture&) {};
    const auto firstPicked = [](EditorFixture& f) { f.editor.handleClicked(frontView, 1); };
    const auto lineFollows = [](EditorFixture& f) { f.makeLine(); };
    const auto textFollows = [](EditorFixture& f) {
        f.makeLine();
        f.editor.leftPressed(frontView, {200, 150});
    };
    // The placed line stays selected: a click on its label moves it.
    const auto moving = [](EditorFixture& f) {
        f.placeLine();
        f.redrawFront();
        f.editor.labelClicked(frontView, 1);
    };
    // (10, 10) is far from every front-view handle, so this press lands on the view itself.
    const auto pressView = [](EditorFixture& f) { f.editor.leftPressed(frontView, {10, 10}); };
    const auto pressRight = [](EditorFixture& f) { f.editor.rightPressed(frontView); };
    const auto pressDelete = [](EditorFixture& f) { f.editor.deleteSelected(); };
    // A handle of another view while the first point is picked is refused, and the state stays. A
    // further handle while the line follows leaves it following.
    const std::vector<Case> cases{
        {"idle, handle", none, [](EditorFixture& f) { f.editor.handleClicked(frontView, 1); },
         placeFirstPicked},
        {"first, handle of the same view", firstPicked,
         [](EditorFixture& f) { f.editor.handleClicked(frontView, 2); }, placeLineFollows},
        {"first, handle of another view", firstPicked,
         [](EditorFixture& f) { f.editor.handleClicked(topView, 1); }, placeFirstPicked},
        {"line follows, handle", lineFollows,
         [](EditorFixture& f) { f.editor.handleClicked(frontView, 1); }, placeLineFollows},
        {"line follows, left press", lineFollows, pressView, placeTextFollows},
        {"moving, left press", moving, pressView, placeTextFollows},
        {"text follows, left press", textFollows, pressView, placeIdle},
        {"idle, left press", none, pressView, placeIdle},
        {"first, right press", firstPicked, pressRight, placeIdle},
        {"line follows, right press", lineFollows, pressRight, placeIdle},
        {"text follows, right press", textFollows, pressRight, placeIdle},
        {"moving, right press", moving, pressRight, placeIdle},
        {"first, delete", firstPicked, pressDelete, placeIdle},
        {"line follows, delete", lineFollows, pressDelete, placeIdle},
        {"moving, delete", moving, pressDelete, placeIdle},
        {"idle, label of the selected line",
         [](EditorFixture& f) {
             f.placeLine();
             f.redrawFront();
         },
         [](EditorFixture& f) { f.editor.labelClicked(frontView, 1); }, placeMoving},
        {"idle, label of another line",
         [](EditorFixture& f) {
             f.placeLine();
             // currentDimension 0 selects no line, so a click on this line's label does not start
             // a move.
             f.dimensions.currentDimension = 0;
             f.redrawFront();
         },
         [](EditorFixture& f) { f.editor.labelClicked(frontView, 1); }, placeIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one case's lines and state out of the next.
        EditorFixture f;
        c.before(f);
        c.event(f);
        EXPECT_EQ(f.editor.placeState(), c.after);
    }
}

// With handles at (100, 200) and (400, 260), automatic measures the straight distance, sqrt(300² +
// 60²) ≈ 305.95. Horizontal measures the X span of 300 and vertical the Y span of 60. The line
// runs through the second point's Y, or its X. Each new line is numbered 1, is selected, marks the
// work changed and has font size 12.
TEST(DimensionEditor, TwoHandlesMakeALineMeasuredAsTheDirectionSays) {
    struct Case {
        DimensionDirection direction;
        float value;
        ViewSegment line;
    };
    const std::vector<Case> cases{
        {DimensionDirection::automatic, 305.95f, {{100, 200}, {400, 260}}},
        {DimensionDirection::horizontal, 300, {{100, 260}, {400, 260}}},
        {DimensionDirection::vertical, 60, {{400, 200}, {400, 260}}},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.makeLine(c.direction);
        EXPECT_EQ(f.editor.placeState(), placeLineFollows);
        ASSERT_EQ(f.dimensions.dimensionCount, 1);
        EXPECT_EQ(f.dimensions.currentDimension, 1);
        EXPECT_TRUE(f.work.workModified);
        const DimensionLine& line = f.line(1);
        EXPECT_EQ(line.view, frontView);
        EXPECT_EQ(line.kind, "R");
        EXPECT_FLOAT_EQ(line.value, c.value);
        EXPECT_EQ((ViewSegment{{line.lineX1, line.lineY1}, {line.lineX2, line.lineY2}}), c.line);
        EXPECT_EQ((ViewPoint{line.pointX1, line.pointY1}), (ViewPoint{100, 200}));
        EXPECT_EQ((ViewPoint{line.pointX2, line.pointY2}), (ViewPoint{400, 260}));
        EXPECT_EQ(line.fontSize, 12);
        // The text above the middle of the line, one text height up.
        EXPECT_FLOAT_EQ(line.labelX, (c.line.a.x + c.line.b.x) / 2);
        EXPECT_FLOAT_EQ(line.labelY, c.line.a.y - 16);
        const PlacingOverlays& overlays = f.editor.overlays(frontView);
        EXPECT_TRUE(overlays.previewShown);
        EXPECT_EQ(overlays.pickMarkers[0], (ViewPoint{100, 200}));
        EXPECT_EQ(overlays.pickMarkers[1], (ViewPoint{400, 260}));
        EXPECT_DOUBLE_EQ(overlays.labelBox.width, 56);
    }
}

TEST(DimensionEditor, TwoPressesPlaceTheLineThenItsText) {
    EditorFixture f;
    f.makeLine(DimensionDirection::horizontal);
    // The line follows the mouse parallel to the measured segment.
    f.editor.mouseMoved(frontView, {250, 210});
    const PlacingOverlays& overlays = f.editor.overlays(frontView);
    EXPECT_EQ(overlays.preview.dimension, (ViewSegment{{100, 210}, {400, 210}}));
    EXPECT_TRUE(overlays.labelBoxShown);
    EXPECT_DOUBLE_EQ(overlays.labelBox.left, 250);

    f.work.workModified = false;
    // The press shows the value in the box with one decimal, and hides the current value while the
    // text still follows.
    const EditorResult placed = f.editor.leftPressed(frontView, {250, 210});
    EXPECT_TRUE(placed.redraw);
    EXPECT_EQ(placed.valueBox, "300.0");
    EXPECT_EQ(f.editor.placeState(), placeTextFollows);
    EXPECT_TRUE(f.work.workModified);
    const DimensionLine& line = f.line(1);
    EXPECT_EQ((ViewSegment{{line.lineX1, line.lineY1}, {line.lineX2, line.lineY2}}),
              (ViewSegment{{100, 210}, {400, 210}}));
    // The extension lines still start at the measured points.
    EXPECT_EQ((ViewPoint{line.pointX1, line.pointY1}), (ViewPoint{100, 200}));
    EXPECT_FALSE(overlays.previewShown);
    EXPECT_FALSE(overlays.pickMarkers[0].has_value());
    EXPECT_TRUE(f.editor.contents().hideCurrentValue);

    // The second press drops the label where the mouse is and ends the placing, which shows the
    // value again.
    f.editor.mouseMoved(frontView, {240, 190});
    EXPECT_DOUBLE_EQ(overlays.labelBox.top, 190);
    f.editor.leftPressed(frontView, {240, 190});
    EXPECT_EQ(f.editor.placeState(), placeIdle);
    EXPECT_FLOAT_EQ(line.labelX, 240);
    EXPECT_FLOAT_EQ(line.labelY, 190);
    EXPECT_FALSE(overlays.labelBoxShown);
    EXPECT_FALSE(f.editor.contents().hideCurrentValue);
}

// The automatic value 305.95 is stored as 306 once placed, the one-decimal form shown in the box.
TEST(DimensionEditor, ThePlacedValueIsStoredAsTheValueBoxShowsIt) {
    EditorFixture f;
    f.makeLine();
    EXPECT_FLOAT_EQ(f.line(1).value, 305.95f);
    const EditorResult placed = f.editor.leftPressed(frontView, {200, 150});
    EXPECT_EQ(placed.valueBox, "306.0");
    EXPECT_FLOAT_EQ(f.line(1).value, 306);
}

// The cancelled line stays where it was made, at the second point's Y of 260, not where the mouse
// went. Every overlay goes back to its default.
TEST(DimensionEditor, ARightPressCancelsAndKeepsAMadeLineAlongItsPoints) {
    EditorFixture f;
    f.makeLine(DimensionDirection::horizontal);
    f.editor.mouseMoved(frontView, {250, 100});
    const EditorResult result = f.editor.rightPressed(frontView);
    EXPECT_TRUE(result.redraw);
    EXPECT_EQ(f.editor.placeState(), placeIdle);
    EXPECT_EQ(f.editor.overlays(frontView), PlacingOverlays{});
    EXPECT_EQ(f.dimensions.dimensionCount, 1);
    EXPECT_FLOAT_EQ(f.line(1).lineY1, 260);
    EXPECT_FLOAT_EQ(f.line(1).value, 300);

    // Cancelled after the first point: no line at all.
    EditorFixture g;
    g.editor.handleClicked(frontView, 1);
    g.editor.rightPressed(frontView);
    EXPECT_EQ(g.dimensions.dimensionCount, 0);
}

// While the front view is placing, a handle in the top view brings one message and changes
// nothing.
TEST(DimensionEditor, AHandleOfAnotherViewIsRefusedWhilePlacing) {
    EditorFixture f;
    f.editor.handleClicked(frontView, 1);
    const PlacingOverlays before = f.editor.overlays(frontView);
    f.editor.handleClicked(topView, 1);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, "別の画面で寸法設定中です。選択できません。");
    EXPECT_EQ(f.editor.activeView(), frontView);
    EXPECT_EQ(f.editor.overlays(frontView), before);
    EXPECT_EQ(f.dimensions.dimensionCount, 0);

    // A press in another view leaves the placing alone too.
    f.editor.handleClicked(frontView, 2);
    // A press in another view is ignored and does not place the line.
    f.editor.leftPressed(topView, {10, 10});
    EXPECT_EQ(f.editor.placeState(), placeLineFollows);
    EXPECT_EQ(f.editor.activeView(), frontView);

    // Idle, any view may start.
    f.editor.rightPressed(frontView);
    // After the cancel the editor is idle, so the top view takes over with no new message.
    f.editor.handleClicked(topView, 1);
    EXPECT_EQ(f.editor.activeView(), topView);
    EXPECT_EQ(f.dialogs.messages.size(), 1u);
}

// Delete clears the value to 0 but keeps the line. A typed number brings it back, rounded to one
// decimal, and text that isn't a number sets 0.
TEST(DimensionEditor, DeleteThenTypingANumberBringsTheLineBackAndTextDeletesIt) {
    EditorFixture f;
    f.placeLine();
    EXPECT_TRUE(f.editor.deleteSelected().redraw);
    EXPECT_EQ(f.line(1).value, 0);
    EXPECT_TRUE(f.editor.valueTyped("250").redraw);
    EXPECT_FLOAT_EQ(f.line(1).value, 250);
    f.editor.valueTyped("12.34");
    EXPECT_FLOAT_EQ(f.line(1).value, 12.3f);
    f.editor.valueTyped("abc");
    EXPECT_EQ(f.line(1).value, 0);

    // Neither the box nor Delete marks the work changed.
    f.work.workModified = false;
    f.editor.valueTyped("80");
    f.editor.textSizeTyped("16");
    f.editor.deleteSelected();
    EXPECT_FALSE(f.work.workModified);
}

// The line is set up directly, so no view is active yet; Delete leaves the line alone and asks for
// no redraw.
TEST(DimensionEditor, DeleteBeforeAnyViewWasUsedDoesNothing) {
    EditorFixture f;
    f.dimensions.dimensionCount = 1;
    f.dimensions.dimensionLines[1].value = 40;
    f.dimensions.currentDimension = 1;
    EXPECT_FALSE(f.editor.deleteSelected().redraw);
    EXPECT_FLOAT_EQ(f.line(1).value, 40);
}

// A size typed too large is refused and the old one kept. Text that isn't a number gives 0, and
// full-width digits count like ASCII ones.
TEST(DimensionEditor, TheTextSizeBoxSetsTheSelectedLinesSize) {
    EditorFixture f;
    f.placeLine();
    f.editor.textSizeTyped("18");
    EXPECT_EQ(f.line(1).fontSize, 18);
    f.editor.textSizeTyped("99999");
    EXPECT_EQ(f.line(1).fontSize, 18);
    f.editor.textSizeTyped("x");
    EXPECT_EQ(f.line(1).fontSize, 0);
    f.editor.textSizeTyped("１４");
    EXPECT_EQ(f.line(1).fontSize, 14);
    // The next line takes the box's size, typed in full width or not.
    f.editor.textSizeTyped("８");
    // The box's last size, 8, goes to the next line made.
    f.makeLine();
    EXPECT_EQ(f.line(2).fontSize, 8);
}

// currentDimension 0 deselects the line first. The press 5 past the label's corner hits the label:
// it selects the line, counts as no view press and rounds the stored 12.34 to 12.3.
TEST(DimensionEditor, SelectingALineShowsItAndRoundsItsValue) {
    EditorFixture f;
    f.placeLine();
    f.dimensions.dimensionLines[1].value = 12.34f;
    f.dimensions.dimensionLines[1].fontSize = 14;
    f.dimensions.currentDimension = 0;
    f.redrawFront();
    const DimensionLine& line = f.line(1);
    // A press on the label selects the line.
    const EditorResult result =
        f.editor.press(frontView, {line.labelX + 5, line.labelY + 5}, false);
    EXPECT_TRUE(result.redraw);
    EXPECT_FALSE(result.viewPressed);
    EXPECT_EQ(f.dimensions.currentDimension, 1);
    EXPECT_EQ(result.valueBox, "12.3");
    EXPECT_EQ(result.textSizeBox, "14");
    EXPECT_FLOAT_EQ(line.value, 12.3f);
    EXPECT_EQ(f.editor.placeState(), placeIdle);
}

// Moving keeps the line's X span and takes the mouse's Y, and the measured points stay. After the
// press the text follows the mouse.
TEST(DimensionEditor, ASelectedLineMovesParallelToItself) {
    EditorFixture f;
    f.placeLine();
    f.redrawFront();
    f.editor.labelClicked(frontView, 1);
    ASSERT_EQ(f.editor.placeState(), placeMoving);
    EXPECT_TRUE(f.editor.overlays(frontView).labelBoxShown);
    f.editor.mouseMoved(frontView, {150, 120});
    f.editor.leftPressed(frontView, {150, 120});
    const DimensionLine& line = f.line(1);
    EXPECT_EQ((ViewSegment{{line.lineX1, line.lineY1}, {line.lineX2, line.lineY2}}),
              (ViewSegment{{100, 120}, {400, 120}}));
    EXPECT_EQ((ViewPoint{line.pointX2, line.pointY2}), (ViewPoint{400, 260}));
    EXPECT_EQ(f.editor.placeState(), placeTextFollows);
}

// (101, 199) and (398, 262) lie within 3.5 of the handles, so each press counts as a handle click,
// not a view press. Once the line follows, a press on a handle is a view press that places the
// line.
TEST(DimensionEditor, PressesFindHandlesThenLabelsThenTheView) {
    EditorFixture f;
    EXPECT_FALSE(f.editor.press(frontView, {101, 199}, false).viewPressed);
    EXPECT_EQ(f.editor.placeState(), placeFirstPicked);
    // The second handle is found by the press too.
    f.editor.press(frontView, {398, 262}, false);
    EXPECT_EQ(f.editor.placeState(), placeLineFollows);
    // While the line follows, a press on a handle places it.
    EXPECT_TRUE(f.editor.press(frontView, {100, 200}, false).viewPressed);
    EXPECT_EQ(f.editor.placeState(), placeTextFollows);
    EXPECT_TRUE(f.editor.press(frontView, {100, 200}, true).redraw);
    EXPECT_EQ(f.editor.placeState(), placeIdle);
}

// After the first point the measured segment ends at the mouse, and it snaps to a handle's point
// when the mouse is within that handle. mouseOverArea reads 12 while the front view is placing.
TEST(DimensionEditor, TheMeasuredSegmentFollowsTheMouseAndSnapsToHandles) {
    EditorFixture f;
    f.editor.handleClicked(frontView, 1);
    f.editor.mouseMoved(frontView, {300, 300});
    EXPECT_EQ(f.editor.overlays(frontView).measured.b, (ViewPoint{300, 300}));
    EXPECT_EQ(f.shell.mouseOverArea, 12);
    f.editor.mouseMoved(frontView, {402, 258});
    EXPECT_EQ(f.editor.overlays(frontView).measured.b, (ViewPoint{400, 260}));
    // Moving over another view changes nothing.
    f.editor.mouseMoved(topView, {0, 0});
    EXPECT_EQ(f.shell.mouseOverArea, 12);
    EXPECT_EQ(f.editor.overlays(frontView).measured.b, (ViewPoint{400, 260}));
}

// A redraw while placing keeps the measured segment and the line's reference, so the press still
// sets Y 210. The redraw after the press no longer shows the segment.
TEST(DimensionEditor, ARedrawWhileTheLineFollowsKeepsItsReference) {
    EditorFixture f;
    f.makeLine(DimensionDirection::horizontal);
    f.redrawAll(); // a zoom or a pan while placing
    EXPECT_TRUE(f.editor.overlays(frontView).measuredShown);
    f.editor.leftPressed(frontView, {250, 210});
    EXPECT_FLOAT_EQ(f.line(1).lineY1, 210);
    EXPECT_FLOAT_EQ(f.line(1).lineX2, 400);
    f.redrawAll();
    EXPECT_FALSE(f.editor.overlays(frontView).measuredShown);
}

// Starting one short of capacity, the first line fills the table. The next two handles are refused
// with the table-full message, the editor goes idle, and the line store keeps capacity + 1
// entries.
TEST(DimensionEditor, TheThousandAndFirstLineIsRefused) {
    EditorFixture f;
    f.dimensions.dimensionCount = DimensionTables::capacity - 1;
    f.makeLine();
    EXPECT_EQ(f.dimensions.dimensionCount, DimensionTables::capacity);
    f.editor.rightPressed(frontView);
    f.editor.handleClicked(frontView, 1);
    f.editor.handleClicked(frontView, 2);
    EXPECT_EQ(f.dimensions.dimensionCount, DimensionTables::capacity);
    EXPECT_EQ(f.dimensions.dimensionLines.size(), std::size_t{DimensionTables::capacity + 1});
    EXPECT_EQ(f.editor.placeState(), placeIdle);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, dimensionTableFullMessage(f.shell.language));
}

// With a line selected, choosing a direction turns its kind from "T" to "R", and the chosen
// direction becomes the editor's direction.
TEST(DimensionEditor, ChoosingADirectionMakesTheSelectedLineADimensionLine) {
    EditorFixture f;
    f.placeLine();
    f.dimensions.dimensionLines[1].kind = "T";
    f.editor.directionChosen(DimensionDirection::vertical);
    EXPECT_EQ(f.line(1).kind, "R");
    EXPECT_EQ(f.editor.direction(), DimensionDirection::vertical);
}

} // namespace
} // namespace hozokko
