// Undo and redo of the hand edits of a cut layout (declared in layout_history.h).
#include "cutlayout/layout_history.h"

#include <algorithm>
#include <utility>

#include "cutlayout/layout_rows.h"

namespace hozokko {

namespace {

constexpr int lastSlot = LayoutTables::lastSlot;

int validStockCount(const LayoutTables& layout) {
    // Counts outside the table's range are clamped so every copy below stays within the tables.
    return std::clamp<int>(layout.stockCount, 0, lastSlot + 1);
}

int validLayoutCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, lastSlot);
}

// Stocks and rows are kept up to one beyond the last stock: the rows are
// laid out that far.
std::size_t keptStocks(const LayoutTables& layout) {
    // Example: stockCount 5 keeps stocks and rows 0..5, six entries, never more than lastSlot + 1.
    return static_cast<std::size_t>(std::min(validStockCount(layout) + 1, lastSlot + 1));
}

} // namespace

LayoutSnapshot takeSnapshot(const LayoutTables& layout, const PlacementState& placement,
                            const MaterialTables& materials) {
    LayoutSnapshot snapshot;
    const std::size_t stocks = keptStocks(layout);
    snapshot.stocks.assign(layout.stocks.begin(), layout.stocks.begin() + stocks);
    snapshot.rows.assign(layout.stockRows.begin(), layout.stockRows.begin() + stocks);
    // Parts are kept from slot 1 because slot 0 holds none.
    snapshot.parts.assign(layout.layoutParts.begin() + 1,
                          layout.layoutParts.begin() + 1 + validLayoutCount(layout));
    snapshot.stockCount = layout.stockCount;
    snapshot.layoutCount = layout.layoutCount;
    snapshot.highestStock = layout.highestStock;
    snapshot.layoutWidth = layout.layoutWidth;
    snapshot.stockCustomized.assign(placement.stockCustomized.begin(),
                                    placement.stockCustomized.begin() +
                                        static_cast<std::ptrdiff_t>(stocks));
    // Each work material's freePlacement flag is stored by position, so undo also restores a
    // change to it.
    for (const MaterialRecord& material : materials.workMaterials)
        snapshot.freePlacement.push_back(material.freePlacement);
    snapshot.rowSpacing = placement.rowSpacing;
    return snapshot;
}

void restoreSnapshot(const LayoutSnapshot& snapshot, LayoutTables& layout,
                     PlacementState& placement, MaterialTables& materials) {
    // Only the kept range is written back. Entries beyond it keep whatever they hold now.
    std::copy(snapshot.stocks.begin(), snapshot.stocks.end(), layout.stocks.begin());
    std::copy(snapshot.rows.begin(), snapshot.rows.end(), layout.stockRows.begin());
    std::copy(snapshot.parts.begin(), snapshot.parts.end(), layout.layoutParts.begin() + 1);
    std::copy(snapshot.stockCustomized.begin(), snapshot.stockCustomized.end(),
              placement.stockCustomized.begin());
    layout.stockCount = snapshot.stockCount;
    layout.layoutCount = snapshot.layoutCount;
    layout.highestStock = snapshot.highestStock;
    layout.layoutWidth = snapshot.layoutWidth;
    const std::size_t materialCount =
        std::min(snapshot.freePlacement.size(), materials.workMaterials.size());
    for (std::size_t m = 0; m < materialCount; ++m)
        materials.workMaterials[m].freePlacement = snapshot.freePlacement[m];
    // The row spacing itself is not restored; `placement` keeps its current value. When it differs
    // from the stored one, positions are made row-relative and then absolute again under the
    // current spacing.
    if (snapshot.rowSpacing != placement.rowSpacing) {
        toRowRelative(layout);
        toAbsolute(layout, placement);
    }
}

WorkSignature workSignature(const WorkTables& work) {
    return {work.workTitle, work.workSize, work.partCount};
}

void LayoutHistory::record(LayoutSnapshot before, const LayoutSnapshot& after) {
    // An edit that changed nothing leaves no entry. Otherwise the oldest entry is dropped beyond
    // `depth`, and any new edit ends the redo chain.
    if (before == after)
        return;
    undo_.push_back(std::move(before));
    if (undo_.size() > depth)
        undo_.pop_front();
    redo_.clear();
}

bool LayoutHistory::undo(LayoutTables& layout, PlacementState& placement,
                         MaterialTables& materials) {
    if (undo_.empty())
        return false;
    // The present state goes to the redo list first, so redo can return to it.
    redo_.push_back(takeSnapshot(layout, placement, materials));
    restoreSnapshot(undo_.back(), layout, placement, materials);
    undo_.pop_back();
    return true;
}

bool LayoutHistory::redo(LayoutTables& layout, PlacementState& placement,
                         MaterialTables& materials) {
    if (redo_.empty())
        return false;
    // The mirror of undo: the present state goes back onto the undo list before the redo entry is
    // applied.
    undo_.push_back(takeSnapshot(layout, placement, materials));
    restoreSnapshot(redo_.back(), layout, placement, materials);
    redo_.pop_back();
    return true;
}

void LayoutHistory::clear() {
    undo_.clear();
    redo_.clear();
}

bool LayoutHistory::follow(const WorkSignature& work) {
    // History is cleared only when the title, size or part count of the work differ from those
    // last followed. Only then does this return true.
    if (work == work_)
        return false;
    work_ = work;
    clear();
    return true;
}

} // namespace hozokko
