// The placing state machine of dimension lines.
#include "drawings/dimension_editor.h"

#include <algorithm>

#include "base/rounding.h"
#include "base/text_value.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// Mouse areas of the three views for the wheel zoom: 11, 12, 13.
constexpr int16_t firstViewArea = 10;

} // namespace

std::string otherViewPlacingMessage(const LanguageTable& language) {
    return text(language, {"別の画面で寸法設定中です。選択できません。", 251});
}

std::string dimensionTableFullMessage(const LanguageTable& language) {
    return text(language, {"寸法線は1000本までです。これ以上追加できません。",
                           "A drawing holds at most 1000 dimension lines; no more can be added."});
}

// measureLabel may be empty; pickSecond and labelClicked then use a zero LabelSize.
DimensionEditor::DimensionEditor(WorkTables& work, DimensionTables& dimensions, ShellState& shell,
                                 Dialogs& dialogs, MeasureLabel measureLabel)
    : work_(work), dimensions_(dimensions), shell_(shell), dialogs_(dialogs),
      measureLabel_(std::move(measureLabel)) {}

ViewContents DimensionEditor::contents() const {
    return {dimensions_.currentDimension, placeState_ == placeTextFollows};
}

void DimensionEditor::viewsRedrawn() {
    // Only in these three states does the active view keep its measured segment after a redraw;
    // every other view, and every view in other states, hides it.
    const bool guiding = placeState_ == placeFirstPicked || placeState_ == placeLineFollows ||
                         placeState_ == placeMoving;
    for (int view = 1; view <= drawingViewCount; ++view)
        if (!guiding || view != activeView_)
            overlays_[slot(view)].measuredShown = false;
}

DimensionLine* DimensionEditor::selectedLine() {
    const int k = dimensions_.currentDimension;
    // Lines are numbered from 1. A number of 0, or one past the count or the capacity, selects
    // nothing.
    if (k < 1 || k > std::min<int>(dimensions_.dimensionCount, DimensionTables::capacity))
        return nullptr;
    return &dimensions_.dimensionLines[static_cast<std::size_t>(k)];
}

ViewPoint DimensionEditor::handlePoint(int view, int handle) const {
    const ViewSnapPoints& snaps = drawn_[slot(view)].snapPoints;
    // Handle numbers are 1-based; a number outside 1..count gives a default point.
    return handle >= 1 && handle <= snaps.count() ? snaps.point(handle) : ViewPoint{};
}

void DimensionEditor::hideOverlays(int view) {
    if (validView(view))
        overlays_[slot(view)] = {};
}

void DimensionEditor::hideLabelBox(int view) {
    if (validView(view))
        overlays_[slot(view)].labelBoxShown = false;
}

void DimensionEditor::showValue(EditorResult& result) {
    DimensionLine* line = selectedLine();
    if (!line)
        return;
    // Formatting the value for the box and reading it back stores exactly what the box shows.
    result.valueBox = valueBoxText(line->value);
    line->value = valueFromBox(*result.valueBox);
}

EditorResult DimensionEditor::press(int view, const ViewPoint& at, bool rightButton) {
    if (!validView(view))
        return {};
    if (rightButton)
        return rightPressed(view);
    const DrawnView& drawn = drawn_[slot(view)];
    // Order of precedence: a handle hit (idle or first picked) beats a label hit (idle only),
    // which beats a plain press.
    if (placeState_ == placeIdle || placeState_ == placeFirstPicked)
        if (const std::optional<int> handle = drawn.snapPoints.handleAt(at, drawn.handleHalf))
            return handleClicked(view, *handle);
    if (placeState_ == placeIdle)
        if (const int line = drawn.labelAt(at); line != 0)
            return labelClicked(view, line);
    return leftPressed(view, at);
}

EditorResult DimensionEditor::handleClicked(int view, int handle) {
    if (!validView(view))
        return {};
    // Another view is still placing, so the click only shows a message and changes no state.
    if (activeView_ != 0 && activeView_ != view && placeState_ != placeIdle) {
        dialogs_.showMessage(otherViewPlacingMessage(shell_.language));
        return {};
    }
    activeView_ = view;
    // States 3, 4 and 30 ignore handle clicks; press never routes them here, but direct callers
    // can.
    if (placeState_ >= placeLineFollows)
        return {};
    // Idle (0) becomes 1 and picks the first point; 1 becomes placeSecondPicked (2), which
    // pickSecond leaves at once for 3.
    ++placeState_;
    if (placeState_ == placeFirstPicked) {
        pickFirst(view, handle);
        return {};
    }
    return pickSecond(view, handle);
}

void DimensionEditor::pickFirst(int view, int handle) {
    firstPoint_ = handle;
    const ViewPoint point = handlePoint(view, handle);
    PlacingOverlays& overlays = overlays_[slot(view)];
    // Starts a zero-length measured segment at the point, with the preview at offset 0, so
    // followMouse only moves its second end.
    overlays = {};
    overlays.pickMarkers[0] = point;
    overlays.measured = {point, point};
    overlays.preview = previewDimensionLine(overlays.measured, 0);
    overlays.measuredShown = true;
}

