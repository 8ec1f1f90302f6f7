// The cut-layout canvas' mouse decisions (declared in layout_mouse.h).
#include "cutlayout/layout_mouse.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "base/text_value.h"
#include "cutlayout/collision.h"
#include "cutlayout/pack_left.h"
#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr int lastSlot = LayoutTables::lastSlot;
// Guides reach this far beyond their row.
constexpr float guideOverhang = 100;
// Row 0 takes drops from this far above its top.
constexpr float dropReachAboveFirstRow = 100;
// Starting best distance for a snap, so the first snap point found within tolerance always beats
// it and sets the snap.
constexpr double noSnapYet = 9999999;
constexpr LanguageText thicknessMessage{"材料の厚みが違うため、ここには配置できません。", 520};

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Layout parts use slots 1..lastSlot, so a count outside that range is clamped before it drives a
// loop over the table.
int validLayoutCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, lastSlot);
}

// Stocks use slots 0..lastSlot, so up to lastSlot + 1 of them can exist.
int validStockCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.stockCount, 0, lastSlot + 1);
}

bool isStockIndex(int stock) {
    return stock >= 0 && stock <= lastSlot;
}

void hideMarkers(CollisionMarkers& markers) {
    for (MarkerLine& line : markers)
        line.shown = false;
}

void hideGuides(LayoutMouseState& mouse) {
    mouse.verticalGuide.shown = false;
    mouse.horizontalGuide.shown = false;
}

} // namespace

LayoutPoint truncateMouse(float x, float y) {
    return {std::floor(x), std::floor(y)};
}

bool movedEnough(const LayoutMouseState& mouse, LayoutPoint at) {
    return std::fabs(at.x - mouse.lastMouseX) >= 1 || std::fabs(at.y - mouse.lastMouseY) >= 1;
}

int16_t rowUnderMouse(const LayoutTables& layout, const std::string& rowSpacing, float y,
                      RowSearch form, int16_t currentStock, const StockFilter& shown) {
    // Row 0 has no row above it to share a gap with, so it reaches down by the row spacing (its
    // text turned into a number) plus 10. For example, with a bottom at 300 and spacing "50", row
    // 0 takes y up to 360.
    const double belowFirstRow = textValue(rowSpacing) + 10;
    int16_t found = currentStock;
    // The loop never stops early: when the reaches of two rows overlap, the later row wins.
    for (int r = 0; r < validStockCount(layout); ++r) {
        if (!passesFilter(shown, static_cast<int16_t>(r)))
            continue;
        const StockRow& row = layout.stockRows[slot(r)];
        bool taken = false;
        if (r == 0) {
            const double reachBelow = row.bottom + belowFirstRow;
            taken = form == RowSearch::hover
                        ? y > 0 && y <= reachBelow
                        : y >= row.top - dropReachAboveFirstRow && y < reachBelow;
        } else {
            // For example, if the previous row ends at 400 and this one starts at 500, halfGap is
            // 50 and the row takes y from 450 to its bottom + 50. The reach below also uses the
            // gap to the row before, not the one after.
            const double halfGap = (double(row.top) - layout.stockRows[slot(r - 1)].bottom) / 2;
            taken = y >= row.top - halfGap && y <= row.bottom + halfGap;
        }
        if (taken)
            found = static_cast<int16_t>(r);
    }
    return found;
}

// The row filter is checked once for the given stock. Pieces on other stocks are skipped inside
// the loop.
int16_t pointedPiece(const LayoutTables& layout, int16_t stock, LayoutPoint at,
                     const StockFilter& shown) {
    if (!passesFilter(shown, stock))
        return 0;
    int16_t pointed = 0;
    float smallest = 0;
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (part.stock != stock)
            continue;
        // The edges are excluded, so a point on a shared border belongs to neither piece.
        const bool inside = at.x > part.x && at.x < part.x + part.length && at.y > part.y &&
                            at.y < part.y + part.width;
        const float area = part.width * part.length;
        // Using a strict "<" keeps the first piece among equal areas. Preferring the smaller area
        // lets a piece lying over a larger one be picked.
        if (inside && (pointed == 0 || area < smallest)) {
            pointed = static_cast<int16_t>(i);
            smallest = area;
        }
    }
    return pointed;
}

bool hasAngledEnd(const LayoutPart& part) {
    // Angles are rounded to whole numbers first. For example, 45 gives 45 % 90 = 45 and counts as
    // angled, while 0, 90, 180 and -90 do not.
    return cInt(part.endAngles[0]) % 90 != 0 || cInt(part.endAngles[1]) % 90 != 0;
}

