// The independent check of a cut layout (declared in layout_check.h). It
// shares no code with the placements or the cut sequence on purpose.
#include "cutlayout/layout_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "cutlayout/layout_operations.h"

namespace hozokko {

namespace {

constexpr double tolerance = 1e-3;
// A stage limit that no real layout reaches, so a check with it tests only whether through-cuts
// can free the pieces at all.
constexpr int unlimitedStages = 1000;

// A piece's corners relative to its stock's top-left corner.
struct Rect {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// Whether the pieces of `region` come free with through-cuts, the cuts of
// `stage` running across `splitX` (true: cuts at fixed x). Regions of
// several pieces must be parted by stage `maxStage`; a single piece may take
// one more stage to be trimmed.
bool cuttable(std::vector<Rect> pieces, const Rect& region, bool splitX, int stage,
              bool lastStageCut, int maxStage, double kerf) {
    // splitX true means cuts at fixed x, so pieces are parted along x.
    const auto low = [&](const Rect& r) { return splitX ? r.x0 : r.y0; };
    const auto high = [&](const Rect& r) { return splitX ? r.x1 : r.y1; };
    // Whether a piece covers the region's whole extent along x (alongX) or along y, within
    // tolerance.
    const auto spans = [&](const Rect& r, bool alongX) {
        return alongX ? r.x0 <= region.x0 + tolerance && r.x1 >= region.x1 - tolerance
                      : r.y0 <= region.y0 + tolerance && r.y1 >= region.y1 - tolerance;
    };
    if (pieces.empty())
        return true;
    // A single piece needs cuts only on the sides where it falls short. If it covers the axis this
    // stage cuts along, its trim comes in the next stage; if it covers only the other axis, this
    // stage frees it; if it covers neither, it needs this stage and the next. The last of these
    // may be one past maxStage.
    if (pieces.size() == 1) {
        const bool spansHere = spans(pieces.front(), splitX);
        const bool spansOther = spans(pieces.front(), !splitX);
        if (spansHere && spansOther)
            return true;
        const int last = spansHere ? stage + 1 : stage + (spansOther ? 0 : 1);
        return last <= maxStage + 1;
    }
    std::sort(pieces.begin(), pieces.end(),
              [&](const Rect& a, const Rect& b) { return low(a) < low(b); });
    // groups and highs run in step: highs[g] is the furthest high edge in groups[g].
    std::vector<std::vector<Rect>> groups;
    std::vector<double> highs;
    for (const Rect& piece : pieces) {
        // Closer than a kerf to the group before: no saw passes between.
        if (!groups.empty() && low(piece) < highs.back() + kerf - tolerance) {
            groups.back().push_back(piece);
            highs.back() = std::max(highs.back(), high(piece));
        } else {
            groups.push_back({piece});
            highs.push_back(high(piece));
        }
    }
    const double end = *std::max_element(highs.begin(), highs.end());
    const double first = low(pieces.front());
    // Material before the first group or after the last needs a cut even when there is only one
    // group.
    const bool waste = first > (splitX ? region.x0 : region.y0) + tolerance ||
                       end < (splitX ? region.x1 : region.y1) - tolerance;
    // A single group touching both ends makes no cut here; as in Cutter::cut, two cutless stages
    // in a row beyond the first mean the pieces cannot be parted.
    if (groups.size() == 1 && !waste) {
        if (!lastStageCut && stage > 1)
            return false;
        return cuttable(std::move(pieces), region, !splitX, stage + 1, false, maxStage, kerf);
    }
    // Only a stage that actually cuts has to keep within maxStage.
    if (stage > maxStage)
        return false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Rect part = region;
        (splitX ? part.x0 : part.y0) = low(groups[g].front());
        (splitX ? part.x1 : part.y1) = highs[g];
        if (!cuttable(std::move(groups[g]), part, !splitX, stage + 1, true, maxStage, kerf))
            return false;
    }
    return true;
}

// Rips first, then crosscuts first; either one succeeding is enough.
bool cuttableEitherWay(const std::vector<Rect>& pieces, const Rect& sheet, int maxStage,
                       double kerf) {
    return cuttable(pieces, sheet, false, 1, true, maxStage, kerf) ||
           cuttable(pieces, sheet, true, 1, true, maxStage, kerf);
}

// Lumber pieces may overlap where their facing ends are cut at angles on
// either side of square: by the shorter of the two cut-back runs.
double sharedRun(const LayoutPart& previous, const LayoutPart& next) {
    // The previous piece's far end faces the next piece's near end. Only when one angle is under
    // 90 and the other over 90 can the ends nest, for example 45 and 135; square ends or ends on
    // the same side share nothing.
    const float a = previous.endAngles[1];
    const float b = next.endAngles[0];
    if (a == 90 || b == 90 || (a < 90) == (b < 90))
        return 0;
    return std::min(std::fabs(previous.endOffsets[3] + previous.endOffsets[1]),
                    std::fabs(next.endOffsets[5] + next.endOffsets[7]));
}

// A part laid turned through a right angle still matches, with length and width swapped.
bool sameSize(const LayoutPart& laid, const PartRecord& part) {
    const auto near = [](double a, double b) { return std::fabs(a - b) < tolerance; };
    return (near(laid.length, part.length) && near(laid.width, part.width)) ||
           (near(laid.length, part.width) && near(laid.width, part.length));
}

} // namespace

LayoutCheck checkLayout(const WorkTables& work, const LayoutTables& layout,
                        const MaterialTables& materials, float kerf, bool requireCuttable) {
    LayoutCheck check;
    const auto fault = [&](std::string text) { check.faults.push_back(std::move(text)); };
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    const int laidCount = std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);

