// The optimizing placement (declared in optimize_placement.h): the parts of
// each material handed to the sheet or the lumber search, the result written
// into a copy of the tables, the copy taken over unless the run was stopped.
#include "cutlayout/optimize_placement.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/lumber_search.h"
#include "cutlayout/pack_left.h"
#include "cutlayout/placement.h"
#include "cutlayout/placement_core.h"
#include "cutlayout/sheet_search.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr int lastSlot = LayoutTables::lastSlot;
// The search budget of a whole work at effort 1 (about half a second of one
// core), shared among its materials by their number of parts, and the least
// any material gets.
constexpr double sheetBudgetPerWork = 6e6;
constexpr double leastSheetBudget = 1e6;
constexpr double lumberBudgetPerWork = 4e7;
constexpr double leastLumberBudget = 1e7;
// Sizes on the 0.05-mm grid held in single precision: closer than this is equal.
constexpr double sizeTolerance = 1e-3;

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// x and y are relative to the stock's row. turned means length and width are swapped when the
// piece is written. warning marks a piece larger than its stock, or a lumber piece reaching past
// the stock's end.
struct LaidPiece {
    int16_t part = 0;
    double x = 0;
    double y = 0;
    bool turned = false;
    bool sharedCut = false;
    bool warning = false;
};

// One stock piece of the result, its pieces relative to its row.
struct LaidStock {
    int16_t material = 0;
    std::vector<LaidPiece> pieces;
};

// The parts are indices into layoutParts, which is read from index 1.
struct MaterialParts {
    int16_t material = 0;
    std::vector<int16_t> parts;
};

// Layout parts are read from index 1 up to this count, clamped to 0..lastSlot.
int16_t validLayoutCount(const LayoutTables& layout) {
    return static_cast<int16_t>(std::clamp<int>(layout.layoutCount, 0, lastSlot));
}

// Stock pieces with at least one laid part, boards and lumber apart.
std::pair<int32_t, int32_t> stocksInUse(const LayoutTables& layout,
                                        const MaterialTables& materials) {
    // The stock count is clamped to the number of slots. Parts still at notLaidY, or whose stock
    // is outside the count, mark nothing as used.
    const int stockCount = std::clamp<int>(layout.stockCount, 0, lastSlot + 1);
    std::vector<bool> used(slot(stockCount), false);
    for (int i = 1; i <= validLayoutCount(layout); ++i) {
        const LayoutPart& part = layout.layoutParts[slot(i)];
        if (part.y != notLaidY && part.stock >= 0 && part.stock < stockCount)
            used[slot(part.stock)] = true;
    }
    std::pair<int32_t, int32_t> counts{0, 0};
    for (int s = 0; s < stockCount; ++s) {
        if (!used[slot(s)])
            continue;
        // Whether a stock counts as a board or as lumber is decided from its material by
        // laidOutAsSheets.
        if (laidOutAsSheets(layout, materials, layout.stocks[slot(s)].material))
            ++counts.first;
        else
            ++counts.second;
    }
    return counts;
}

// A piece alone on its own stock, marked: it is larger than the stock.
LaidStock oversized(int16_t material, int16_t part) {
    // The piece sits at 0,0, not turned, with no shared cut and with the warning set.
    return {material, {{part, 0, 0, false, false, true}}};
}

// A size that is not a length at all (a damaged work) fits nowhere.
bool isSize(double size) {
    // NaN, infinities and negative values are rejected, while 0 counts as a size.
    return std::isfinite(size) && size >= 0;
}

// A piece fits either way round, within the tolerance. A 900×450 piece fits a 1820×910 sheet
// lengthwise, while a 1000×1000 piece fits neither way.
bool fitsSheet(double length, double width, const MaterialRecord& material) {
    if (!isSize(length) || !isSize(width))
        return false;
    const auto within = [](double size, double room) { return size <= room + sizeTolerance; };
    return (within(length, material.length) && within(width, material.width)) ||
           (within(width, material.length) && within(length, material.width));
}