EditorResult DimensionEditor::pickSecond(int view, int handle) {
    PlacingOverlays& overlays = overlays_[slot(view)];
    // Checked before the count is raised, so the new number never passes the capacity; the placing
    // is cancelled.
    if (dimensions_.dimensionCount >= DimensionTables::capacity) {
        // Every entry of the table is in use: the line is refused, not
        // written past the table.
        placeState_ = placeIdle;
        hideOverlays(view);
        dialogs_.showMessage(dimensionTableFullMessage(shell_.language));
        return {};
    }
    secondPoint_ = handle;
    const ViewPoint first = handlePoint(view, firstPoint_);
    const ViewPoint second = handlePoint(view, handle);

    // The new line takes the next number and becomes the selected one.
    const int n = ++dimensions_.dimensionCount;
    dimensions_.currentDimension = static_cast<int16_t>(n);
    work_.workModified = true;
    DimensionLine& line = dimensions_.dimensionLines[static_cast<std::size_t>(n)];
    line = {};
    line.view = static_cast<int16_t>(view);
    line.kind = dimensionLineKind;

    // Keeps the first point and aligns it to the second by direction. For example, with
    // horizontal, a.y takes b.y.
    overlays.measured = alignMeasured({overlays.measured.a, second}, direction_);
    overlays.preview = previewDimensionLine(overlays.measured, 0);
    overlays.previewShown = true;
    line.lineX1 = overlays.measured.a.x;
    line.lineY1 = overlays.measured.a.y;
    line.lineX2 = overlays.measured.b.x;
    line.lineY2 = overlays.measured.b.y;
    // The point ends keep the handles' own positions, unaligned; the line ends use the aligned
    // segment.
    line.pointX1 = first.x;
    line.pointY1 = first.y;
    line.pointX2 = second.x;
    line.pointY2 = second.y;
    // The value is measured from the raw handle points, not the aligned segment.
    line.value = measuredValue(view, first, second, direction_);
    line.fontSize = cInt(typedNumber(textSizeText_));
    const LabelSize label = measureLabel_ ? measureLabel_(view, line.fontSize) : LabelSize{};
    // Centres the label over the line's midpoint and one label height above its first end. For
    // example, ends at x 10 and 50, lineY1 20 and height 4 give (30, 16).
    line.labelX = (line.lineX1 + line.lineX2) / 2;
    line.labelY = static_cast<float>(line.lineY1 - label.height);
    overlays.labelBox = {line.labelX, line.labelY, label.width, label.height};

    placeState_ = placeLineFollows;
    overlays.pickMarkers[1] = second;
    return {};
}

EditorResult DimensionEditor::labelClicked(int view, int line) {
    // While a line is placed the labels of the others are no targets: the
    // selection cannot change under the line that follows the mouse.
    if (!validView(view) || placeState_ != placeIdle)
        return {};
    activeView_ = view;
    EditorResult result;
    // A click on another line's label only selects it and fills both boxes. A second click on the
    // selected label starts moving it, if it is a dimension line.
    if (line != dimensions_.currentDimension) {
        dimensions_.currentDimension = static_cast<int16_t>(line);
        result.redraw = true;
        if (DimensionLine* selected = selectedLine()) {
            result.textSizeBox = std::to_string(selected->fontSize);
            textSizeText_ = *result.textSizeBox;
            showValue(result);
        }
        return result;
    }
    DimensionLine* selected = selectedLine();
    if (!selected || selected->kind != dimensionLineKind)
        return result;
    placeState_ = placeMoving;
    showValue(result);
    const LabelSize label = measureLabel_ ? measureLabel_(view, selected->fontSize) : LabelSize{};
    PlacingOverlays& overlays = overlays_[slot(view)];
    overlays = {};
    overlays.labelBox = {selected->labelX, selected->labelY, label.width, label.height};
    overlays.labelBoxShown = true;
    const ViewPoint e1{selected->lineX1, selected->lineY1};
    const ViewPoint e2{selected->lineX2, selected->lineY2};
    // Rebuilds the preview from the stored line: two extension lines from the points to the ends,
    // then the dimension line between the ends.
    overlays.preview = {{{selected->pointX1, selected->pointY1}, e1},
                        {{selected->pointX2, selected->pointY2}, e2},
                        {e1, e2}};
    overlays.previewShown = true;
    // The measured segment is the dimension line itself, so followMouse measures the mouse's
    // offset from where the line now lies.
    overlays.measured = {e1, e2};
    overlays.measuredShown = true;
    return result;
}

