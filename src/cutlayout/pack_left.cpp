// Left-packing of a stock with shared angled cuts (declared in pack_left.h).
#include "cutlayout/pack_left.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/rounding.h"
#include "base/text_value.h"
#include "cutlayout/exchange_sort.h"
#include "cutlayout/layout_operations.h"

namespace hozokko {

namespace {

struct PackEntry {
    int16_t part = 0;
    float x = 0;
    float length = 0;
    bool sharedCut = false;
    bool pointed = false;
};

// Sorts the entries by x. When any x is NaN, the literal variant of the exchange sort is used
// instead of the plain one.
void sortByX(std::vector<PackEntry>& entries) {
    const auto before = [](const PackEntry& a, const PackEntry& b) { return a.x < b.x; };
    const bool ordered = std::none_of(entries.begin(), entries.end(),
                                      [](const PackEntry& e) { return std::isnan(e.x); });
    if (ordered)
        exchangeSort(entries, before);
    else
        exchangeSortLiteral(entries, before);
}

// An end angle folded onto 0..90 after being made whole (toward minus infinity).
double foldedAngle(float angle) {
    // Example: 120.7 becomes 120 and then folds to 60. 45.5 becomes 45. 90 stays 90.
    const double whole = intFloor(angle);
    return whole > 90 ? 180 - whole : whole;
}

// True when one angle is below square and the other above, such as 60 and 120. A square end (90)
// never qualifies.
bool onOppositeSidesOfSquare(float a, float b) {
    return (a < 90 && b > 90) || (a > 90 && b < 90);
}

// Places `next` after `previous`, sharing the angled cut between them when
// their facing ends are cut at complementary angles.
void placeBehind(const LayoutTables& layout, const PackEntry& previous, PackEntry& next,
                 float kerf) {
    const PackedStart start =
        packBehind(layout.layoutParts[static_cast<std::size_t>(previous.part)], previous.x,
                   layout.layoutParts[static_cast<std::size_t>(next.part)], kerf);
    next.x = start.x;
    next.sharedCut = start.sharedCut;
}

} // namespace

// The previous piece's right end (endAngles[1]) faces the next piece's left end (endAngles[0]).
// Example: previous at 0, length 500, right end 60, next left end 120, both runs 20, kerf 3. The
// folded angles sum to 120 and lie on opposite sides of square, so the cut is shared and next
// starts at 500 - 20 + 3 = 483 with sharedCut set. Unshared, it would start at 503.
PackedStart packBehind(const LayoutPart& previous, float previousX, const LayoutPart& next,
                       float kerf) {
    const float previousAngle = previous.endAngles[1];
    const float nextAngle = next.endAngles[0];
    const bool shareCut = foldedAngle(previousAngle) + foldedAngle(nextAngle) <= 180 &&
                          nextAngle != 90 && previousAngle != 90 &&
                          onOppositeSidesOfSquare(previousAngle, nextAngle);
    if (!shareCut)
        return {previousX + previous.length + kerf, false};
    const float nextRun = std::fabs(next.endOffsets[5] + next.endOffsets[7]);
    const float previousRun = std::fabs(previous.endOffsets[3] + previous.endOffsets[1]);
    // The smaller of the two facing runs is the overlap the shared cut allows.
    const float run = nextRun < previousRun ? nextRun : previousRun;
    const float previousLeftRun = std::fabs(previous.endOffsets[5] + previous.endOffsets[7]);
    // The overlap is taken from the previous piece's end only while its own left run stays left of
    // that point. Otherwise next starts one run past previousX.
    const float x = previousX + previousLeftRun < previousX + previous.length - run
                        ? previousX + previous.length - run + kerf
                        : previousX + run + kerf;
    return {x, nextRun == previousRun};
}

void packLeft(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
              int16_t stock, float startX) {
    // highestStock is raised before the range check.
    if (stock > layout.highestStock)
        layout.highestStock = stock;
    if (stock < 0 || stock > LayoutTables::lastSlot)
        return;
    const StockRecord& stockRecord = layout.stocks[static_cast<std::size_t>(stock)];
    // With free placement nothing is moved, and currentStock is left as it was.
    if (textValue(layoutMaterial(materials, stockRecord.material).freePlacement) == 1)
        return;

    std::vector<PackEntry> entries;
    // Slot 0 is not a part, so the scan runs over 1..layoutCount, capped at the last slot.
    const int lastPart = std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);
    for (int i = 1; i <= lastPart; ++i) {
        const LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        if (part.stock != stock)
            continue;
        entries.push_back({static_cast<int16_t>(i), part.x, part.length, part.sharedCut,
                           i == placement.pointedPart});
    }
    sortByX(entries);

    const auto pointed =
        std::find_if(entries.begin(), entries.end(), [](const PackEntry& e) { return e.pointed; });
    // Pieces that end before startX include the pointed piece itself at its old place. When no
    // piece qualifies, end stays 0 and the dropped piece sorts first.
    if (pointed != entries.end()) {
        // The dropped piece goes behind the piece it was dropped after.
        float end = 0;
        for (const PackEntry& entry : entries)
            if (entry.x + entry.length < startX)
                end = entry.x + entry.length;
        pointed->x = end;
        sortByX(entries);
    }

    // A first piece lying right of 0 is moved to 0. At the stock's left end it cannot share a cut.
    if (!entries.empty() && entries.front().x > 0) {
        entries.front().x = 0;
        entries.front().sharedCut = false;
    }
    // Each x is computed from the one just set, so the order must run from left to right.
    for (std::size_t j = 1; j < entries.size(); ++j)
        placeBehind(layout, entries[j - 1], entries[j], placement.kerf);

    for (const PackEntry& entry : entries) {
        LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(entry.part)];
        part.x = entry.x;
        // Example: a piece at 483 with length 600 on a 1000 stock ends at 1083, so it is flagged.
        part.warning = entry.x + entry.length > stockRecord.length;
        part.sharedCut = entry.sharedCut;
    }
    // When nothing is selected, the index is 0 and slot 0's stock is taken.
    const int selected = std::clamp<int>(placement.selectedPart, 0, LayoutTables::lastSlot);
    placement.currentStock = layout.layoutParts[static_cast<std::size_t>(selected)].stock;
}

} // namespace hozokko
