// The commands of the cut-layout window (declared in layout_commands.h).
#include "cutlayout/layout_commands.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/rounding.h"
#include "cutlayout/layout_mouse.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/pack_left.h"
#include "cutlayout/placement.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr int lastSlot = LayoutTables::lastSlot;
constexpr LanguageText stockCarriesParts{"個の部材が配置されている為、削除出来ません。\r"
                                         "削除するには、すべての部材を別の場所に移動して下さい。",
                                         152};

// Turns a table index into a vector subscript.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Laid parts occupy slots 1 to layoutCount, clamped into the table.
int validLayoutCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, lastSlot);
}

// Stocks are numbered from 0, so up to lastSlot + 1 of them fit.
int validStockCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.stockCount, 0, lastSlot + 1);
}

bool isPart(const LayoutTables& layout, int part) {
    return part >= 1 && part <= validLayoutCount(layout);
}

bool isStockIndex(int stock) {
    return stock >= 0 && stock <= lastSlot;
}

} // namespace

// Packs stocks 0 to highestStock, clamped to the table.
void packAllStocks(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                   float startX) {
    const int last = std::min<int>(layout.highestStock, lastSlot);
    for (int s = 0; s <= last; ++s)
        packLeft(layout, materials, placement, static_cast<int16_t>(s), startX);
}

// The layout is synced with the work tables before packing, so the packing sees the current parts.
void packLeftCommand(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                     PlacementState& placement, bool verticalGuideShown) {
    syncLayoutWithWork(work, materials, layout, placement, verticalGuideShown);
    packAllStocks(layout, materials, placement, 0);
}

// Refuses, showing how many parts lie on it, while any laid part is on the current stock.
// Otherwise the later stocks and their customized flags move down one slot, the freed last slot is
// reset, and parts on later stocks are renumbered. Positions are made row-relative before the move
// and absolute after it, so that pieces follow their stocks' new rows.
DeleteStockResult deleteStock(LayoutTables& layout, PlacementState& placement, Dialogs& dialogs,
                              const LanguageTable& language) {
    const int stock = placement.currentStock;
    if (stock < 0 || stock >= validStockCount(layout))
        return DeleteStockResult::noStock;
    int carried = 0;
    for (int i = 1; i <= validLayoutCount(layout); ++i)
        if (layout.layoutParts[slot(i)].stock == stock)
            ++carried;
    if (carried > 0) {
        dialogs.showMessage(fmt::format(" {}", carried) + text(language, stockCarriesParts), "",
                            MessageIcon::critical);
        return DeleteStockResult::carriesParts;
    }
    toRowRelative(layout);
    const int count = validStockCount(layout);
    for (int s = stock; s + 1 < count; ++s) {
        layout.stocks[slot(s)] = layout.stocks[slot(s + 1)];
        placement.stockCustomized[slot(s)] = placement.stockCustomized[slot(s + 1)];
    }
    layout.stocks[slot(count - 1)] = StockRecord{};
    placement.stockCustomized[slot(count - 1)] = 0;
    --layout.stockCount;
    // highestStock never drops below 0.
    layout.highestStock = static_cast<int16_t>(std::max(0, layout.highestStock - 1));
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        LayoutPart& part = layout.layoutParts[slot(i)];
        if (part.stock > stock)
            --part.stock;
    }
    toAbsolute(layout, placement);
    return DeleteStockResult::deleted;
}

// Marks the current stock as customized, then recomputes the layout width and, for every stock,
// the remaining length, and packs each stock from x 1.
void applyStockChange(LayoutTables& layout, const MaterialTables& materials,
                      PlacementState& placement) {
    toRowRelative(layout);
    toAbsolute(layout, placement);
    if (isStockIndex(placement.currentStock))
        placement.stockCustomized[slot(placement.currentStock)] = 1;
    layout.layoutWidth = widestStockLength(layout);
    for (int s = 0; s < validStockCount(layout); ++s) {
        updateRemaining(layout, static_cast<int16_t>(s));
        packLeft(layout, materials, placement, static_cast<int16_t>(s), 1);
    }
}

