// Filling and maintaining the cut-layout tables (declared in layout_operations.h).
#include "cutlayout/layout_operations.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/rounding.h"
#include "base/text_value.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/pack_left.h"

namespace hozokko {

namespace {

constexpr int lastSlot = LayoutTables::lastSlot;
// The layout is never narrower than this, even when every stock and material is shorter.
constexpr float narrowestLayoutWidth = 1900;

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Work parts are read from slots 1..partCount, clamped to the table's capacity.
int validPartCount(const WorkTables& work) {
    return std::clamp<int>(work.partCount, 0, WorkTables::capacity);
}

int validLayoutCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, lastSlot);
}

int validStockCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.stockCount, 0, lastSlot + 1);
}

// A part of width 0 takes its material's standard width, in the work itself.
void defaultWidth(PartRecord& part, const MaterialRecord& material) {
    if (part.width == 0)
        part.width = material.width;
}

// The values a layout part takes from its work part and material; its
// position, stock and orientation flags stay.
void takeWorkValues(LayoutPart& target, const PartRecord& part, const MaterialRecord& material) {
    // initialWidth keeps the unturned width. laidOutAsSheets compares it with the material's
    // width.
    target.width = part.width;
    target.length = part.length;
    target.initialWidth = part.width;
    target.thickness = material.thickness;
    target.materialName = material.name;
    target.material = part.material;
    target.typeNumber = part.typeNumber;
    target.endOffsets = part.endOffsets;
    // Only the first four end angles are taken from the work part.
    std::copy_n(part.endAngles.begin(), 4, target.endAngles.begin());
}

// Fresh values from the work are unturned: turn them the way the part lies.
void reapplyOrientation(LayoutPart& part) {
    // Mirroring comes first, then turning over, then the swap for rotation. For example, a
    // 600-long, 90-wide part with rotated == 1 ends 90 long and 600 wide.
    if (part.mirrored)
        exchangeEnds(part);
    if (part.turnedOver)
        turnOverEnds(part);
    if (part.rotated == 1)
        std::swap(part.length, part.width);
}

void takeMaterialSize(StockRecord& stock, const MaterialRecord& material) {
    stock.thickness = material.thickness;
    stock.width = material.width;
    stock.length = material.length;
    stock.materialName = material.name;
    // The unit price is rounded to a whole number.
    stock.price = cLng(material.unitPrice);
}

// Appends a layout part for a work part new to the layout, on stock `stock`.
int16_t appendLayoutPart(PartRecord& part, const MaterialRecord& material, int16_t stock,
                         LayoutTables& layout, PlacementState& placement) {
    // The caller must make sure the table has room. syncLayoutWithWork checks for lastSlot before
    // calling this.
    const auto index = static_cast<int16_t>(++layout.layoutCount);
    LayoutPart& added = layout.layoutParts[slot(index)];
    // A new part starts unturned: whatever an earlier part left in the slot
    // must not turn it.
    added = LayoutPart{};
    added.stock = stock;
    StockRecord& stockRecord = layout.stocks[slot(stock)];
    stockRecord.typeNumber = part.typeNumber;
    takeMaterialSize(stockRecord, material);
    // The rows are laid out after the stock takes its material's size, so the row top and x read
    // next are current. The new part starts at its row's top-left.
    layoutRows(layout, placement);
    stockRecord.rowTop = layout.stockRows[slot(stock)].top;
    stockRecord.rowX = layout.stockRows[slot(stock)].x;
    added.y = stockRecord.rowTop;
    added.x = stockRecord.rowX;
    added.key = part.key;
    added.groupType = material.groupType;
    defaultWidth(part, material);
    takeWorkValues(added, part, material);
    reapplyOrientation(added);
    // Marks the entry at stockCount, not at `stock`, and only when that index lies inside the
    // table.
    if (layout.stockCount <= lastSlot)
        placement.stockCustomized[slot(layout.stockCount)] = 1;
    layout.layoutWidth = widestStockLength(layout);
    // The new part becomes both the pointed and the selected piece.
    placement.pointedPart = index;
    placement.selectedPart = index;
    return index;
}

// Deletes the layout parts whose key is no longer in the work; the others
// keep their order. Returns how many were deleted.
int32_t deleteStaleParts(const WorkTables& work, LayoutTables& layout, PlacementState& placement) {
    std::unordered_set<std::string> workKeys;
    for (int b = 1; b <= validPartCount(work); ++b)
        workKeys.insert(work.parts[slot(b)].key);
    const int count = validLayoutCount(layout);
    // newIndex maps old slots to new ones. Deleted parts map to 0, so a pointed or selected part
    // that was deleted becomes 0.
    std::vector<int16_t> newIndex(slot(count + 1), 0);
    int16_t kept = 0;
    for (int i = 1; i <= count; ++i) {
        if (!workKeys.contains(layout.layoutParts[slot(i)].key))
            continue;
        // The compaction is stable. For example, with keys A, B, C and B gone, C moves from 3 to
        // 2, selection 3 becomes 2, and selection 2 becomes 0.
        newIndex[slot(i)] = ++kept;
        if (kept != i)
            layout.layoutParts[slot(kept)] = std::move(layout.layoutParts[slot(i)]);
    }
    const auto renumber = [&](int16_t& index) {
        if (index >= 1 && index <= count)
            index = newIndex[slot(index)];
    };
    renumber(placement.pointedPart);
    renumber(placement.selectedPart);
    layout.layoutCount = kept;
    return count - kept;
}

} // namespace