    // Counts every laid slot by key, including slots faulted as off any stock, so those still
    // count as laid.
    std::map<std::string, int> laidByKey;
    std::vector<std::vector<const LayoutPart*>> byStock(static_cast<std::size_t>(stockCount));
    for (int i = 1; i <= laidCount; ++i) {
        const LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        ++laidByKey[part.key];
        if (part.y == notLaidY || part.stock < 0 || part.stock >= stockCount) {
            fault(fmt::format("part {} ({}) is not on a stock", i, part.key));
            continue;
        }
        byStock[static_cast<std::size_t>(part.stock)].push_back(&part);
    }
    const int partCount = std::clamp<int>(work.partCount, 0, WorkTables::capacity);
    // Operator[] inserts 0 for a key never laid, which is reported as laid 0 times.
    for (int b = 1; b <= std::min(partCount, LayoutTables::lastSlot); ++b) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(b)];
        if (laidByKey[part.key] != 1)
            fault(fmt::format("work part {} ({}) is laid {} times", b, part.key,
                              laidByKey[part.key]));
    }
    for (int i = 1; i <= laidCount; ++i) {
        const LayoutPart& laid = layout.layoutParts[static_cast<std::size_t>(i)];
        // Searches work parts 1 to partCount by key and takes the first match; no match is
        // reported as a size fault.
        const auto match = std::find_if(work.parts.begin() + 1, work.parts.begin() + partCount + 1,
                                        [&](const PartRecord& p) { return p.key == laid.key; });
        if (match == work.parts.begin() + partCount + 1 || !sameSize(laid, *match))
            fault(fmt::format("part {} ({}) is not its work part's size", i, laid.key));
    }

    for (int s = 0; s < stockCount; ++s) {
        const auto& pieces = byStock[static_cast<std::size_t>(s)];
        if (pieces.empty())
            continue;
        const StockRecord& stock = layout.stocks[static_cast<std::size_t>(s)];
        const StockRow& row = layout.stockRows[static_cast<std::size_t>(s)];
        std::vector<Rect> rects;
        for (const LayoutPart* piece : pieces) {
            const Rect r{piece->x - row.x, piece->y - row.top, piece->x - row.x + piece->length,
                         piece->y - row.top + piece->width};
            if (r.x0 < -tolerance || r.y0 < -tolerance || r.x1 > stock.length + tolerance ||
                r.y1 > stock.width + tolerance)
                fault(fmt::format("part {} lies outside stock {}", piece->key, s));
            rects.push_back(r);
        }
        const bool board = laidOutAsSheets(layout, materials, stock.material);
        // Board pieces must be a kerf apart on at least one side. Example with kerf 3: p.x1 = 100
        // and q.x0 = 102.5 gives 100 + 2.999 > 102.5, so the pair is a fault unless it is a kerf
        // apart in y.
        if (board) {
            for (std::size_t a = 0; a < rects.size(); ++a)
                for (std::size_t b = a + 1; b < rects.size(); ++b) {
                    const Rect& p = rects[a];
                    const Rect& q = rects[b];
                    const double gap = kerf - tolerance;
                    if (!(p.x1 + gap <= q.x0 || q.x1 + gap <= p.x0 || p.y1 + gap <= q.y0 ||
                          q.y1 + gap <= p.y0))
                        fault(fmt::format("parts {} and {} on stock {} are closer than the kerf",
                                          pieces[a]->key, pieces[b]->key, s));
                }
            ++check.boardStocks;
            const Rect sheet{0, 0, stock.length, stock.width};
            // The three-stage test runs only when the unlimited one passes, so a stock is counted
            // in at most one of notGuillotine and beyondThreeStages.
            if (!cuttableEitherWay(rects, sheet, unlimitedStages, kerf)) {
                ++check.notGuillotine;
                if (requireCuttable)
                    fault(fmt::format("stock {} is not guillotine-cuttable", s));
            } else if (!cuttableEitherWay(rects, sheet, 3, kerf)) {
                ++check.beyondThreeStages;
                if (requireCuttable)
                    fault(fmt::format("stock {} needs more than three stages", s));
            }
        } else {
            // Lumber pieces are checked only against the neighbour before them in x order. The
            // next piece may start one kerf after the previous piece ends, less the run their
            // angled ends share, unless the two lie a kerf apart across the stock.
            std::vector<const LayoutPart*> inLine = pieces;
            std::sort(inLine.begin(), inLine.end(),
                      [](const LayoutPart* a, const LayoutPart* b) { return a->x < b->x; });
            for (std::size_t k = 1; k < inLine.size(); ++k) {
                const LayoutPart& previous = *inLine[k - 1];
                const LayoutPart& next = *inLine[k];
                const double earliest =
                    previous.x + previous.length + kerf - sharedRun(previous, next);
                const bool apartAcross = previous.y + previous.width + kerf <= next.y + tolerance ||
                                         next.y + next.width + kerf <= previous.y + tolerance;
                if (next.x < earliest - tolerance && !apartAcross)
                    fault(fmt::format("parts {} and {} on stock {} overlap", previous.key, next.key,
                                      s));
            }
        }
    }
    return check;
}

} // namespace hozokko