// currentStock moves to the piece's stock even when the piece has no angled end and nothing
// changes.
bool mirrorPiece(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                 int16_t part) {
    if (!isPart(layout, part))
        return false;
    LayoutPart& piece = layout.layoutParts[slot(part)];
    placement.currentStock = piece.stock;
    if (!hasAngledEnd(piece))
        return false;
    exchangeEnds(piece);
    piece.mirrored = !piece.mirrored;
    packLeft(layout, materials, placement, piece.stock, 1);
    return true;
}

// A piece with both ends square looks the same turned over, so nothing changes.
bool turnPieceOver(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                   int16_t part) {
    if (!isPart(layout, part))
        return false;
    LayoutPart& piece = layout.layoutParts[slot(part)];
    placement.currentStock = piece.stock;
    if (piece.endAngles[0] == 90 && piece.endAngles[1] == 90)
        return false;
    turnOverEnds(piece);
    piece.turnedOver = !piece.turnedOver;
    packLeft(layout, materials, placement, piece.stock, 1);
    return true;
}

// currentStock comes from the part selected before the click, then the selection moves to the
// pointed part, which changes only if it lies on that stock. Example: stock width 600, piece
// length 600 by width 400: 400 differs from 600 and 600 is not over 600, so the sides swap to 400
// by 600; the width now equals the stock's, so the piece is mirrored too.
bool doubleClickPiece(LayoutTables& layout, const MaterialTables& materials,
                      PlacementState& placement) {
    const int selected = std::clamp<int>(placement.selectedPart, 0, lastSlot);
    placement.currentStock =
        std::min(layout.layoutParts[slot(selected)].stock, layout.highestStock);
    placement.selectedPart = placement.pointedPart;
    const int16_t p = placement.pointedPart;
    if (!isPart(layout, p))
        return false;
    LayoutPart& piece = layout.layoutParts[slot(p)];
    if (piece.stock != placement.currentStock || !isStockIndex(piece.stock))
        return false;
    const StockRecord& stock = layout.stocks[slot(piece.stock)];
    bool changed = false;
    if (piece.width != stock.width && !(piece.length > stock.width)) {
        std::swap(piece.length, piece.width);
        piece.rotated = piece.rotated == 1 ? 0 : 1;
        changed = true;
    }
    if (piece.width == stock.width)
        changed = mirrorPiece(layout, materials, placement, p) || changed;
    placement.currentStock = piece.stock;
    return changed;
}

// Marks runs of consecutive slots that repeat their head: same group type, a different stock, the
// same width, a length equal to the whole stock, and the head's stock has less than 1 remaining.
// The head's shown counts the run, and the parts it absorbs get 0. Only neighbouring slots merge.
void mergeFullLengthPieces(LayoutTables& layout) {
    const int count = validLayoutCount(layout);
    if (count < 1)
        return;
    int head = 1;
    layout.layoutParts[1].shown = 1;
    for (int i = 2; i <= count; ++i) {
        LayoutPart& part = layout.layoutParts[slot(i)];
        LayoutPart& first = layout.layoutParts[slot(head)];
        const bool onStocks = isStockIndex(part.stock) && isStockIndex(first.stock);
        const bool merged = onStocks && part.groupType == first.groupType &&
                            part.stock != first.stock && part.width == first.width &&
                            part.length == layout.stocks[slot(part.stock)].length &&
                            layout.stocks[slot(first.stock)].remaining < 1;
        if (merged) {
            ++first.shown;
            part.shown = 0;
        } else {
            head = i;
            part.shown = 1;
        }
    }
}

// highestStock is set to stockCount before the material and thickness lists and the rows are
// rebuilt from it.
void reopenStoredLayout(LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language) {
    layout.layoutWidth = widestStockLength(layout);
    layout.highestStock = layout.stockCount;
    buildMaterialOrder(layout, placement, language);
    buildThicknessList(layout, placement, language);
    layoutRows(layout, placement);
}

} // namespace hozokko