std::vector<LaidStock> layOutSheets(const LayoutTables& layout, const MaterialParts& group,
                                    const MaterialRecord& material, float kerf, int64_t budget,
                                    SearchControl& control, int32_t& oversizedCount) {
    std::vector<LaidStock> result;
    SheetProblem problem;
    problem.length = material.length;
    problem.width = material.width;
    problem.kerf = kerf;
    problem.budget = budget;
    std::vector<int16_t> searched;
    for (const int16_t part : group.parts) {
        const LayoutPart& piece = layout.layoutParts[slot(part)];
        // Pieces that do not fit are kept out of the search. Each gets a stock of its own,
        // appended after the searched sheets.
        if (!fitsSheet(piece.length, piece.width, material)) {
            result.push_back(oversized(group.material, part));
            ++oversizedCount;
            continue;
        }
        // searched maps each search piece number back to its part: placed.piece = 2 means
        // searched[2].
        searched.push_back(part);
        problem.pieceLengths.push_back(piece.length);
        problem.pieceWidths.push_back(piece.width);
    }
    const SheetLayouts sheets = searchSheets(problem, control);
    std::vector<LaidStock> laid;
    for (const std::vector<SheetPlacement>& sheet : sheets) {
        LaidStock stock{group.material, {}};
        for (const SheetPlacement& placed : sheet)
            stock.pieces.push_back(
                {searched[slot(placed.piece)], placed.x, placed.y, placed.turned, false, false});
        laid.push_back(std::move(stock));
    }
    laid.insert(laid.end(), result.begin(), result.end());
    return laid;
}

// Chains of lumber pieces, each piece's facing end cut to share one cut with
// the next: the pairs that save the most length first, as long as the chain
// still fits the stock.
std::vector<std::vector<int16_t>> shareCuts(const LayoutTables& layout,
                                            const std::vector<int16_t>& parts, float kerf,
                                            float stockLength) {
    const auto piece = [&](int16_t part) -> const LayoutPart& {
        return layout.layoutParts[slot(part)];
    };
    struct Pair {
        float saving;
        std::size_t from;
        std::size_t to;
    };
    std::vector<Pair> pairs;
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = 0; b < parts.size(); ++b) {
            if (a == b)
                continue;
            const LayoutPart& first = piece(parts[a]);
            // start is where packBehind puts b when a lies at 0, and saving is how much earlier
            // that is than a's end plus the kerf. With a 600-long piece, a kerf of 3 and a start
            // of 570, the saving is 33.
            const float start = packBehind(first, 0, piece(parts[b]), kerf).x;
            const float saving = first.length + kerf - start;
            if (saving > static_cast<float>(sizeTolerance))
                pairs.push_back({saving, a, b});
        }
    // Equal savings keep their index order, so the same input always gives the same chains.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& p, const Pair& q) { return p.saving > q.saving; });

    const std::size_t count = parts.size();
    // -1 means no link. Each piece has at most one successor and one predecessor, so links form
    // simple paths.
    std::vector<std::ptrdiff_t> next(count, -1);
    std::vector<std::ptrdiff_t> previous(count, -1);
    const auto headOf = [&](std::size_t i) {
        while (previous[i] >= 0)
            i = static_cast<std::size_t>(previous[i]);
        return i;
    };
    // The whole chain is packed again, since each piece's start depends on where the piece before
    // it lies.
    const auto chainLength = [&](std::size_t head) {
        float x = 0;
        std::size_t at = head;
        while (next[at] >= 0) {
            const auto following = static_cast<std::size_t>(next[at]);
            x = packBehind(piece(parts[at]), x, piece(parts[following]), kerf).x;
            at = following;
        }
        return x + piece(parts[at]).length;
    };
    for (const Pair& pair : pairs) {
        // A pair is skipped when from already has a successor, when to already has a predecessor,
        // or when to heads from's chain, since that link would close a loop.
        if (next[pair.from] >= 0 || previous[pair.to] >= 0 || headOf(pair.from) == pair.to)
            continue;
        next[pair.from] = static_cast<std::ptrdiff_t>(pair.to);
        previous[pair.to] = static_cast<std::ptrdiff_t>(pair.from);
        // A link that makes the chain longer than the stock is undone. Links are never revisited,
        // so the chaining is greedy.
        if (chainLength(headOf(pair.from)) > stockLength) {
            next[pair.from] = -1;
            previous[pair.to] = -1;
        }
    }
    std::vector<std::vector<int16_t>> chains;
    // Each piece without a predecessor starts a chain, so an unlinked piece becomes a chain of
    // one.
    for (std::size_t i = 0; i < count; ++i) {
        if (previous[i] >= 0)
            continue;
        std::vector<int16_t> chain;
        for (auto at = static_cast<std::ptrdiff_t>(i); at >= 0; at = next[slot(at)])
            chain.push_back(parts[slot(at)]);
        chains.push_back(std::move(chain));
    }
    return chains;
}