EditorResult DimensionEditor::followMouse(int view, const ViewPoint& at) {
    PlacingOverlays& overlays = overlays_[slot(view)];
    const DimensionLine* line = selectedLine();
    const bool dimensionKind = line && line->kind == dimensionLineKind;
    switch (placeState_) {
    case placeFirstPicked: {
        const DrawnView& drawn = drawn_[slot(view)];
        const std::optional<int> handle = drawn.snapPoints.handleAt(at, drawn.handleHalf);
        // The measured end snaps to a handle under the mouse, otherwise it follows the mouse
        // freely.
        overlays.measured.b = handle ? drawn.snapPoints.point(*handle) : at;
        overlays.preview = previewDimensionLine(overlays.measured, 0);
        break;
    }
    case placeLineFollows:
    case placeMoving:
        if (dimensionKind) {
            overlays.labelBox.left = at.x;
            overlays.labelBox.top = at.y;
            overlays.labelBoxShown = true;
            // The dimension line is offset from the measured segment by the mouse's distance from
            // that segment.
            overlays.preview =
                previewDimensionLine(overlays.measured, previewDistance(overlays.measured, at));
        }
        break;
    case placeTextFollows:
        if (dimensionKind) {
            overlays.labelBox.left = at.x;
            overlays.labelBox.top = at.y;
            overlays.labelBoxShown = true;
        }
        break;
    default:
        break;
    }
    return {};
}

EditorResult DimensionEditor::mouseMoved(int view, const ViewPoint& at) {
    if (!validView(view))
        return {};
    EditorResult result;
    // Hovering a label in the top view asks for text-size focus even when that view is not the
    // active one.
    if (view == topView && drawn_[slot(view)].labelAt(at) != 0)
        result.focusTextSize = true;
    if (view != activeView_)
        return result;
    // Areas 11 to 13 mark views 1 to 3 for the wheel zoom.
    shell_.mouseOverArea = static_cast<int16_t>(firstViewArea + view);
    followMouse(view, at);
    return result;
}

EditorResult DimensionEditor::leftPressed(int view, const ViewPoint& at) {
    if (!validView(view))
        return {};
    EditorResult result;
    result.viewPressed = true;
    // A press in another view while a line is placed leaves the placing alone.
    if (placeState_ != placeIdle && view != activeView_)
        return result;
    activeView_ = view;
    PlacingOverlays& overlays = overlays_[slot(view)];
    if (placeState_ == placeLineFollows || placeState_ == placeMoving) {
        // The press is where the mouse is: the preview is taken there.
        followMouse(view, at);
        overlays.labelBox.left = at.x;
        overlays.labelBox.top = at.y;
        overlays.previewShown = false;
        overlays.measuredShown = false;
        if (DimensionLine* line = selectedLine(); line && line->kind == dimensionLineKind) {
            line->labelX = at.x;
            line->labelY = at.y;
            const ViewSegment& placed = overlays.preview.dimension;
            line->lineX1 = placed.a.x;
            line->lineY1 = placed.a.y;
            line->lineX2 = placed.b.x;
            line->lineY2 = placed.b.y;
            showValue(result);
            work_.workModified = true;
        }
        // The next left press sets the value's position.
        placeState_ = placeTextFollows;
        overlays.pickMarkers = {};
        result.redraw = true;
    } else if (placeState_ == placeTextFollows) {
        if (DimensionLine* line = selectedLine()) {
            line->labelX = at.x;
            line->labelY = at.y;
        }
        overlays.labelBoxShown = false;
        // The label takes the press point and placing ends.
        placeState_ = placeIdle;
        result.redraw = true;
    }
    return result;
}

EditorResult DimensionEditor::rightPressed(int view) {
    if (!validView(view))
        return {};
    // Cancels in any state. A line already made by pickSecond stays in the table with its ends as
    // picked.
    placeState_ = placeIdle;
    hideOverlays(activeView_);
    hideOverlays(view);
    activeView_ = view;
    EditorResult result;
    result.redraw = true;
    return result;
}

EditorResult DimensionEditor::deleteSelected() {
    // Needs a view that has had a press or handle click. The line's value becomes 0; the entry and
    // the count stay.
    if (activeView_ == 0)
        return {};
    if (DimensionLine* line = selectedLine())
        line->value = 0;
    placeState_ = placeIdle;
    hideOverlays(activeView_);
    EditorResult result;
    result.redraw = true;
    return result;
}

EditorResult DimensionEditor::valueTyped(std::string_view text) {
    EditorResult result;
    if (DimensionLine* line = selectedLine()) {
        line->value = valueFromBox(text);
        result.redraw = true;
    }
    return result;
}

EditorResult DimensionEditor::textSizeTyped(std::string_view text) {
    textSizeText_ = std::string(text);
    EditorResult result;
    if (DimensionLine* line = selectedLine()) {
        // A size beyond the integer range keeps the line's size.
        if (const std::optional<int16_t> size = tryCInt(typedNumber(text)))
            line->fontSize = *size;
        result.redraw = true;
    }
    return result;
}

EditorResult DimensionEditor::directionChosen(DimensionDirection direction) {
    // The direction affects later picks; the selected line's kind becomes dimensionLineKind.
    direction_ = direction;
    if (DimensionLine* line = selectedLine())
        line->kind = dimensionLineKind;
    return {};
}

} // namespace hozokko
