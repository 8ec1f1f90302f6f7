// Placing, moving, relabelling, resizing and deleting dimension lines with
// the mouse: the state machine behind the views of the dimension drawing
// window. The window turns its mouse and box events into these calls,
// redraws when a result asks for it and paints the overlays it is given.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drawings/dimension_geometry.h"
#include "drawings/view_drawing.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/dimension_line.h"
#include "work/part_record.h"

namespace hozokko {

// `placeState`: what the next click does.
enum PlaceState : int {
    placeIdle = 0,
    placeFirstPicked = 1,  // the measured segment follows the mouse
    placeSecondPicked = 2, // passing: the line is made and the state moves on to 3
    placeLineFollows = 3,  // the dimension line follows the mouse
    placeTextFollows = 4,  // the value follows the mouse
    placeMoving = 30,      // an existing line follows the mouse
};

// What one view shows over its drawing while a dimension is placed.
struct PlacingOverlays {
    // The measured segment (dotted dark green): from the first point to the
    // mouse, then the reference the dimension line keeps parallel to.
    bool measuredShown = false;
    ViewSegment measured;
    // The extension lines and the dimension line as they would be (blue).
    bool previewShown = false;
    DimensionPreview preview;
    // Where the value will go, as large as " ####.0".
    bool labelBoxShown = false;
    ViewWindow labelBox;
    // The first and the second picked handle (red squares).
    std::array<std::optional<ViewPoint>, 2> pickMarkers;

    bool operator==(const PlacingOverlays&) const = default;
};

// What the window does after an event.
struct EditorResult {
    bool redraw = false;
    // The value box and the text-size box show these texts (their own
    // change handling has been done).
    std::optional<std::string> valueBox;
    std::optional<std::string> textSizeBox;
    // The keyboard focus goes to the text-size box.
    bool focusTextSize = false;
    // The press went to the view itself (not a handle or a label): its
    // release may pan the view.
    bool viewPressed = false;
};

// The value box's default text size.
inline constexpr const char* defaultValueSize = "12";

class DimensionEditor {
public:
    // The size of " ####.0" at a font size in a view's millimetres.
    using MeasureLabel = std::function<LabelSize(int view, int16_t fontSize)>;

    DimensionEditor(WorkTables& work, DimensionTables& dimensions, ShellState& shell,
                    Dialogs& dialogs, MeasureLabel measureLabel);

    int placeState() const { return placeState_; }
    int activeView() const { return activeView_; }
    DimensionDirection direction() const { return direction_; }
    const std::string& textSizeText() const { return textSizeText_; }
    const PlacingOverlays& overlays(int view) const { return overlays_[slot(view)]; }

    // What the views draw besides the work, and where the drawing of each
    // view leaves its snap points and labels.
    ViewContents contents() const;
    DrawnView& drawnView(int view) { return drawn_[slot(view)]; }
    const DrawnView& drawnView(int view) const { return drawn_[slot(view)]; }
    // After a redraw: the measured segment is shown only while it guides the mouse.
    void viewsRedrawn();

    // A mouse press in a view: a left press on a handle picks it (idle or
    // after the first point), on a value's label selects or moves that line
    // (idle), anywhere else places; a right press cancels.
    EditorResult press(int view, const ViewPoint& at, bool rightButton);
    EditorResult handleClicked(int view, int handle);
    EditorResult labelClicked(int view, int line);
    EditorResult leftPressed(int view, const ViewPoint& at);
    EditorResult rightPressed(int view);
    EditorResult mouseMoved(int view, const ViewPoint& at);
    // A drag in the view panned it: the placing rectangle waits for the mouse.
    void hideLabelBox(int view);

    // The tools of the window, acting on the selected line.
    EditorResult deleteSelected();
    EditorResult valueTyped(std::string_view text);
    EditorResult textSizeTyped(std::string_view text);
    EditorResult directionChosen(DimensionDirection direction);

private:
    static std::size_t slot(int view) { return static_cast<std::size_t>(view - 1); }
    bool validView(int view) const { return view >= 1 && view <= drawingViewCount; }
    DimensionLine* selectedLine();
    ViewPoint handlePoint(int view, int handle) const;
    void hideOverlays(int view);
    // The value box shows the selected line's value, which stores it back
    // rounded to one decimal.
    void showValue(EditorResult& result);
    void pickFirst(int view, int handle);
    EditorResult pickSecond(int view, int handle);
    EditorResult followMouse(int view, const ViewPoint& at);

    WorkTables& work_;
    DimensionTables& dimensions_;
    ShellState& shell_;
    Dialogs& dialogs_;
    MeasureLabel measureLabel_;

    int placeState_ = placeIdle;
    int activeView_ = 0;
    int firstPoint_ = 0;
    int secondPoint_ = 0;
    DimensionDirection direction_ = DimensionDirection::automatic;
    std::string textSizeText_ = defaultValueSize;
    std::array<PlacingOverlays, drawingViewCount> overlays_;
    std::array<DrawnView, drawingViewCount> drawn_;
};

// "別の画面で寸法設定中です。選択できません。"
std::string otherViewPlacingMessage(const LanguageTable& language);
// The table is full: no further line can be made.
std::string dimensionTableFullMessage(const LanguageTable& language);

} // namespace hozokko