HoverResult hoverAt(LayoutTables& layout, PlacementState& placement, LayoutMouseState& mouse,
                    LayoutPoint at, const StockFilter& shown) {
    HoverResult result;
    placement.currentStock = rowUnderMouse(layout, placement.rowSpacing, at.y, RowSearch::hover,
                                           placement.currentStock, shown);
    layout.highestStock = std::max(layout.highestStock, placement.currentStock);
    if (mouse.buttonRow != placement.currentStock) {
        mouse.buttonRow = placement.currentStock;
        result.rowChanged = true;
    }
    const int16_t previous = placement.pointedPart;
    // pointedPart goes to 0 when nothing is under the mouse. flipPart keeps the last piece that
    // was pointed.
    placement.pointedPart = pointedPiece(layout, placement.currentStock, at, shown);
    if (placement.pointedPart != 0) {
        mouse.flipPart = placement.pointedPart;
        result.showFlipButtons = hasAngledEnd(layout.layoutParts[slot(placement.pointedPart)]);
        result.pointedChanged = placement.pointedPart != previous;
    } else {
        hideMarkers(placement.collisionMarkers);
    }
    // The guides belong only to a drag, so each hover hides them.
    placement.lastPointedPart = placement.pointedPart;
    hideGuides(mouse);
    return result;
}

void pressAt(PlacementState& placement, LayoutMouseState& mouse, const LayoutTables& layout,
             LayoutPoint at) {
    placement.selectedPart = placement.pointedPart;
    mouse.pressStock = placement.currentStock;
    mouse.pressX = at.x;
    mouse.pressY = at.y;
    // When no piece is pointed this reads slot 0, which lies outside the laid parts
    // 1..layoutCount.
    const int pointed = std::clamp<int>(placement.pointedPart, 0, lastSlot);
    mouse.buttonRow = layout.layoutParts[slot(pointed)].stock;
    mouse.pressed = true;
}

void rebuildSnapPoints(LayoutMouseState& mouse, const LayoutTables& layout, float kerf,
                       const StockFilter& shown) {
    // Filtered-out parts keep their earlier points. Indices match the layout slots, which is what
    // findSnap reads.
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (!passesFilter(shown, part.stock))
            continue;
        // The kerf is added so a piece snapped to these points leaves one saw cut between them.
        // For example, x 100, length 500 and kerf 3 give a right point at 603.
        const float right = part.x + part.length + kerf;
        const float below = part.y + part.width + kerf;
        mouse.snapPoints[slot(i)] = {LayoutPoint{part.x, part.y}, LayoutPoint{right, part.y},
                                     LayoutPoint{right, below}, LayoutPoint{part.x, below}};
    }
}

int16_t snapTolerance(int zoom, float kerf) {
    // For example, zoom 10 and kerf 3 give 20 / 10 * 3 = 6 mm. The tolerance grows with the kerf
    // and shrinks as the zoom rises.
    return cInt(20.0 / zoom * kerf);
}

bool pieceFitsStock(const LayoutPart& piece, const StockRecord& stock) {
    // The piece is refused only when both sides exceed the stock width. For example, a 100-wide,
    // 80-long piece fits a 90-wide stock.
    return piece.thickness == stock.thickness &&
           !(piece.width > stock.width && piece.length > stock.width);
}

LayoutPoint clampToRow(const StockRow& row, LayoutPoint topLeft, float length, float width) {
    // Top is checked before bottom. A y at or past the bottom goes to bottom - width, while a y
    // just above the bottom stays.
    if (topLeft.y < row.top)
        topLeft.y = row.top;
    if (topLeft.y >= row.bottom)
        topLeft.y = row.bottom - width;
    // Left is checked before right, so a piece longer than the row ends at row.length and starts
    // left of row.x.
    if (topLeft.x < row.x)
        topLeft.x = row.x;
    if (topLeft.x + length >= row.length)
        topLeft.x = row.length - length;
    return topLeft;
}

