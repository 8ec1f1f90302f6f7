// Row geometry of the cut layout (declared in layout_rows.h).
#include "cutlayout/layout_rows.h"

#include <algorithm>

#include "base/rounding.h"
#include "base/text_value.h"

namespace hozokko {

namespace {

constexpr float firstRowTop = 100;

bool isStockIndex(int stock) {
    return stock >= 0 && stock <= LayoutTables::lastSlot;
}

// Laid parts sit in slots 1..layoutCount. The clamp keeps a damaged count within the slots.
int lastLaidPart(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);
}

} // namespace

void layoutRows(LayoutTables& layout, PlacementState& placement) {
    // Each stock row takes the shown flag of the parts on it, so the last part on a stock decides.
    // A stock with no parts keeps its row's flag.
    for (int i = 1; i <= lastLaidPart(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        if (isStockIndex(part.stock))
            layout.stockRows[static_cast<std::size_t>(part.stock)].shown = part.shown;
    }
    const double spacing = textValue(placement.rowSpacing);
    // Both gaps are made whole numbers. Example: spacing 100 gives 60 between rows of the same
    // material and 110 between materials.
    const int16_t sameMaterialGap = cInt(spacing * 0.5 + 10);
    const int16_t otherMaterialGap = cInt(spacing + 10);
    // The row after the last stock is laid out too; with every slot in use
    // there is none.
    const int lastRow = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot);
    float top = firstRowTop;
    int16_t previousMaterial = 0;
    for (int i = 0; i <= lastRow; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const StockRecord& stock = layout.stocks[slot];
        StockRow& row = layout.stockRows[slot];
        const bool shown = row.shown != 0;
        // A hidden row gets its top and bottom but adds no gap or width, so the next shown row
        // lands where the hidden one would have been. Example: spacing 100 and a first shown stock
        // of material 3, width 50: top 210, bottom 260.
        if (shown)
            top += stock.material == previousMaterial ? sameMaterialGap : otherMaterialGap;
        row.x = 0;
        row.top = top;
        row.bottom = top + stock.width;
        row.length = stock.length;
        if (shown)
            top += stock.width;
        // Every row, shown or hidden, starts again with a candidate count of 1.
        placement.candidateCount[slot] = 1;
        previousMaterial = stock.material;
    }
}

// Makes each part's y relative to its row's top, the inverse of the shift at the end of
// toAbsolute. Overlap warnings are cleared on the way.
void toRowRelative(LayoutTables& layout) {
    for (int i = 1; i <= lastLaidPart(layout); ++i) {
        LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        part.warning = false;
        if (isStockIndex(part.stock))
            part.y -= layout.stockRows[static_cast<std::size_t>(part.stock)].top;
    }
}

void toAbsolute(LayoutTables& layout, PlacementState& placement) {
    const double spacing = textValue(placement.rowSpacing);
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    float top = firstRowTop;
    int16_t previousMaterial = 0;
    for (int i = 0; i < stockCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const StockRecord& stock = layout.stocks[slot];
        // Unlike layoutRows: the gap is not made whole and hidden rows take space.
        const double gap = stock.material == previousMaterial ? spacing * 0.5 : spacing;
        // Example: spacing 100 after a row of the same material gives top + 50 + 10.
        top = static_cast<float>(top + gap + 10);
        StockRow& row = layout.stockRows[slot];
        row.x = 0;
        row.top = top;
        row.bottom = top + stock.width;
        row.length = stock.length;
        top += stock.width;
        placement.candidateCount[slot] = 1;
        previousMaterial = stock.material;
    }
    // The parts move back down by their row's new top, undoing toRowRelative.
    for (int i = 1; i <= lastLaidPart(layout); ++i) {
        LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        part.warning = false;
        if (isStockIndex(part.stock))
            part.y += layout.stockRows[static_cast<std::size_t>(part.stock)].top;
    }
}

bool passesFilter(const StockFilter& filter, int16_t stock) {
    // An empty filter passes every stock.
    return !filter || filter(stock);
}

bool stockShown(const RowFilter& filter, const StockRecord& stock) {
    // Index 0 or below is the list's first entry, which shows every stock.
    if (filter.selectedIndex <= 0)
        return true;
    if (filter.mode == RowFilter::Mode::byThickness) {
        const double value = textValue(filter.selectedText);
        // Compared in single precision: the list shows the stocks' own
        // thicknesses, and 12.7 read back as a double would match no stock.
        return value == 0 || stock.thickness == static_cast<float>(value);
    }
    // By material, a stock shows when its name is selected or the selected entry is the all
    // entry's text.
    return filter.selectedText == stock.materialName || filter.selectedText == filter.allText;
}

std::string allEntryText(bool japanese) {
    return japanese ? "全て" : "ALL";
}

} // namespace hozokko
