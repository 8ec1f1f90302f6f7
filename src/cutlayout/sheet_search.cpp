// The search for the fewest sheets (declared in sheet_search.h): first-fit
// layouts from several orders of the pieces, then repeated repacking of the
// emptiest sheet together with a few others, kept whenever the repack needs
// fewer sheets or leaves them fuller and emptier (more of the waste on one
// sheet, which is how a sheet eventually empties).
#include "cutlayout/sheet_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace hozokko {

namespace {

using Plans = std::vector<SheetPlan>;

// Orders of the pieces the layouts are built from, largest first by: area,
// shorter side, longer side, perimeter.
constexpr int orderKeys = 4;
// Repacks tried per step: each order once as it is and once shaken.
constexpr int repacksPerStep = 2 * orderKeys;
// How much a shaken order may change a piece's key (a factor of 1 +- half of it).
constexpr double shake = 0.3;
// A step repacks the emptiest sheet with one to this many others.
constexpr int mostOtherSheets = 3;

struct Grown {
    std::vector<GrownSize> sizes;
    double length = 0;
    double width = 0;
    bool trimming = true;
};

double orderKey(const GrownSize& size, int key) {
    switch (key) {
    case 0:
        return size.length * size.width;
    case 1:
        return std::min(size.length, size.width);
    case 2:
        return std::max(size.length, size.width);
    default:
        return size.length + size.width;
    }
}

std::vector<int32_t> ordered(const Grown& grown, std::vector<int32_t> pieces, int key,
                             SearchRandom* random) {
    std::vector<std::pair<double, int32_t>> keyed;
    keyed.reserve(pieces.size());
    for (const int32_t piece : pieces) {
        double value = orderKey(grown.sizes[static_cast<std::size_t>(piece)], key);
        if (random != nullptr)
            value *= 1 + shake * (random->unit() - 0.5);
        keyed.emplace_back(value, piece);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        pieces[i] = keyed[i].second;
    return pieces;
}

// Each piece in turn on the first sheet that takes it, a new sheet when none
// does, its strips along its length or, given `mixed`, either way at random.
// `work` grows by the stacks the pieces were tried on.
Plans firstFit(const Grown& grown, const std::vector<int32_t>& order, bool stripsAlongLength,
               bool trimming, int64_t& work, SearchRandom* mixed = nullptr) {
    Plans plans;
    for (const int32_t piece : order) {
        const GrownSize& size = grown.sizes[static_cast<std::size_t>(piece)];
        const bool placed = std::any_of(plans.begin(), plans.end(), [&](SheetPlan& plan) {
            work += plan.stackCount() + 1;
            return plan.insert(piece, size, true);
        });
        if (placed)
            continue;
        const bool along = mixed != nullptr ? (mixed->next() & 1) != 0 : stripsAlongLength;
        plans.emplace_back(grown.length, grown.width, along, trimming);
        plans.back().insert(piece, size, true);
    }
    return plans;
}

double squaredFill(const Plans& plans) {
    double sum = 0;
    for (const SheetPlan& plan : plans)
        sum += plan.fill() * plan.fill();
    return sum;
}

// Fewer sheets first, then the fuller and emptier sheets.
bool better(const Plans& a, const Plans& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return squaredFill(a) > squaredFill(b) + 1e-12;
}

// The best of the first-fit layouts of `pieces` in every order, both ways
// of running the strips; given `random`, each order also shaken, and then
// laid once with the strips of each new sheet either way.
Plans bestRepack(const Grown& grown, const std::vector<int32_t>& pieces, SearchRandom* random,
                 bool trimming, int64_t& work) {
    Plans best;
    const int rounds = random != nullptr ? repacksPerStep : orderKeys;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<int32_t> order =
            ordered(grown, pieces, round % orderKeys, round < orderKeys ? nullptr : random);
        for (const bool alongLength : {true, false}) {
            const bool shaken = round >= orderKeys;
            Plans plans = firstFit(grown, order, alongLength, trimming, work,
                                   shaken && !alongLength ? random : nullptr);
            if (best.empty() || better(plans, best))
                best = std::move(plans);
        }
    }
    return best;
}

std::size_t emptiest(const Plans& plans) {
    std::size_t found = 0;
    for (std::size_t i = 1; i < plans.size(); ++i)
        if (plans[i].fill() < plans[found].fill())
            found = i;
    return found;
}

// One step: the emptiest sheet and a few others repacked together.
void improve(const Grown& grown, Plans& plans, SearchRandom& random, int64_t& work) {
    const int count = static_cast<int>(plans.size());
    if (count < 2)
        return;
    const int others = 1 + random.below(std::min(mostOtherSheets, count - 1));
    std::vector<std::size_t> chosen{emptiest(plans)};
    while (static_cast<int>(chosen.size()) <= others) {
        const auto candidate = static_cast<std::size_t>(random.below(count));
        if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end())
            chosen.push_back(candidate);
    }
    std::vector<int32_t> pool;
    Plans before;
    for (const std::size_t i : chosen) {
        const std::vector<int32_t> pieces = plans[i].pieces();
        pool.insert(pool.end(), pieces.begin(), pieces.end());
        before.push_back(plans[i]);
    }
    Plans after = bestRepack(grown, pool, &random, grown.trimming, work);
    // Equal layouts are taken too: moving along a plateau lets the next
    // steps start from other sheets.
    if (better(before, after))
        return;
    Plans next;
    next.reserve(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end())
            next.push_back(std::move(plans[i]));
    for (SheetPlan& plan : after)
        next.push_back(std::move(plan));
    plans = std::move(next);
}