void findSnap(LayoutMouseState& mouse, const LayoutTables& layout, int16_t piece, int16_t stock,
              LayoutPoint at, int16_t tolerance, float kerf, const StockFilter& shown) {
    // Cleared before the early returns, so a call that finds nothing leaves no snap from an
    // earlier drag.
    mouse.fitX = false;
    mouse.fitY = false;
    if (!isStockIndex(stock) || piece < 1 || piece > validLayoutCount(layout) ||
        !passesFilter(shown, stock))
        return;
    const LayoutPart& dragged = layout.layoutParts[slot(piece)];
    const float length = dragged.length;
    const float width = dragged.width;
    const StockRow& row = layout.stockRows[slot(stock)];
    // Each axis keeps its own best distance. The distance is measured from `at` to the snap point,
    // so x and y may snap to different points.
    const auto within = [tolerance](float a, float b) { return std::fabs(a - b) < tolerance; };
    double bestX = noSnapYet;
    double bestY = noSnapYet;
    double distance = 0;
    // Replaces the x snap only for a nearer point. The guide's shown flag is carried over, because
    // only the caller shows it.
    const auto takeX = [&](float left, float edge) {
        if (!(distance < bestX))
            return;
        bestX = distance;
        mouse.snapX = left;
        mouse.fitX = true;
        mouse.verticalGuide = {mouse.verticalGuide.shown, edge, row.top - guideOverhang, edge,
                               row.bottom + guideOverhang};
    };
    const auto takeY = [&](float top, float edge) {
        if (!(distance < bestY))
            return;
        bestY = distance;
        mouse.snapY = top;
        mouse.fitY = true;
        mouse.horizontalGuide = {mouse.horizontalGuide.shown, row.x - guideOverhang, edge,
                                 row.length + guideOverhang, edge};
    };

    // The five tests per point are: left edge on q.x, top on q.y, right end one kerf before q.x,
    // bottom one kerf above q.y, and the cut-back ends. For example, at.x 500, length 500, q.x
    // 1002 and kerf 3 give a left of 499, with the guide at 999.
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& other = layout.layoutParts[slot(i)];
        if (i == piece || other.stock != stock)
            continue;
        // The ends as the piece is drawn: offsets 5..8 cut back its left
        // end, offsets 1..4 its right end.
        const auto& e = other.endOffsets;
        const float cutBackLeft = std::fabs(e[5] + e[7]);
        // An end counts as cut back only with a nonzero summed offset and one matching offset
        // pair.
        const bool leftCutBack = cutBackLeft != 0 && (e[5] == e[6] || e[7] == e[8]);
        const float cutBackRight = std::fabs(e[1] + e[3]);
        const bool rightCutBack = cutBackRight != 0 && (e[4] == e[3] || e[1] == e[2]);
        for (const LayoutPoint& q : mouse.snapPoints[slot(i)]) {
            distance = std::hypot(double(q.x) - at.x, double(q.y) - at.y);
            if (within(q.x, at.x))
                takeX(q.x, q.x);
            if (within(q.y, at.y))
                takeY(q.y, q.y);
            if (within(q.x, at.x + length)) {
                const float left = q.x - length - kerf;
                takeX(left, left + length);
            }
            if (within(q.y, at.y + width)) {
                const float top = q.y - width - kerf;
                takeY(top, top + width);
            }
            if (leftCutBack) {
                // The other piece's point is moved left by its cut back. The dragged piece's left
                // edge, or its right end plus a kerf, can then meet it.
                const float cut = q.x - cutBackLeft;
                if (within(at.x, cut))
                    takeX(cut, cut);
                if (within(at.x + length, cut)) {
                    const float left = q.x - length - kerf - cutBackLeft;
                    takeX(left, left + length);
                }
            }
            // No kerf is taken off here: the right end lines up with the point moved right by the
            // cut back.
            if (rightCutBack && within(at.x + length, q.x + cutBackRight)) {
                const float left = q.x - length + cutBackRight;
                takeX(left, left + length);
            }
        }
    }
}