const MaterialRecord& layoutMaterial(const MaterialTables& materials, int index) {
    // An index outside the materials gives one shared default record, so callers always get a
    // reference to read.
    static const MaterialRecord none;
    if (index < 0 || index >= materials.materialCount())
        return none;
    return materials.workMaterials[slot(index)];
}

bool laidOutAsSheets(const LayoutTables& layout, const MaterialTables& materials,
                     int16_t material) {
    const MaterialRecord& record = layoutMaterial(materials, material);
    // Free placement set to 1 is enough on its own. Otherwise any part cut narrower than its
    // material counts; for example, width 45 from a 90-wide material.
    if (textValue(record.freePlacement) == 1)
        return true;
    // Widths held in single precision on a 0.05-mm grid.
    constexpr float tolerance = 1e-3f;
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (part.material == material && part.initialWidth < record.width - tolerance)
            return true;
    }
    return false;
}

void clearLayout(LayoutTables& layout, PlacementState& placement) {
    // Every slot is reset, not just the laid ones. notLaidY marks a part as not placed, while its
    // sizes and keys stay.
    for (LayoutPart& part : layout.layoutParts) {
        part.y = notLaidY;
        part.x = 0;
        part.stock = 0;
        part.warning = false;
        part.rotated = 0;
        part.turnedOver = false;
        part.mirrored = false;
    }
    layout.layoutPresent = false;
    placement.lastPointedPart = -1;
    layout.layoutCount = 0;
    layout.stockCount = 0;
    layout.highestStock = 0;
}

int32_t copyWorkToLayout(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                         PlacementState& placement) {
    // Clears every customised mark, before the parts are copied.
    std::fill(placement.stockCustomized.begin(), placement.stockCustomized.end(), 0);
    const int partCount = validPartCount(work);
    // Work slot i goes to layout slot i. For example, with lastSlot + 5 work parts, 5 are left out
    // and counted in the return value.
    const int copied = std::min(partCount, lastSlot);
    for (int i = 1; i <= copied; ++i) {
        PartRecord& part = work.parts[slot(i)];
        const MaterialRecord& material = layoutMaterial(materials, part.material);
        defaultWidth(part, material);
        LayoutPart& target = layout.layoutParts[slot(i)];
        target.key = part.key;
        takeWorkValues(target, part, material);
        target.stock = 0;
        target.groupType = material.groupType;
        target.y = notLaidY;
        // The width is only ever raised, from its current value, to the longest material length.
        layout.layoutWidth = std::max(layout.layoutWidth, material.length);
    }
    layout.layoutWidth = std::max(layout.layoutWidth, narrowestLayoutWidth);
    layout.layoutCount = static_cast<int16_t>(copied);
    return partCount - copied;
}

