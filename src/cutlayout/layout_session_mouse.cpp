// The pointer on the cut-layout canvas: hovering, dragging a piece with its
// ghost, dropping it, panning with the background, and what the canvas
// shows over the picture (part of LayoutSession, layout_session.h).
#include <algorithm>

#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_session.h"

namespace hozokko {

namespace {

// Turns an already range-checked signed index into an array subscript. It does no check of its
// own, so every caller tests the index first.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Part numbers start at 1, and 0 stands for "no part". The upper limit is the smaller of
// layoutCount and lastSlot, so a count larger than the table never indexes past it. For example,
// with layoutCount 5, parts 1 to 5 pass and 0 and 6 fail.
bool isPart(const LayoutTables& layout, int part) {
    return part >= 1 && part <= std::min<int>(layout.layoutCount, LayoutTables::lastSlot);
}

// The per-row buttons stand this many pixels inside the canvas' left edge,
// one above the other with this gap.
constexpr double buttonMargin = 4;
// In overlay() each of the three row buttons takes rowButtonsHeight_ plus this gap, counted in
// pixels.
constexpr double buttonGap = 2;
// The highlight reaches past the stocks' end views.
constexpr double highlightBeyondStocks = 195;
// Layout millimetres that the row highlight reaches above the row's top and below its lower end.
constexpr double highlightAroundRow = 10;

// The piece's length runs along x and its width along y.
SurfaceRect pieceRectangle(const LayoutPart& piece) {
    return {piece.x, piece.y, piece.length, piece.width};
}

} // namespace

// Press, move and drop all convert through this function, so they agree on the layout point under
// a given pixel.
LayoutPoint LayoutSession::layoutPointAt(double pixelX, double pixelY) const {
    const LayoutPoint at = canvasToLayout(view_, pixelX, pixelY);
    return truncateMouse(at.x, at.y);
}

// Nothing happens while the layout is empty. A drag that started on the background pans before the
// movedEnough test, so the view follows every move. All other moves are ignored until movedEnough
// passes, and only then is the last position updated.
void LayoutSession::mouseMove(double pixelX, double pixelY, MouseButtons buttons) {
    const LayoutTables& layout = tables_.layout;
    if (layout.layoutCount <= 0)
        return;
    // The shifted left button is excluded here as it is in mousePress and mouseRelease.
    const bool dragging = buttons.left && !buttons.shift && mouse_.pressed;
    if (dragging && placement_.pointedPart == 0) {
        pan(pixelX, pixelY);
        return;
    }
    const LayoutPoint at = layoutPointAt(pixelX, pixelY);
    if (!movedEnough(mouse_, at))
        return;
    // The row highlight appears once any move passes movedEnough. overlay() also needs
    // rowButtonsShown_, which hover sets.
    rowHighlightShown_ = true;
    // Hovering happens only with no buttons down. Any other button mix only records the position.
    if (!buttons.left && !buttons.other && !buttons.shift)
        hover(at);
    else if (dragging && placement_.selectedPart != 0)
        drag(at);
    mouse_.lastMouseX = at.x;
    mouse_.lastMouseY = at.y;
}

// The pointer and the ghost are reset first. hoverAt then updates placement_.pointedPart, and the
// background pointer is shown when no part is under the mouse. The selection lines are rebuilt
// only when the pointed part changed, so they are not recomputed on every move over the same
// piece.
void LayoutSession::hover(LayoutPoint at) {
    LayoutTables& layout = tables_.layout;
    pointer_ = PointerShape::normal;
    rowButtonsShown_ = true;
    ghost_.reset();
    const HoverResult result = hoverAt(layout, placement_, mouse_, at, filter());
    const int16_t pointed = placement_.pointedPart;
    if (pointed == 0) {
        pointer_ = PointerShape::background;
        return;
    }
    pointer_ = PointerShape::pointedPiece;
    flipButtonsShown_ = result.showFlipButtons;
    if (result.pointedChanged)
        selectionLines_ = edgeLines(pieceRectangle(layout.layoutParts[slot(pointed)]));
}

// The ghost is the selected piece grown by 1 in both length and width. When the drop is refused,
// the ghost stays where it was. If there is no ghost yet, one is still created at the feedback
// position.
void LayoutSession::drag(LayoutPoint at) {
    LayoutTables& layout = tables_.layout;
    const DragFeedback feedback =
        dragSelectedPiece(layout, placement_, mouse_, at, view_.zoom, filter());
    pointer_ = feedback.collision || feedback.refused ? PointerShape::noDrop : PointerShape::normal;
    const LayoutPart& piece = layout.layoutParts[slot(placement_.selectedPart)];
    // A refused row leaves the ghost where it was.
    if (!feedback.refused || !ghost_)
        ghost_ =
            SurfaceRect{feedback.ghost.x, feedback.ghost.y, piece.length + 1.0, piece.width + 1.0};
}

// If the current view were used instead of pressView_, each scroll would move the press point
// under the mouse, and the pan would run away.
void LayoutSession::pan(double pixelX, double pixelY) {
    // Measured in the view of the press, so that the layout follows the
    // mouse while the view moves under it.
    const LayoutPoint pressed = canvasToLayout(pressView_, pressPixelX_, pressPixelY_);
    const LayoutPoint now = canvasToLayout(pressView_, pixelX, pixelY);
    const LayoutPoint from = truncateMouse(pressed.x, pressed.y);
    const LayoutPoint to = truncateMouse(now.x, now.y);
    // Both scroll values are kept within 0 and the current view's maxima.
    const int32_t horizontal =
        panScrollValue(pressView_.horizontalValue, from.x, to.x, 0, view_.horizontalMaximum);
    const int32_t vertical =
        panScrollValue(pressView_.verticalValue, from.y, to.y, 0, view_.verticalMaximum);
    pointer_ = PointerShape::background;
    scrollTo(horizontal, vertical);
}

// Only a plain left press counts. The view and the pixel are stored for pan(), and a snapshot is
// stored for the undo record that drop() makes.
void LayoutSession::mousePress(double pixelX, double pixelY, MouseButtons buttons) {
    if (!buttons.left || buttons.shift)
        return;
    const LayoutPoint at = layoutPointAt(pixelX, pixelY);
    pressAt(placement_, mouse_, tables_.layout, at);
    for (MarkerLine& line : selectionLines_)
        line.shown = false;
    pressView_ = view_;
    pressPixelX_ = pixelX;
    pressPixelY_ = pixelY;
    // The snapshot is taken on every press, but only drop() records it. A press on the background
    // that ends in a pan leaves no undo step.
    beforePress_ = snapshot();
    if (placement_.pointedPart == 0)
        pointer_ = PointerShape::background;
}

// The pressed flag is cleared for a release of any button. Only a plain left release with a
// non-empty layout then pans (background press) or drops the piece.
void LayoutSession::mouseRelease(double pixelX, double pixelY, MouseButtons released) {
    if (!mouse_.pressed)
        return;
    mouse_.pressed = false;
    if (tables_.layout.layoutCount <= 0 || !released.left || released.shift)
        return;
    if (placement_.pointedPart == 0) {
        pan(pixelX, pixelY);
        flipButtonsShown_ = false;
        pointer_ = PointerShape::background;
        return;
    }
    drop(layoutPointAt(pixelX, pixelY));
}

// The ghost is cleared before dropSelectedPiece runs. The undo record is made from the pre-press
// snapshot before tablesChanged notifies.
void LayoutSession::drop(LayoutPoint at) {
    ghost_.reset();
    pointer_ = PointerShape::normal;
    dropSelectedPiece(tables_.work, tables_.layout, tables_.materials, placement_, mouse_, at,
                      tables_.dialogs, tables_.shell.language, filter());
    hideMarks();
    record(std::move(beforePress_));
    tablesChanged();
}

// The row highlight is added only when both flags are set and the button row is within both
// stockCount and the table. The other layers are copied as they stand.
LayoutOverlay LayoutSession::overlay() const {
    LayoutOverlay overlay;
    const LayoutTables& layout = tables_.layout;
    const int16_t row = mouse_.buttonRow;
    if (rowHighlightShown_ && rowButtonsShown_ && row >= 0 && row < layout.stockCount &&
        row <= LayoutTables::lastSlot) {
        const StockRow& stockRow = layout.stockRows[slot(row)];
        const double perPixel = millimetresPerPixel(view_);
        // Pixel sizes are turned into millimetres through perPixel. For example, with
        // rowButtonsHeight_ 20 and perPixel 0.5, the buttons end 3 × 22 × 0.5 = 33 mm below the
        // row top.
        const double left = canvasScale(view_).left + buttonMargin / 2 * perPixel;
        const double buttonsBottom = stockRow.top + 3 * (rowButtonsHeight_ + buttonGap) * perPixel;
        const double right = widestStockLength(layout) + highlightBeyondStocks;
        const double top = stockRow.top - highlightAroundRow;
        // Whichever lies lower, the row or its buttons, sets the bottom, and then 10 mm are added.
        const double bottom = std::max<double>(stockRow.bottom, buttonsBottom) + highlightAroundRow;
        overlay.rowHighlight = SurfaceRect{left, top, right - left, bottom - top};
    }
    overlay.selectionLines = selectionLines_;
    overlay.collisionMarkers = placement_.collisionMarkers;
    overlay.verticalGuide = mouse_.verticalGuide;
    overlay.horizontalGuide = mouse_.horizontalGuide;
    overlay.ghost = ghost_;
    return overlay;
}

SurfacePoint LayoutSession::rowButtonsAt() const {
    const LayoutTables& layout = tables_.layout;
    // A buttonRow outside the table, such as -1, is clamped and reads row 0. The x position is
    // always buttonMargin pixels.
    const int row = std::clamp<int>(mouse_.buttonRow, 0, LayoutTables::lastSlot);
    const SurfacePoint top = layoutToCanvas(view_, 0, layout.stockRows[slot(row)].top);
    return {buttonMargin, top.y};
}

SurfacePoint LayoutSession::flipButtonsAt() const {
    const LayoutTables& layout = tables_.layout;
    // With no valid flip part the result is the default point. Otherwise it is the canvas point at
    // the middle of the piece's top edge.
    if (!isPart(layout, mouse_.flipPart))
        return {};
    const LayoutPart& piece = layout.layoutParts[slot(mouse_.flipPart)];
    return layoutToCanvas(view_, piece.x + piece.length / 2.0, piece.y);
}

} // namespace hozokko