// The pieces of one lumber stock from its left end, as left-packing lays them.
LaidStock packLumber(const LayoutTables& layout, int16_t material,
                     const std::vector<int16_t>& order, float kerf, float stockLength) {
    LaidStock stock{material, {}};
    float x = 0;
    // The first piece starts at 0. Each later piece starts where packBehind places it after the
    // previous piece, and takes its shared-cut flag from packBehind.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LayoutPart& part = layout.layoutParts[slot(order[k])];
        bool shared = false;
        if (k > 0) {
            const PackedStart start =
                packBehind(layout.layoutParts[slot(order[k - 1])], x, part, kerf);
            x = start.x;
            shared = start.sharedCut;
        }
        stock.pieces.push_back({order[k], x, 0, false, shared, x + part.length > stockLength});
    }
    return stock;
}

std::vector<LaidStock> layOutLumber(const LayoutTables& layout, const MaterialParts& group,
                                    const MaterialRecord& material, float kerf, int64_t budget,
                                    SearchControl& control, int32_t& oversizedCount) {
    std::vector<LaidStock> result;
    std::vector<int16_t> fitting;
    for (const int16_t part : group.parts) {
        const double length = layout.layoutParts[slot(part)].length;
        // A material length that is not a size makes every part of the group oversized.
        if (!isSize(length) || !isSize(material.length) ||
            length > material.length + sizeTolerance) {
            result.push_back(oversized(group.material, part));
            ++oversizedCount;
            continue;
        }
        fitting.push_back(part);
    }
    const std::vector<std::vector<int16_t>> chains =
        shareCuts(layout, fitting, kerf, material.length);
    LumberProblem problem;
    problem.length = material.length;
    problem.kerf = kerf;
    problem.budget = budget;
    // A run's length is where its last piece starts plus that piece's length. That is the packed
    // chain with no trailing kerf, as LumberProblem expects.
    for (const std::vector<int16_t>& chain : chains)
        problem.runLengths.push_back(
            packLumber(layout, group.material, chain, kerf, material.length).pieces.back().x +
            layout.layoutParts[slot(chain.back())].length);
    const LumberLayouts stocks = searchLumber(problem, control);
    std::vector<LaidStock> laid;
    // Each stock's runs are expanded back into parts in the search's order and packed again, so
    // the joins between runs also go through packBehind.
    for (const std::vector<int32_t>& runs : stocks) {
        std::vector<int16_t> order;
        for (const int32_t run : runs)
            order.insert(order.end(), chains[slot(run)].begin(), chains[slot(run)].end());
        laid.push_back(packLumber(layout, group.material, order, kerf, material.length));
    }
    laid.insert(laid.end(), result.begin(), result.end());
    return laid;
}