SyncReport syncLayoutWithWork(WorkTables& work, const MaterialTables& materials,
                              LayoutTables& layout, PlacementState& placement,
                              bool verticalGuideShown) {
    SyncReport report;
    // The last layout part of each key, as the work parts look them up.
    std::unordered_map<std::string, int16_t> layoutPartByKey;
    // A later slot with the same key overwrites an earlier one, so only the last one is refreshed.
    for (int i = 1; i <= validLayoutCount(layout); ++i)
        layoutPartByKey[layout.layoutParts[slot(i)].key] = static_cast<int16_t>(i);

    for (int b = 1; b <= validPartCount(work); ++b) {
        PartRecord& part = work.parts[slot(b)];
        const MaterialRecord& material = layoutMaterial(materials, part.material);

        int stockOfMaterial = -1;
        // Every stock of the part's material is refreshed. stockOfMaterial ends as the last of
        // them.
        for (int s = 0; s < validStockCount(layout); ++s) {
            StockRecord& stock = layout.stocks[slot(s)];
            if (stock.material != part.material)
                continue;
            stock.typeNumber = part.typeNumber;
            stock.thickness = material.thickness;
            stock.width = material.width;
            stock.materialLength = material.length;
            // A nonzero stock length is kept as it is. Only a zero length takes the material's
            // length.
            if (stock.length == 0)
                stock.length = material.length;
            stock.materialName = material.name;
            stock.price = cLng(material.unitPrice);
            stockOfMaterial = s;
        }

        if (const auto found = layoutPartByKey.find(part.key); found != layoutPartByKey.end()) {
            LayoutPart& existing = layout.layoutParts[slot(found->second)];
            defaultWidth(part, material);
            takeWorkValues(existing, part, material);
            reapplyOrientation(existing);
            layout.layoutWidth = std::max(layout.layoutWidth, material.length);
            continue;
        }

        // A part whose key is not in the layout yet, when the table is full, is counted as left
        // out, not appended.
        if (layout.layoutCount >= lastSlot) {
            ++report.partsLeftOut;
            continue;
        }
        if (stockOfMaterial < 0) {
            // Inserting at index stockCount gives a new stock at slot stockCount - 1 after the
            // call, and it takes this part's material.
            placement.currentStock = layout.stockCount;
            if (!insertStock(layout, placement)) {
                ++report.partsLeftOut;
                continue;
            }
            stockOfMaterial = layout.stockCount - 1;
            layout.stocks[slot(stockOfMaterial)].material = part.material;
        }
        const int16_t added = appendLayoutPart(
            part, material, static_cast<int16_t>(stockOfMaterial), layout, placement);
        // Recording the new slot means a later work part with the same key refreshes this part
        // instead of appending another.
        layoutPartByKey[part.key] = added;
        ++report.appendedParts;
    }

    // Stale parts are deleted only after all appends. The new slots in the map are not used after
    // this point.
    report.deletedParts = deleteStaleParts(work, layout, placement);

    // While the vertical guide is shown, positions are left as they are. Otherwise every stock is
    // packed to the left.
    if (!verticalGuideShown)
        for (int s = 0; s < validStockCount(layout); ++s)
            packLeft(layout, materials, placement, static_cast<int16_t>(s), layout.layoutWidth);
    return report;
}

bool insertStock(LayoutTables& layout, PlacementState& placement) {
    const int at = placement.currentStock;
    if (layout.stockCount > lastSlot || at < 0 || at > lastSlot)
        return false;
    // Positions are made relative to rows before the shift and absolute again after it, so parts
    // move with their rows.
    toRowRelative(layout);
    ++layout.stockCount;
    ++layout.highestStock;
    // For example, with stocks 0..2 and at = 1: stocks[3] takes stocks[2], stocks[2] takes a copy
    // of stocks[1], and parts on stock 2 move to 3.
    for (int i = layout.stockCount - 1; i >= at + 2; --i)
        layout.stocks[slot(i)] = layout.stocks[slot(i - 1)];
    if (at + 1 <= lastSlot)
        layout.stocks[slot(at + 1)] = layout.stocks[slot(at)];
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        LayoutPart& part = layout.layoutParts[slot(i)];
        // Parts on lastSlot itself are not moved, because no slot lies past it.
        if (part.stock > at && part.stock < lastSlot)
            ++part.stock;
    }
    toAbsolute(layout, placement);
    layoutRows(layout, placement);
    return true;
}

float widestStockLength(const LayoutTables& layout) {
    float widest = narrowestLayoutWidth;
    for (int s = 0; s < validStockCount(layout); ++s)
        widest = std::max(widest, layout.stocks[slot(s)].length);
    return widest;
}

void updateRemaining(LayoutTables& layout, int16_t stock) {
    if (stock < 0 || stock > lastSlot)
        return;
    float rightEnd = 0;
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (part.stock == stock)
            rightEnd = std::max(rightEnd, part.x + part.length);
    }
    StockRecord& record = layout.stocks[slot(stock)];
    // For example, a length of 1820 with parts ending at 1203 leaves 617.
    record.remaining = record.length - rightEnd;
}

void exchangeEnds(LayoutPart& part) {
    // Swaps the two ends: angles 0 and 1, angles 2 and 3, and offsets 1..4 with 5..8 crosswise.
    // Calling it twice restores the part.
    std::swap(part.endAngles[0], part.endAngles[1]);
    std::swap(part.endAngles[2], part.endAngles[3]);
    std::swap(part.endOffsets[7], part.endOffsets[3]);
    std::swap(part.endOffsets[8], part.endOffsets[4]);
    std::swap(part.endOffsets[1], part.endOffsets[5]);
    std::swap(part.endOffsets[2], part.endOffsets[6]);
}

void turnOverEnds(LayoutPart& part) {
    // Each angle becomes its supplement, for example 45 becomes 135, and the offsets swap within
    // each end. Applying it twice restores the part, since 180 - (180 - a) = a.
    part.endAngles[0] = 180 - part.endAngles[0];
    part.endAngles[1] = 180 - part.endAngles[1];
    std::swap(part.endOffsets[1], part.endOffsets[3]);
    std::swap(part.endOffsets[2], part.endOffsets[4]);
    std::swap(part.endOffsets[5], part.endOffsets[7]);
    std::swap(part.endOffsets[6], part.endOffsets[8]);
}

} // namespace hozokko
