// The cut sequence of a sheet (declared in cut_sequence.h): the sheet is
// split by every through-cut of one direction the pieces allow, then each
// part by the other direction, until every piece lies free.
#include "cutlayout/cut_sequence.h"

#include <algorithm>
#include <tuple>

#include "cutlayout/layout_operations.h"

namespace hozokko {

namespace {

// Positions held in single precision on a 0.05-mm grid: closer than this is equal.
constexpr double tolerance = 1e-3;
// A stage after the third may only trim single pieces.
constexpr int32_t panelSawStages = 3;

// A piece's rectangle relative to the stock's top-left corner, with its length along x and its
// width along y, as stockCuts builds it from the laid parts.
struct Box {
    double x = 0;
    double y = 0;
    double length = 0;
    double width = 0;
};

struct Region {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// Each stage cuts across the one before it, so every recursive call of Cutter::cut flips the
// direction with this.
CutDirection other(CutDirection direction) {
    return direction == CutDirection::horizontal ? CutDirection::vertical
                                                 : CutDirection::horizontal;
}

// One Cutter per trial first direction: cuts collects the cuts in the order they are made, each
// stage's cuts before the cuts inside its parts, part after part. largestWaste is compared later
// by rank.
class Cutter {
public:
    Cutter(int16_t stock, double kerf) : stock_(stock), kerf_(kerf) {}

    // Cuts the region's pieces free: this stage's cuts, then the parts
    // between them. False when some pieces cannot be parted by any cut.
    bool cut(const Region& region, std::vector<Box> pieces, CutDirection direction, int32_t stage,
             bool lastStageCut) {
        // A lone piece that fills its region within tolerance on all four edges needs no trim, so
        // the recursion ends there.
        if (pieces.empty() || (pieces.size() == 1 && fills(pieces.front(), region)))
            return true;
        const bool horizontal = direction == CutDirection::horizontal;
        // Horizontal cuts part the pieces along y.
        const auto low = [&](const Box& b) { return horizontal ? b.y : b.x; };
        const auto high = [&](const Box& b) { return horizontal ? b.y + b.width : b.x + b.length; };
        const double regionStart = horizontal ? region.y0 : region.x0;
        const double regionEnd = horizontal ? region.y1 : region.x1;
        const double lineStart = horizontal ? region.x0 : region.y0;
        const double lineLength = horizontal ? region.x1 - region.x0 : region.y1 - region.y0;

        // The stable sort keeps the layout order of pieces with equal low edges, so the groups and
        // the cut order come out the same on every run.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [&](const Box& a, const Box& b) { return low(a) < low(b); });
        struct Group {
            double low;
            double high;
            std::vector<Box> pieces;
        };
        // A group is a run of pieces whose spans along the cutting axis overlap or lie closer than
        // a kerf, and it becomes one part. Example with kerf 3: pieces at y 0 to 300 and 302 to
        // 600 join, because 302 < 300 + 3 - 0.001, giving one group from 0 to 600.
        std::vector<Group> groups;
        for (const Box& piece : pieces) {
            // Closer than a kerf to the group before: no saw passes between.
            if (!groups.empty() && low(piece) < groups.back().high + kerf_ - tolerance) {
                groups.back().high = std::max(groups.back().high, high(piece));
                groups.back().pieces.push_back(piece);
            } else {
                groups.push_back({low(piece), high(piece), {piece}});
            }
        }

        // A cut made where only one piece lies is marked as a trim, which withinThreeStages allows
        // one stage late.
        const bool single = pieces.size() == 1;
        std::vector<Cut> made;
        // The order stays 0 here and is set by stockCuts; each cut runs the whole line of the
        // region.
        const auto make = [&](double position) {
            made.push_back({stock_, 0, stage, direction, position, lineStart, lineLength, single});
        };
        const auto waste = [&](double from, double to) {
            largestWaste = std::max(largestWaste, (to - from) * lineLength);
        };
        // Where the uncut material begins along the cutting axis. Example: region 0 to 910, kerf
        // 3, one group 0 to 600: no leading cut, a cut at 600, uncut becomes 603, and the tail
        // (910 - 603) times the line length is counted as waste.
        double uncut = regionStart;
        for (const Group& group : groups) {
            // Position is where the kerf begins, so a cut ending exactly at the group's low edge
            // starts one kerf before it.
            if (group.low > uncut + tolerance) {
                make(group.low - kerf_);
                waste(uncut, group.low - kerf_);
            }
            if (group.high < regionEnd - tolerance) {
                make(group.high);
                uncut = group.high + kerf_;
            } else {
                uncut = regionEnd;
            }
        }
        waste(uncut, regionEnd);
        // No cut means one group already reaches both ends of the region, so the other direction
        // is tried one stage on. Two cutless calls in a row beyond the first stage mean neither
        // direction parts the pieces.
        if (made.empty()) {
            if (!lastStageCut && stage > 1)
                return false; // neither direction parts these pieces
            return cut(region, std::move(pieces), other(direction), stage + 1, false);
        }
        // This stage's cuts go in before any cut inside a part, which gives the stage-by-stage
        // order the numbers show.
        cuts.insert(cuts.end(), made.begin(), made.end());
        for (Group& group : groups) {
            Region part = region;
            (horizontal ? part.y0 : part.x0) = group.low;
            (horizontal ? part.y1 : part.x1) = group.high;
            // A part that cannot be cut fails the whole attempt; the cuts already collected are
            // then dropped together with this Cutter by stockCuts.
            if (!cut(part, std::move(group.pieces), other(direction), stage + 1, true))
                return false;
        }
        return true;
    }