std::vector<MaterialParts> partsByMaterial(const LayoutTables& layout,
                                           const PlacementState& placement) {
    std::vector<MaterialParts> groups;
    // One group is made per material in materialOrder, holding its parts in index order. Parts of
    // a material missing from the order are not laid out.
    for (const int16_t material : placement.materialOrder) {
        MaterialParts group{material, {}};
        for (int16_t i = 1; i <= validLayoutCount(layout); ++i)
            if (layout.layoutParts[slot(i)].material == material)
                group.parts.push_back(i);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Writes the stocks into the tables: stocks numbered in order, rows laid
// out, every piece at its row's top plus its place on the stock. Returns the
// parts that found no stock slot.
int32_t writeStocks(const std::vector<LaidStock>& stocks, const MaterialTables& materials,
                    LayoutTables& layout, PlacementState& placement) {
    // At most lastSlot + 1 stocks are written. The pieces of any later stocks are counted as
    // unplaced and not written.
    const std::size_t written = std::min(stocks.size(), slot(lastSlot + 1));
    int32_t unplaced = 0;
    for (std::size_t s = written; s < stocks.size(); ++s)
        unplaced += static_cast<int32_t>(stocks[s].pieces.size());
    for (std::size_t s = 0; s < written; ++s) {
        const int16_t material = stocks[s].material;
        initialiseStock(layout.stocks[s], layoutMaterial(materials, material), material);
        for (const LaidPiece& laid : stocks[s].pieces) {
            LayoutPart& part = layout.layoutParts[slot(laid.part)];
            part.stock = static_cast<int16_t>(s);
            if (laid.turned) {
                // A turned piece has its length and width swapped and rotated set, so the stored
                // size is the size as laid.
                std::swap(part.length, part.width);
                part.rotated = 1;
            }
            part.warning = laid.warning;
            part.sharedCut = laid.sharedCut;
            part.shown = 1;
        }
    }
    layout.stockCount = static_cast<int16_t>(written);
    layout.highestStock = static_cast<int16_t>(written);
    // Rows are laid out after every stock is initialised and the counts are set, and only then are
    // positions added. Each position is the row's x and top plus the piece's place on the stock.
    layoutRows(layout, placement);
    for (std::size_t s = 0; s < written; ++s) {
        const StockRow& row = layout.stockRows[s];
        for (const LaidPiece& laid : stocks[s].pieces) {
            LayoutPart& part = layout.layoutParts[slot(laid.part)];
            part.x = static_cast<float>(row.x + laid.x);
            part.y = static_cast<float>(row.top + laid.y);
        }
    }
    return unplaced;
}

// The window's state as a placement leaves it (candidate points reset, no
// pointed part, markers out of sight, the filter lists refilled).
void takeOverPlacement(const PlacementState& fresh, PlacementState& placement) {
    // Each candidate list is emptied rather than copied from the fresh state.
    for (auto& points : placement.candidates)
        points.clear();
    placement.candidateCount = fresh.candidateCount;
    placement.stockCustomized = fresh.stockCustomized;
    placement.materialOrder = fresh.materialOrder;
    placement.materialFilterEntries = fresh.materialFilterEntries;
    placement.thicknessFilterEntries = fresh.thicknessFilterEntries;
    placement.collisionMarkers = {};
    placement.lastPointedPart = -1;
    placement.currentStock = 0;
}

} // namespace

OptimizedPlacement planOptimizedPlacement(const WorkTables& work, const MaterialTables& materials,
                                          const LayoutTables& layout,
                                          const PlacementState& placement,
                                          const LanguageTable& language,
                                          const OptimizeOptions& options) {
    const auto started = SearchControl::Clock::now();
    // A negative time limit counts as 0.
    const auto limit = std::chrono::duration<double>(std::max(0.0, options.timeLimit));
    SearchControl control(started +
                              std::chrono::duration_cast<SearchControl::Clock::duration>(limit),
                          options.stop, options.progress);
    OptimizedPlacement plan;
    OptimizeSummary& summary = plan.summary;
    // The counts before the run come from the layout as it was, before anything changes.
    std::tie(summary.sheetsBefore, summary.lumberBefore) = stocksInUse(layout, materials);

    // The parts are copied in from a copy of the work, since copying gives
    // a part of width 0 its material's width in the work too.
    WorkTables parts;
    parts.partCount = std::clamp<int>(work.partCount, 0, WorkTables::capacity);
    // Parts are read from index 1, so partCount + 1 slots are copied; a partCount of 3 copies
    // slots 0 to 3.
    std::copy_n(work.parts.begin(), parts.partCount + 1, parts.parts.begin());
    LayoutTables& fresh = plan.layout;
    fresh = layout;
    PlacementState& freshPlacement = plan.placement;
    // Only the kerf and row spacing carry over into the fresh placement state before it is cleared
    // and refilled from the copied parts.
    freshPlacement.kerf = placement.kerf;
    freshPlacement.rowSpacing = placement.rowSpacing;
    clearLayout(fresh, freshPlacement);
    // Whether the tables hold the work's layout is the window's to say.
    fresh.layoutPresent = layout.layoutPresent;
    summary.partsLeftOut = copyWorkToLayout(parts, materials, fresh, freshPlacement);
    // Widths are recorded in part order, so applyOptimizedPlacement finds part i's width at
    // position i - 1.
    for (int i = 1; i <= parts.partCount; ++i)
        plan.partWidths.push_back(parts.parts[slot(i)].width);
    sortLayoutParts(fresh);
    buildMaterialOrder(fresh, freshPlacement, language);

    const std::vector<MaterialParts> groups = partsByMaterial(fresh, freshPlacement);
    double sheetParts = 0;
    double lumberParts = 0;
    for (const MaterialParts& group : groups)
        (laidOutAsSheets(fresh, materials, group.material) ? sheetParts : lumberParts) +=
            static_cast<double>(group.parts.size());
    // The total is at least 1, so the progress shares are never divided by zero.
    const double allParts = std::max(1.0, sheetParts + lumberParts);
    const double effort = std::max(0.0, options.effort);

    std::vector<LaidStock> stocks;
    double done = 0;
    for (const MaterialParts& group : groups) {
        const MaterialRecord& material = layoutMaterial(materials, group.material);
        const auto share = static_cast<double>(group.parts.size());
        // Progress is shared by part count. Groups of 10 and 30 parts report over 0 to 0.25 and
        // 0.25 to 1.
        control.beginShare(done / allParts, (done + share) / allParts);
        done += share;
        std::vector<LaidStock> laid;
        if (laidOutAsSheets(fresh, materials, group.material)) {
            // At effort 1, a group with 20 of 100 sheet parts gets 6e6 × 0.2 = 1.2e6. A group with
            // 5 of 100 parts would get 3e5, which is raised to 1e6. Effort scales the whole
            // budget, so an effort of 0 gives a budget of 0.
            const auto budget = static_cast<int64_t>(
                effort * std::max(leastSheetBudget, sheetBudgetPerWork * share / sheetParts));
            laid = layOutSheets(fresh, group, material, freshPlacement.kerf, budget, control,
                                summary.oversizedParts);
        } else {
            const auto budget = static_cast<int64_t>(
                effort * std::max(leastLumberBudget, lumberBudgetPerWork * share / lumberParts));
            laid = layOutLumber(fresh, group, material, freshPlacement.kerf, budget, control,
                                summary.oversizedParts);
        }
        stocks.insert(stocks.end(), laid.begin(), laid.end());
        // A stop is checked only after a group's stocks are appended, so the current material
        // always finishes.
        if (control.stopped())
            break;
    }
    summary.timedOut = control.timedOut();
    summary.cancelled = control.stopped();
    // A cancelled plan goes back with its layout cleared and nothing written, and
    // applyOptimizedPlacement ignores it.
    if (summary.cancelled)
        return plan;
    // The writing that follows reports progress as complete.
    control.beginShare(1, 1);

    summary.partsUnplaced = writeStocks(stocks, materials, fresh, freshPlacement);
    // The thickness list and material order are rebuilt from the newly written stocks.
    buildThicknessList(fresh, freshPlacement, language);
    buildMaterialOrder(fresh, freshPlacement, language);
    std::tie(summary.sheetsAfter, summary.lumberAfter) = stocksInUse(fresh, materials);
    return plan;
}

void applyOptimizedPlacement(OptimizedPlacement plan, WorkTables& work, LayoutTables& layout,
                             PlacementState& placement) {
    if (plan.summary.cancelled)
        return;
    // Widths are filled only for parts present both in the work and in the plan.
    const int partCount = std::min(std::clamp<int>(work.partCount, 0, WorkTables::capacity),
                                   static_cast<int>(plan.partWidths.size()));
    for (int i = 1; i <= partCount; ++i)
        if (work.parts[slot(i)].width == 0)
            work.parts[slot(i)].width = plan.partWidths[slot(i - 1)];
    // The layout is replaced as a whole, while only the fields listed in takeOverPlacement change
    // in the placement.
    layout = std::move(plan.layout);
    takeOverPlacement(plan.placement, placement);
}

OptimizeSummary optimizePlacement(WorkTables& work, const MaterialTables& materials,
                                  LayoutTables& layout, PlacementState& placement,
                                  const LanguageTable& language, const OptimizeOptions& options) {
    OptimizedPlacement plan =
        planOptimizedPlacement(work, materials, layout, placement, language, options);
    // The summary is copied before the plan is moved away.
    const OptimizeSummary summary = plan.summary;
    applyOptimizedPlacement(std::move(plan), work, layout, placement);
    return summary;
}

std::string optimizeSummaryText(const OptimizeSummary& summary, const LanguageTable& language) {
    if (summary.cancelled)
        return text(language, {"最適化配置を中止しました。配置は元のままです。",
                               "The optimization was cancelled; the layout is unchanged."});
    const auto line = [&](OwnText counts, OwnText fewer, OwnText more, int32_t before,
                          int32_t after) {
        // Translated texts are formatted at run time. A change from 5 to 3 sheets reads "Boards: 5
        // → 3 sheets (2 fewer)".
        std::string result = fmt::format(fmt::runtime(text(language, counts)), before, after);
        if (before > after)
            result += fmt::format(fmt::runtime(text(language, fewer)), before - after);
        else if (after > before)
            result += fmt::format(fmt::runtime(text(language, more)), after - before);
        else
            result += text(language, {"（変わらず）", " (no change)"});
        return result + "\n";
    };
    std::string message;
    // Each line appears only when its kind was used before or after, so a work of lumber alone
    // gets no board line.
    if (summary.sheetsBefore > 0 || summary.sheetsAfter > 0)
        message +=
            line({"板: {}枚 → {}枚", "Boards: {} → {} sheets"},
                 {"（{}枚少なくなりました）", " ({} fewer)"}, {"（{}枚増えました）", " ({} more)"},
                 summary.sheetsBefore, summary.sheetsAfter);
    if (summary.lumberBefore > 0 || summary.lumberAfter > 0)
        message +=
            line({"木材: {}本 → {}本", "Lumber: {} → {} pieces"},
                 {"（{}本少なくなりました）", " ({} fewer)"}, {"（{}本増えました）", " ({} more)"},
                 summary.lumberBefore, summary.lumberAfter);
    if (summary.oversizedParts > 0)
        message += fmt::format(fmt::runtime(text(language, {"材料より大きい部品が{}個あります。\n",
                                                            "{} parts are larger than their "
                                                            "material.\n"})),
                               summary.oversizedParts);
    // When there is nothing to report, the message stays empty.
    if (summary.timedOut)
        message += text(language, {"時間内に探し終わらなかったため、途中までの結果です。\n",
                                   "The time limit ended the search early.\n"});
    return message;
}

} // namespace hozokko
