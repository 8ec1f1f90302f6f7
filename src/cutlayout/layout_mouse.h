// What the cut-layout canvas decides from the mouse: the row and the piece
// under it, the drag of a piece with its clamp and its snap to the corners
// of neighbouring pieces, the drop with its checks, and the pan of the view.
// The window turns events into these calls and shows what they return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cutlayout/layout_rows.h"
#include "cutlayout/placement_state.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

struct LayoutPoint {
    float x = 0;
    float y = 0;

    bool operator==(const LayoutPoint&) const = default;
};

// The four snap points of a piece: its top-left corner, the corners one kerf
// beyond its right end (top and bottom) and one kerf below its left end.
using SnapPoints = std::array<LayoutPoint, 4>;

// Pointer state of the canvas (besides the indices in PlacementState).
struct LayoutMouseState {
    bool pressed = false;
    float pressX = 0;
    float pressY = 0;
    int16_t pressStock = 0;
    int16_t buttonRow = -1; // row the per-row buttons stand beside
    float lastMouseX = 0;
    float lastMouseY = 0;
    int16_t flipPart = 0;
    // snapPoints[part]; rebuilt after every redraw.
    std::vector<SnapPoints> snapPoints =
        std::vector<SnapPoints>(static_cast<std::size_t>(LayoutTables::lastSlot) + 1);
    float snapX = 0;
    float snapY = 0;
    bool fitX = false;
    bool fitY = false;
    // The grey guides: vertical at a snapped x, horizontal at a snapped y.
    MarkerLine verticalGuide;
    MarkerLine horizontalGuide;
};

// Mouse positions are handled in whole millimetres (toward minus infinity).
LayoutPoint truncateMouse(float x, float y);

// A move is handled only when it reaches 1 mm in some direction.
bool movedEnough(const LayoutMouseState& mouse, LayoutPoint at);

enum class RowSearch { hover, drop };

// The stock row under layout y among the rows `shown` lets through: a row
// reaches half the gap to the row before it on both sides; row 0 reaches
// from 0 (hover) or its top - 100 (drop) down to the row spacing + 10 below
// it. The last row found wins; none keeps `currentStock`.
int16_t rowUnderMouse(const LayoutTables& layout, const std::string& rowSpacing, float y,
                      RowSearch form, int16_t currentStock, const StockFilter& shown = {});

// The smallest piece (width x length) on `stock` whose rectangle strictly
// contains the point; the first in table order among equals; 0 when none
// or when the row is filtered out.
int16_t pointedPiece(const LayoutTables& layout, int16_t stock, LayoutPoint at,
                     const StockFilter& shown = {});

// Pieces whose end angles, made whole, are not both multiples of 90 show
// the "左右" and "裏表" buttons.
bool hasAngledEnd(const LayoutPart& part);

// Hovering: finds the row (raising highestStock to it) and the pointed
// piece; the per-row buttons move when the row changed. The collision
// markers are hidden when no piece is pointed.
struct HoverResult {
    bool rowChanged = false;     // the per-row buttons and highlight move to currentStock
    bool pointedChanged = false; // a newly pointed piece: selection lines on its edges
    bool showFlipButtons = false;
};
HoverResult hoverAt(LayoutTables& layout, PlacementState& placement, LayoutMouseState& mouse,
                    LayoutPoint at, const StockFilter& shown = {});

// Left button down: the pointed piece becomes the selected one.
void pressAt(PlacementState& placement, LayoutMouseState& mouse, const LayoutTables& layout,
             LayoutPoint at);

void rebuildSnapPoints(LayoutMouseState& mouse, const LayoutTables& layout, float kerf,
                       const StockFilter& shown = {});

// Snap tolerance in layout millimetres at a zoom (twips per millimetre).
int16_t snapTolerance(int zoom, float kerf);

// A piece may lie on a stock of its own thickness that is not narrower than
// both its width and its length.
bool pieceFitsStock(const LayoutPart& piece, const StockRecord& stock);

// Keeps a piece's top-left inside its row: top to [top, bottom), left to
// [x, length - piece length].
LayoutPoint clampToRow(const StockRow& row, LayoutPoint topLeft, float length, float width);

// Looks for the snap of a piece of `length` x `width` whose unclamped
// top-left is `at`, against the snap points of the other pieces on `stock`;
// sets snapX/snapY, fitX/fitY and lays (does not show) the guides.
void findSnap(LayoutMouseState& mouse, const LayoutTables& layout, int16_t piece, int16_t stock,
              LayoutPoint at, int16_t tolerance, float kerf, const StockFilter& shown = {});

// One step of dragging the selected piece with the left button.
struct DragFeedback {
    bool collision = false; // the no-drop pointer from the overlap test
    bool refused = false;   // wrong thickness or too wide: no-drop pointer, ghost not moved
    LayoutPoint ghost;      // top-left of the ghost shape
};
DragFeedback dragSelectedPiece(LayoutTables& layout, PlacementState& placement,
                               LayoutMouseState& mouse, LayoutPoint at, int zoom,
                               const StockFilter& shown = {});

// Releasing the selected piece at `at`. A piece refused by its new stock
// gets the thickness message and goes back to the stock it came from;
// otherwise it lands (snapped or clamped in its row) and both stocks are
// packed to the left. The work is marked changed either way.
enum class DropResult { refused, dropped, rowHidden };
DropResult dropSelectedPiece(WorkTables& work, LayoutTables& layout,
                             const MaterialTables& materials, PlacementState& placement,
                             LayoutMouseState& mouse, LayoutPoint at, Dialogs& dialogs,
                             const LanguageTable& language, const StockFilter& shown = {});

// Panning with the background: a scroll value moves by a tenth of the
// distance the mouse was dragged (the other way), kept within the bar.
int32_t panScrollValue(int32_t value, float pressedAt, float releasedAt, int32_t minimum,
                       int32_t maximum);

} // namespace hozokko