// The same pieces on one sheet, if some layout takes them all: on the last
// sheet the one with the largest offcut, then the fewest trimming cuts; on
// the others the fewest trimming cuts, then the largest offcut.
void finishSheet(const Grown& grown, SheetPlan& plan, bool last) {
    const auto rank = [last](const SheetPlan& p) {
        const double offcut = p.leftoverArea();
        const double trims = p.trimmedPieces();
        return last ? std::make_pair(-offcut, trims) : std::make_pair(trims, -offcut);
    };
    const std::vector<int32_t> pieces = plan.pieces();
    int64_t work = 0;
    for (const bool trimming : {false, grown.trimming})
        for (int key = 0; key < orderKeys; ++key) {
            const std::vector<int32_t> order = ordered(grown, pieces, key, nullptr);
            for (const bool alongLength : {true, false}) {
                Plans candidate = firstFit(grown, order, alongLength, trimming, work);
                if (candidate.size() == 1 && rank(candidate.front()) < rank(plan))
                    plan = std::move(candidate.front());
            }
        }
}

} // namespace

int32_t sheetAreaBound(const SheetProblem& problem) {
    double area = 0;
    for (std::size_t i = 0; i < problem.pieceLengths.size(); ++i)
        area += (problem.pieceLengths[i] + problem.kerf) * (problem.pieceWidths[i] + problem.kerf);
    const double sheet = (problem.length + problem.kerf) * (problem.width + problem.kerf);
    return sheet > 0 ? static_cast<int32_t>(std::ceil(area / sheet - 1e-9)) : 0;
}

SheetLayouts searchSheets(const SheetProblem& problem, SearchControl& control) {
    Grown grown;
    grown.length = problem.length + problem.kerf;
    grown.width = problem.width + problem.kerf;
    grown.trimming = problem.trimming;
    for (std::size_t i = 0; i < problem.pieceLengths.size(); ++i)
        grown.sizes.push_back(
            {problem.pieceLengths[i] + problem.kerf, problem.pieceWidths[i] + problem.kerf});
    if (grown.sizes.empty())
        return {};

    std::vector<int32_t> all(grown.sizes.size());
    std::iota(all.begin(), all.end(), 0);
    int64_t work = 0;
    Plans plans = bestRepack(grown, all, nullptr, grown.trimming, work);
    const auto bound = static_cast<std::size_t>(std::max(1, sheetAreaBound(problem)));

    SearchRandom random(problem.pieceLengths.size());
    work = 0;
    while (work < problem.budget && plans.size() > bound && control.keepGoing()) {
        control.reportWithin(static_cast<double>(work) / static_cast<double>(problem.budget));
        improve(grown, plans, random, work);
    }
    control.reportWithin(1);

    std::stable_sort(plans.begin(), plans.end(),
                     [](const SheetPlan& a, const SheetPlan& b) { return a.fill() > b.fill(); });
    for (std::size_t i = 0; i < plans.size(); ++i)
        finishSheet(grown, plans[i], i + 1 == plans.size());

    SheetLayouts layouts;
    layouts.reserve(plans.size());
    for (const SheetPlan& plan : plans)
        layouts.push_back(plan.placements());
    return layouts;
}

} // namespace hozokko