    std::vector<Cut> cuts;
    // The largest offcut the cuts leave whole.
    double largestWaste = 0;

private:
    static bool fills(const Box& piece, const Region& region) {
        const auto near = [](double a, double b) { return a > b - tolerance && a < b + tolerance; };
        return near(piece.x, region.x0) && near(piece.y, region.y0) &&
               near(piece.x + piece.length, region.x1) && near(piece.y + piece.width, region.y1);
    }

    int16_t stock_;
    double kerf_;
};

// Within three stages, the larger offcut is better, then fewer stages;
// beyond, fewer stages first. Fewer cuts last.
std::tuple<bool, double, double, std::size_t> rank(const Cutter& cutter) {
    // Tuples compare element by element and the smaller ranks better; negating largestWaste makes
    // the larger offcut the smaller value.
    const bool within = withinThreeStages(cutter.cuts);
    const double stages = stagesOf(cutter.cuts);
    return {!within, within ? -cutter.largestWaste : stages, within ? stages : -cutter.largestWaste,
            cutter.cuts.size()};
}

} // namespace

// Gathers the stock's laid pieces in stock-relative coordinates and cuts them with rips first,
// then crosscuts first, keeping whichever attempt ranks better.
std::optional<std::vector<Cut>> stockCuts(const LayoutTables& layout, int16_t stock, float kerf) {
    if (stock < 0 || stock > LayoutTables::lastSlot)
        return std::nullopt;
    const StockRecord& record = layout.stocks[static_cast<std::size_t>(stock)];
    const StockRow& row = layout.stockRows[static_cast<std::size_t>(stock)];
    std::vector<Box> pieces;
    // Laid parts live in slots 1 to count; parts at notLaidY lie on no stock.
    const int count = std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);
    for (int i = 1; i <= count; ++i) {
        const LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
        if (part.stock == stock && part.y != notLaidY)
            pieces.push_back({part.x - row.x, part.y - row.top, part.length, part.width});
    }
    const Region sheet{0, 0, record.length, record.width};
    std::optional<Cutter> best;
    for (const CutDirection first : {CutDirection::horizontal, CutDirection::vertical}) {
        Cutter cutter(stock, kerf);
        if (!cutter.cut(sheet, pieces, first, 1, true))
            continue;
        // The comparison is strict, so on equal rank the attempt with horizontal first cuts is
        // kept.
        if (!best || rank(cutter) < rank(*best))
            best = std::move(cutter);
    }
    if (!best)
        return std::nullopt;
    for (std::size_t k = 0; k < best->cuts.size(); ++k)
        best->cuts[k].order = static_cast<int32_t>(k + 1);
    return std::move(best->cuts);
}

// Stocks that are not laid out as sheets, and stocks whose pieces cannot be parted, add no cuts
// and are skipped without notice.
std::vector<Cut> cutSequence(const LayoutTables& layout, const MaterialTables& materials,
                             float kerf) {
    std::vector<Cut> all;
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    for (int s = 0; s < stockCount; ++s) {
        if (!laidOutAsSheets(layout, materials,
                             layout.stocks[static_cast<std::size_t>(s)].material))
            continue;
        if (const auto cuts = stockCuts(layout, static_cast<int16_t>(s), kerf))
            all.insert(all.end(), cuts->begin(), cuts->end());
    }
    return all;
}

// Gives 0 for an empty list.
int32_t stagesOf(const std::vector<Cut>& cuts) {
    int32_t stages = 0;
    for (const Cut& cut : cuts)
        stages = std::max(stages, cut.stage);
    return stages;
}

// An empty list passes; a fourth-stage cut passes only when it trims a single piece.
bool withinThreeStages(const std::vector<Cut>& cuts) {
    return std::all_of(cuts.begin(), cuts.end(), [](const Cut& cut) {
        return cut.stage <= panelSawStages || (cut.stage == panelSawStages + 1 && cut.trim);
    });
}

} // namespace hozokko
