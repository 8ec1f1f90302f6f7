// Automatic placement: ordering the parts and running the placement
// (declared in placement.h).
#include "cutlayout/placement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "cutlayout/exchange_sort.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/placement_core.h"

namespace hozokko {

namespace {

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

int validLayoutCount(const LayoutTables& layout) {
    // The count is clamped to 0..lastSlot so that each loop over 1..count stays inside
    // layoutParts.
    return std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);
}

// Orders the records at `positions` (ascending table indices) among
// themselves with the exchange procedure; `greater(a, b)` says a must come
// before b. `hasNaN` tells when keys are not ordered and the literal
// procedure must run.
template <typename Greater, typename HasNaN>
void exchangeAt(LayoutTables& layout, const std::vector<int>& positions, Greater greater,
                HasNaN hasNaN) {
    if (positions.size() < 2)
        return;
    std::vector<int> order = positions;
    const auto before = [&](int a, int b) {
        return greater(layout.layoutParts[slot(a)], layout.layoutParts[slot(b)]);
    };
    // If any key is NaN, comparisons can be false both ways and the result depends on the exact
    // exchange sequence, so the literal procedure runs instead.
    const bool ordered = std::none_of(order.begin(), order.end(),
                                      [&](int i) { return hasNaN(layout.layoutParts[slot(i)]); });
    if (ordered)
        exchangeSort(order, before);
    else
        exchangeSortLiteral(order, before);
    // The records are moved into a buffer first and then written back into the original positions,
    // so slots outside the positions are untouched. For example, positions {2,5,7} sorted to
    // {7,2,5} put the old slot 7 in 2, the old 2 in 5 and the old 5 in 7.
    std::vector<LayoutPart> moved;
    moved.reserve(order.size());
    for (const int from : order)
        moved.push_back(std::move(layout.layoutParts[slot(from)]));
    for (std::size_t k = 0; k < positions.size(); ++k)
        layout.layoutParts[slot(positions[k])] = std::move(moved[k]);
}

// The exchange pass whose condition also asks for equal `groupKey`s: parts
// of different groups never change places, so each group is ordered on its
// own. A key holding NaN equals nothing, so such a part stays where it is.
template <typename GroupKey, typename Greater, typename KeyHasNaN, typename ValueHasNaN>
void exchangeWithinGroups(LayoutTables& layout, GroupKey groupKey, Greater greater,
                          KeyHasNaN keyHasNaN, ValueHasNaN valueHasNaN) {
    using Key = decltype(groupKey(std::declval<const LayoutPart&>()));
    // Positions are pushed in ascending order, which exchangeAt requires. Groups are disjoint, so
    // the order in which the map visits them does not change the result.
    std::map<Key, std::vector<int>> groups;
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (!keyHasNaN(part))
            groups[groupKey(part)].push_back(i);
    }
    for (const auto& [key, positions] : groups)
        exchangeAt(layout, positions, greater, valueHasNaN);
}

} // namespace

void sortLayoutParts(LayoutTables& layout) {
    // The first pass orders all parts 1..count by thickness alone, which builds the runs that the
    // next two passes order within.
    std::vector<int> all(slot(validLayoutCount(layout)));
    std::iota(all.begin(), all.end(), 1);
    exchangeAt(
        layout, all,
        [](const LayoutPart& a, const LayoutPart& b) { return a.thickness > b.thickness; },
        [](const LayoutPart& p) { return std::isnan(p.thickness); });

    // The second pass groups by material and thickness, so only parts of the same material and
    // thickness are reordered by length.
    exchangeWithinGroups(
        layout, [](const LayoutPart& p) { return std::make_tuple(p.material, p.thickness); },
        [](const LayoutPart& a, const LayoutPart& b) { return a.length > b.length; },
        [](const LayoutPart& p) { return std::isnan(p.thickness); },
        [](const LayoutPart& p) { return std::isnan(p.length); });

    // The third pass adds length to the key, so only parts equal in material, length and thickness
    // are reordered by width.
    exchangeWithinGroups(
        layout,
        [](const LayoutPart& p) { return std::make_tuple(p.material, p.length, p.thickness); },
        [](const LayoutPart& a, const LayoutPart& b) { return a.width > b.width; },
        [](const LayoutPart& p) { return std::isnan(p.length) || std::isnan(p.thickness); },
        [](const LayoutPart& p) { return std::isnan(p.width); });
}

void buildMaterialOrder(const LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language) {
    // Entry 0 is the "all" entry, so filter entry k+1 names materialOrder[k].
    placement.materialFilterEntries.assign(1, allEntryText(language.isJapanese()));
    placement.materialOrder.clear();
    std::unordered_set<int16_t> listed;
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        // insert reports true only for a material's first appearance, so each material is listed
        // once, at its first part's place.
        if (listed.insert(part.material).second) {
            placement.materialOrder.push_back(part.material);
            placement.materialFilterEntries.push_back(part.materialName);
        }
    }
}

void runPlacement(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                  const LanguageTable& language, const LetEventsRun& letEventsRun) {
    placement.placementRunning = true;
    // Candidate points, their counts and the last pointed part are reset so that nothing from a
    // previous run survives into placeParts.
    for (auto& points : placement.candidates)
        points.clear();
    std::fill(placement.candidateCount.begin(), placement.candidateCount.end(), 0);
    placement.lastPointedPart = -1;
    layout.highestStock = 0;
    // Every part is marked unplaced (y = notLaidY, no stock, no warning) and shown before
    // placeParts runs.
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        LayoutPart& part = layout.layoutParts[slot(i)];
        part.y = notLaidY;
        part.x = 0;
        part.stock = 0;
        part.warning = false;
        part.shown = 1;
    }

    placeParts(layout, materials, placement, language, letEventsRun);

    placement.currentStock = 0;
    // The filter lists are rebuilt after placement because the thickness list reads the stocks
    // that placement created.
    buildThicknessList(layout, placement, language);
    buildMaterialOrder(layout, placement, language);
    placement.placementRunning = false;
}

void buildThicknessList(const LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language) {
    placement.thicknessFilterEntries.assign(1, allEntryText(language.isJapanese()));
    std::vector<float> listed;
    // Stocks are indexed from 0, unlike parts, so the clamp allows up to lastSlot+1 of them.
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    for (int s = 0; s < stockCount; ++s) {
        const float thickness = layout.stocks[slot(s)].thickness;
        // Thicknesses are compared exactly. fmt's "{}" gives the shortest form, so 18.0 is listed
        // as "18" and 12.5 as "12.5".
        if (std::find(listed.begin(), listed.end(), thickness) != listed.end())
            continue;
        listed.push_back(thickness);
        placement.thicknessFilterEntries.push_back(fmt::format("{}", thickness));
    }
}

int32_t autoPlace(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                  PlacementState& placement, const LanguageTable& language,
                  const LetEventsRun& letEventsRun) {
    clearLayout(layout, placement);
    // The parts are sorted after copying and before runPlacement, so placement sees them thickest
    // first.
    const int32_t partsLeftOut = copyWorkToLayout(work, materials, layout, placement);
    sortLayoutParts(layout);
    const std::string extension = ".dtz";
    // The check is case-sensitive: the title "job" becomes "job.dtz", while "job.dtz" is kept as
    // it is.
    work.workFileName =
        work.workTitle.ends_with(extension) ? work.workTitle : work.workTitle + extension;
    runPlacement(layout, materials, placement, language, letEventsRun);
    // Only the count from copyWorkToLayout is returned; how placement went is not reported here.
    return partsLeftOut;
}

} // namespace hozokko