DragFeedback dragSelectedPiece(LayoutTables& layout, PlacementState& placement,
                               LayoutMouseState& mouse, LayoutPoint at, int zoom,
                               const StockFilter& shown) {
    DragFeedback feedback;
    const int16_t selected = placement.selectedPart;
    if (selected < 1 || selected > validLayoutCount(layout))
        return feedback;
    LayoutPart& piece = layout.layoutParts[slot(selected)];
    // The piece itself is not moved while dragging. Only the ghost follows the offset of the mouse
    // since the press.
    const LayoutPoint moved{piece.x + at.x - mouse.pressX, piece.y + at.y - mouse.pressY};
    feedback.ghost = {piece.x, piece.y};

    float testX = moved.x;
    // The overlap test gets copies, so `moved` stays as computed whatever the test does with them.
    float testY = moved.y;
    feedback.collision = collides(layout, selected, testX, testY, &placement.collisionMarkers);

    // Starting from the piece's own stock means a y outside every row leaves the piece on the
    // stock it has.
    placement.currentStock = piece.stock;
    placement.currentStock = rowUnderMouse(layout, placement.rowSpacing, at.y, RowSearch::hover,
                                           placement.currentStock, shown);
    // The piece's stock follows the row under the mouse during the drag. The drop reads it as its
    // target, and pressStock restores it on refusal.
    piece.stock = placement.currentStock;
    layout.highestStock = std::max(layout.highestStock, piece.stock);
    // On a refusal, the ghost stays at the piece's own place, as set above.
    if (!isStockIndex(piece.stock) || !pieceFitsStock(piece, layout.stocks[slot(piece.stock)])) {
        feedback.refused = true;
        return feedback;
    }

    hideGuides(mouse);
    LayoutPoint ghost =
        clampToRow(layout.stockRows[slot(piece.stock)], moved, piece.length, piece.width);
    // The snap is tested at the unclamped position. Each axis that snaps then overrides the
    // clamped value.
    findSnap(mouse, layout, selected, piece.stock, moved, snapTolerance(zoom, placement.kerf),
             placement.kerf, shown);
    if (mouse.fitX) {
        ghost.x = mouse.snapX;
        mouse.verticalGuide.shown = true;
    }
    if (mouse.fitY) {
        ghost.y = mouse.snapY;
        mouse.horizontalGuide.shown = true;
    }
    feedback.ghost = ghost;
    return feedback;
}

DropResult dropSelectedPiece(WorkTables& work, LayoutTables& layout,
                             const MaterialTables& materials, PlacementState& placement,
                             LayoutMouseState& mouse, LayoutPoint at, Dialogs& dialogs,
                             const LanguageTable& language, const StockFilter& shown) {
    // Set before any return, so a drop that is refused or lands on a hidden row still marks the
    // work changed.
    work.workModified = true;
    const int16_t selected = placement.selectedPart;
    if (selected < 1 || selected > validLayoutCount(layout))
        return DropResult::rowHidden;
    LayoutPart& piece = layout.layoutParts[slot(selected)];
    // `target` is the stock the last drag step gave the piece. The piece's final stock comes from
    // the drop search below, which can differ.
    const int16_t target = piece.stock;
    placement.currentStock = rowUnderMouse(layout, placement.rowSpacing, at.y, RowSearch::drop,
                                           placement.currentStock, shown);

    if (!isStockIndex(target) || !pieceFitsStock(piece, layout.stocks[slot(target)])) {
        dialogs.showMessage(text(language, thicknessMessage), "", MessageIcon::none,
                            MessageButtons::okCancel);
        // Only the stock goes back. The piece keeps the position it had before the drag, since
        // dragging never moved it.
        piece.stock = mouse.pressStock;
        return DropResult::refused;
    }
    if (!passesFilter(shown, target))
        return DropResult::rowHidden;

    const StockRow& row = layout.stockRows[slot(target)];
    float x = piece.x + at.x - mouse.pressX;
    // Lower bound first: a piece longer than its row ends at the row's end.
    x = std::max(x, row.x);
    x = std::min(x, row.length - piece.length);
    // A guide shown by the last drag step means a snap was found. Its x is taken as it is, after
    // the clamp.
    if (mouse.verticalGuide.shown)
        x = mouse.snapX;
    float y = piece.y + at.y - mouse.pressY;
    y = std::max(y, row.top);
    y = std::min(y, row.bottom - piece.width);
    // A y snap is used only when the piece placed there would still overlap the row, that is with
    // snapY in (top - width, bottom).
    if (mouse.horizontalGuide.shown && row.top - piece.width < mouse.snapY &&
        mouse.snapY < row.bottom)
        y = mouse.snapY;
    piece.x = x;
    piece.y = y;
    piece.stock = placement.currentStock;
    hideMarkers(placement.collisionMarkers);
    hideGuides(mouse);
    // The drop row is packed first, then buttonRow, which pressAt set to the pressed piece's
    // stock. currentStock is put back to the drop row between the two calls.
    packLeft(layout, materials, placement, placement.currentStock, at.x);
    placement.currentStock = piece.stock;
    packLeft(layout, materials, placement, mouse.buttonRow, at.x);
    return DropResult::dropped;
}

int32_t panScrollValue(int32_t value, float pressedAt, float releasedAt, int32_t minimum,
                       int32_t maximum) {
    // For example, value 100, pressed at 500 and released at 300 give 100 + 20 = 120.
    const double moved = value + (double(pressedAt) - releasedAt) / 10;
    // Raising the maximum to at least the minimum keeps the clamp's bounds in order when the bar's
    // range is empty.
    return cLng(std::clamp<double>(moved, minimum, std::max(minimum, maximum)));
}

} // namespace hozokko
