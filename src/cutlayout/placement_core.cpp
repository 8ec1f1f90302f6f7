// The placement loop and the placing of one part on one stock (declared in
// placement_core.h).
#include "cutlayout/placement_core.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/rounding.h"
#include "cutlayout/exchange_sort.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/placement.h"

namespace hozokko {

namespace {

// Highest stock slot index. A part pushed past it is held on this slot and gets the warning flag.
constexpr int lastSlot = LayoutTables::lastSlot;
// A turned part that leaves less than this of the stock's length is a tight
// fit: it is turned all the same and marked.
constexpr float tightFitRest = 5;

// Turns a signed table index into a vector subscript.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Swaps the two extents and flips the flag between 0 and 1. Turning twice restores the extents,
// and restores a flag that was 0 or 1.
void rotate(LayoutPart& part) {
    std::swap(part.length, part.width);
    part.rotated = part.rotated == 0 ? 1 : 0;
}

// Point 1 of a stock is its row's top-left corner.
void startCandidates(PlacementState& placement, int16_t stock, const StockRow& row) {
    auto& points = placement.candidates[slot(stock)];
    if (points.empty())
        points.resize(1);
    points[0].x = row.x;
    points[0].y = row.top;
    points[0].used = false;
    // Points left over from an earlier pass stay in the vector past the count. Later steps ignore
    // them, and addCornersOf overwrites them.
    placement.candidateCount[slot(stock)] = 1;
}

// The three corners a placed part leaves free, then the points in order of
// y and, for equal y, of x (compared as x + y, in single precision). Points
// past the capacity are dropped.
void addCornersOf(PlacementState& placement, int16_t stock, const LayoutPart& part) {
    auto& points = placement.candidates[slot(stock)];
    int16_t& count = placement.candidateCount[slot(stock)];
    const float kerf = placement.kerf;
    // The corners are right of the part at its top, diagonally below-right, and below it at its
    // left, each a kerf away. Example: a part at (0,0) with length 600, width 300 and kerf 1 gives
    // (601,0), (601,301) and (0,301).
    const CandidatePoint corners[] = {
        {part.x + part.length + kerf, part.y, false, 0},
        {part.x + part.length + kerf, part.y + part.width + kerf, false, 0},
        {part.x, part.y + part.width + kerf, false, 0},
    };
    for (const CandidatePoint& corner : corners) {
        // Once the count reaches pointCapacity, the remaining corners of this part are lost.
        if (count >= PlacementState::pointCapacity)
            break;
        // The vector only grows, one slot at a time, so it never shrinks below earlier passes.
        points.resize(std::max<std::size_t>(points.size(), slot(count + 1)));
        points[slot(count)] = corner;
        ++count;
    }
    // Only the valid prefix is sorted, so stale entries past the count keep their place.
    std::vector<CandidatePoint> valid(points.begin(), points.begin() + count);
    // With equal y, the sums order by x. Example: y 301 with x 0 and x 601 gives 301 before 902,
    // so the left point comes first.
    const auto before = [](const CandidatePoint& a, const CandidatePoint& b) {
        if (a.y != b.y)
            return a.y < b.y;
        const float sumA = a.x + a.y;
        const float sumB = b.x + b.y;
        return sumA < sumB;
    };
    // With a NaN coordinate, every y comparison is false and the comparator falls through to the
    // sums. Such lists go to exchangeSortLiteral instead of exchangeSort.
    const bool ordered = std::none_of(valid.begin(), valid.end(), [](const CandidatePoint& c) {
        return std::isnan(c.x) || std::isnan(c.y);
    });
    if (ordered)
        exchangeSort(valid, before);
    else
        exchangeSortLiteral(valid, before);
    // The sorted points overwrite positions 0..count-1, so the first unused point in vector order
    // is the highest, leftmost one.
    std::copy(valid.begin(), valid.end(), points.begin());
}

int16_t validLayoutCount(const LayoutTables& layout) {
    // Keeps the part loops, which run over 1..count, inside the table. A negative layoutCount
    // gives 0 and a larger one gives lastSlot.
    return static_cast<int16_t>(std::clamp<int>(layout.layoutCount, 0, lastSlot));
}

} // namespace

void initialiseStock(StockRecord& stock, const MaterialRecord& material, int16_t materialIndex) {
    stock.thickness = material.thickness;
    stock.length = material.length;
    stock.width = material.width;
    stock.materialName = material.name;
    // The unit price goes through cLng before it is stored.
    stock.price = cLng(material.unitPrice);
    stock.material = materialIndex;
}

bool tryPlacePart(LayoutTables& layout, PlacementState& placement, CollisionIndex& index,
                  int16_t partIndex, int16_t stock) {
    LayoutPart& part = layout.layoutParts[slot(partIndex)];
    // The stock spans top..top+width vertically in its row, so bottom is the lowest y a part may
    // reach.
    const float top = layout.stockRows[slot(stock)].top;
    const float stockWidth = layout.stocks[slot(stock)].width;
    const float stockLength = layout.stocks[slot(stock)].length;
    const float bottom = top + stockWidth;
    auto& points = placement.candidates[slot(stock)];
    // A negative count tries no point, and a count larger than the vector is cut to the vector's
    // size.
    const std::size_t count =
        std::min(points.size(), slot(std::max<int>(placement.candidateCount[slot(stock)], 0)));

    // Marking the point used keeps any later part on this stock from starting there.
    const auto placeHere = [&](CandidatePoint& c) {
        part.x = c.x;
        part.y = c.y;
        c.used = true;
    };
    // The per-point hint is handed to the collision test. The part is placed only when it overlaps
    // nothing.
    const auto placeAt = [&](CandidatePoint& c, std::size_t j) {
        if (index.collides(partIndex, c.x, c.y, &index.pointHint(stock, j)))
            return false;
        placeHere(c);
        return true;
    };

    // Points are tried in their sorted order, highest then leftmost. The first one that takes the
    // part wins.
    for (std::size_t j = 0; j < count; ++j) {
        CandidatePoint& c = points[j];
        if (c.used)
            continue;
        // A part wider than the stock is turned at each point it is tried on. If both extents
        // exceed the width, it flips again at the next point.
        if (part.width > stockWidth)
            rotate(part);
        if (c.y + part.width > bottom)
            continue;
        if (c.x + part.length <= stockLength) {
            const bool atTopEdge = c.y == top;
            const bool fitsTurned = c.x + part.width <= stockLength && c.y + part.length <= bottom;
            const float restTurned = stockLength - (c.x + part.width);
            // Example: stock width 600, part 600 long by 400 wide at the row's top. Turned, it is
            // 400 long and 600 wide, and spans the stock's width exactly.
            if (atTopEdge && part.length == stockWidth) {
                // As long as the stock is wide: lies across it.
                rotate(part);
            } else if (atTopEdge && part.width == stockWidth) {
                // Already fills the stock's width.
            } else if (fitsTurned && 0 < restTurned && restTurned < tightFitRest) {
                rotate(part);
                part.warning = true;
            } else {
                if (fitsTurned && (stockLength == part.width || stockWidth == part.width))
                    rotate(part);
                // This second turn lays a part longer than wide with its length across, when that
                // still ends above the bottom. It can undo the turn made just before.
                if (part.width < part.length && c.y + part.length < bottom)
                    rotate(part);
            }
            // On a collision the part keeps its orientation and the next point is tried.
            if (placeAt(c, j))
                return true;
            continue;
        }
        // Too long here: try it turned. The collision test runs whether or
        // not the part fits, because it truncates the point to whole
        // millimetres for every later part tried there.
        rotate(part);
        const bool fitsAcross = c.y + part.width <= bottom;
        const bool fitsAlong = c.x + part.length <= stockLength;
        const bool collides = index.collides(partIndex, c.x, c.y, &index.pointHint(stock, j));
        if (fitsAcross && fitsAlong && !collides) {
            placeHere(c);
            return true;
        }
        // Turned back, so the next point starts from the orientation the part came with.
        rotate(part);
    }
    // No point took the part, and it may be left in either orientation.
    return false;
}

void placeParts(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                const LanguageTable& language, const LetEventsRun& letEventsRun) {
    if (layout.layoutCount <= 0)
        return;
    int16_t stock = 0;
    layout.highestStock = 0;
    layout.stockCount = 0;
    // buildMaterialOrder fills placement.materialOrder before the loop takes its copy.
    buildMaterialOrder(layout, placement, language);
    CollisionIndex index(layout);
    const int16_t partCount = validLayoutCount(layout);
    const std::vector<int16_t> materialOrder = placement.materialOrder;

    for (const int16_t material : materialOrder) {
        // Called once per material, before any of that material's parts are handled.
        if (letEventsRun)
            letEventsRun();
        std::vector<int16_t> partsOfMaterial;
        // Part slot 0 is not used; parts are 1..partCount.
        for (int16_t i = 1; i <= partCount; ++i)
            if (layout.layoutParts[slot(i)].material == material)
                partsOfMaterial.push_back(i);

        // Each stock gets two passes. In the first, a stock holding parts of this material is
        // initialised and highestStock raised, then the loop repeats on the same stock. In the
        // second, those parts are placed.
        bool first = true;
        bool stockSlotsUsedUp = false;
        for (;;) {
            // Before every pass the rows are laid out again and the stock's points reset to its
            // row's corner.
            layoutRows(layout, placement);
            startCandidates(placement, stock, layout.stockRows[slot(stock)]);
            if (first) {
                const auto firstPart =
                    std::find_if(partsOfMaterial.begin(), partsOfMaterial.end(), [&](int16_t i) {
                        return layout.layoutParts[slot(i)].stock == stock;
                    });
                if (firstPart != partsOfMaterial.end()) {
                    if (placement.stockCustomized[slot(stock)] == 0)
                        initialiseStock(layout.stocks[slot(stock)],
                                        layoutMaterial(materials, material), material);
                    // highestStock stays one past the last opened stock. Example: opening stock 0
                    // gives 1, and a part failing there moves to stock 1 without raising it.
                    ++layout.highestStock;
                    first = false;
                    continue;
                }
            } else {
                for (const int16_t i : partsOfMaterial) {
                    LayoutPart& part = layout.layoutParts[slot(i)];
                    if (part.stock != stock)
                        continue;
                    if (tryPlacePart(layout, placement, index, i, stock)) {
                        addCornersOf(placement, stock, part);
                    } else {
                        // A part that fits nowhere here moves to the next stock, where the next
                        // pass tries it.
                        ++part.stock;
                        if (part.stock > lastSlot) {
                            part.stock = lastSlot;
                            part.warning = true;
                        }
                        layout.highestStock = std::max(layout.highestStock, part.stock);
                    }
                    // The collision index is told of every part handled, placed or moved.
                    index.update(i);
                }
            }
            // Example: stock 0 is opened (highestStock 1), and a part moves to 1, so stock becomes
            // 1. Stock 1 opens (highestStock 2), and stock 2 holds no part, so the material ends
            // with stock at 2.
            if (stock < layout.highestStock) {
                if (stock == lastSlot) {
                    // Every stock slot is in use: the remaining parts stay unplaced.
                    layout.stockCount = lastSlot + 1;
                    stockSlotsUsedUp = true;
                    break;
                }
                ++stock;
                ++layout.stockCount;
                first = true;
                continue;
            }
            // Every part of any material whose y is still negative is sent to highestStock. That
            // is the stock the next material's first pass opens.
            for (int16_t i = 1; i <= partCount; ++i)
                if (layout.layoutParts[slot(i)].y < 0)
                    layout.layoutParts[slot(i)].stock = layout.highestStock;
            break;
        }
        if (stockSlotsUsedUp)
            break;
    }
    // After all materials, the markers are set and the rows laid out once more for the final
    // positions.
    index.layLatestMarkers(placement.collisionMarkers);
    layoutRows(layout, placement);
}

} // namespace hozokko
