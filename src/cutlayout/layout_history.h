// Undo and redo of the hand edits of a cut layout: each edit keeps the
// layout as it was before, so that a beginner who drops a piece in the
// wrong place can take it back. The history belongs to one work at one
// size; a change of either clears it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cutlayout/placement_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// What a hand edit can change: the stocks, their rows and the laid parts
// (the used slots only), the counters, the stocks' customised marks and the
// materials' free placement (the material dialog sets it).
struct LayoutSnapshot {
    std::vector<StockRecord> stocks;
    std::vector<StockRow> rows;
    std::vector<LayoutPart> parts; // slots 1..layoutCount
    int16_t stockCount = 0;
    int16_t layoutCount = 0;
    int16_t highestStock = 0;
    float layoutWidth = 0;
    std::vector<int16_t> stockCustomized;
    std::vector<std::string> freePlacement;
    // The spacing the rows were laid out with.
    std::string rowSpacing;

    bool operator==(const LayoutSnapshot&) const = default;
};

LayoutSnapshot takeSnapshot(const LayoutTables& layout, const PlacementState& placement,
                            const MaterialTables& materials);

// Puts the tables back as the snapshot holds them. When the row spacing
// changed since, the parts keep their places in their rows and the rows are
// laid out with the current spacing.
void restoreSnapshot(const LayoutSnapshot& snapshot, LayoutTables& layout,
                     PlacementState& placement, MaterialTables& materials);

// The work a history belongs to: its title, size and number of parts.
struct WorkSignature {
    std::string title;
    std::array<float, 3> size{};
    int32_t partCount = 0;

    bool operator==(const WorkSignature&) const = default;
};
WorkSignature workSignature(const WorkTables& work);

class LayoutHistory {
public:
    // At least 50 steps are kept; the oldest go first.
    static constexpr std::size_t depth = 100;

    // Records an edit that turned `before` into the current tables; nothing
    // when they are equal. Clears what could be redone.
    void record(LayoutSnapshot before, const LayoutSnapshot& after);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }

    // Each returns false when there is nothing to take back or redo.
    bool undo(LayoutTables& layout, PlacementState& placement, MaterialTables& materials);
    bool redo(LayoutTables& layout, PlacementState& placement, MaterialTables& materials);

    void clear();
    // Clears the history when the work is not the one it was kept for.
    // Returns true when it was cleared.
    bool follow(const WorkSignature& work);

private:
    std::deque<LayoutSnapshot> undo_;
    std::deque<LayoutSnapshot> redo_;
    WorkSignature work_;
};

} // namespace hozokko
