// The search for the fewest lumber pieces (declared in lumber_search.h):
// first-fit decreasing, then rounds that fill stock piece after stock piece
// with the most valuable set of runs that fits (an exact knapsack), where a
// run's value grows with the waste of the pieces it ended on in earlier
// rounds, so that hard runs are placed early (sequential value correction).
#include "cutlayout/lumber_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hozokko {

namespace {

// Lengths are counted in whole units of the knapsack; a finer unit than
// needed only costs time, a stock of more units than this would cost too much.
constexpr int64_t mostUnits = 40000;
constexpr double unitTolerance = 1e-3;
// How strongly a run's value follows the waste of its stock piece.
constexpr double wastePower = 1.3;
// Values are shaken by up to this share each round, so that rounds differ.
constexpr double valueShake = 0.1;

struct Units {
    int64_t capacity = 0;
    std::vector<int64_t> sizes; // per run
};

// The lengths grown by the kerf in whole units: exact when a unit of 1, 1/2,
// ..., 1/100 mm holds them all, otherwise rounded to the safe side (runs up,
// the stock down).
Units toUnits(const LumberProblem& problem) {
    const double stock = problem.length + problem.kerf;
    const auto whole = [](double value) {
        return std::fabs(value - std::round(value)) < unitTolerance;
    };
    for (const double factor : {1.0, 2.0, 4.0, 5.0, 10.0, 20.0, 100.0}) {
        if (stock * factor > static_cast<double>(mostUnits))
            break;
        const bool exact =
            whole(stock * factor) &&
            std::all_of(problem.runLengths.begin(), problem.runLengths.end(),
                        [&](double run) { return whole((run + problem.kerf) * factor); });
        if (!exact)
            continue;
        Units units{static_cast<int64_t>(std::llround(stock * factor)), {}};
        for (const double run : problem.runLengths)
            units.sizes.push_back(std::llround((run + problem.kerf) * factor));
        return units;
    }
    const double factor = stock > 0 ? static_cast<double>(mostUnits) / stock : 1;
    Units units{static_cast<int64_t>(std::floor(stock * factor + unitTolerance)), {}};
    for (const double run : problem.runLengths)
        units.sizes.push_back(
            static_cast<int64_t>(std::ceil((run + problem.kerf) * factor - unitTolerance)));
    return units;
}

// Runs of one size, longest first.
struct RunType {
    int64_t size = 0;
    std::vector<int32_t> runs;
};

std::vector<RunType> runTypes(const Units& units) {
    std::vector<int32_t> order(units.sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return units.sizes[static_cast<std::size_t>(a)] > units.sizes[static_cast<std::size_t>(b)];
    });
    std::vector<RunType> types;
    for (const int32_t run : order) {
        const int64_t size = units.sizes[static_cast<std::size_t>(run)];
        if (types.empty() || types.back().size != size)
            types.push_back({size, {}});
        types.back().runs.push_back(run);
    }
    return types;
}

int32_t boundOf(const Units& units) {
    const int64_t capacity = units.capacity;
    if (capacity <= 0 || units.sizes.empty())
        return 0;
    const int64_t total = std::accumulate(units.sizes.begin(), units.sizes.end(), int64_t{0});
    int64_t best = (total + capacity - 1) / capacity;
    std::vector<int64_t> alphas{0};
    for (const int64_t size : units.sizes)
        if (2 * size <= capacity)
            alphas.push_back(size);
    for (const int64_t alpha : alphas) {
        int64_t large = 0;
        int64_t middle = 0;
        int64_t middleSum = 0;
        int64_t smallSum = 0;
        for (const int64_t size : units.sizes) {
            if (size > capacity - alpha) {
                ++large;
            } else if (2 * size > capacity) {
                ++middle;
                middleSum += size;
            } else if (size >= alpha) {
                smallSum += size;
            }
        }
        const int64_t spill = smallSum - (middle * capacity - middleSum);
        const int64_t extra = spill > 0 ? (spill + capacity - 1) / capacity : 0;
        best = std::max(best, large + middle + extra);
    }
    return static_cast<int32_t>(best);
}

// A stock piece as counts per run type.
using Pattern = std::vector<int32_t>;

struct Solution {
    std::vector<Pattern> stocks;
    double squaredFill = 0;
};

int64_t usedUnits(const std::vector<RunType>& types, const Pattern& pattern) {
    int64_t used = 0;
    for (std::size_t t = 0; t < types.size(); ++t)
        used += types[t].size * pattern[t];
    return used;
}

void scoreOf(const std::vector<RunType>& types, int64_t capacity, Solution& solution) {
    solution.squaredFill = 0;
    for (const Pattern& pattern : solution.stocks) {
        const double fill = static_cast<double>(usedUnits(types, pattern)) / capacity;
        solution.squaredFill += fill * fill;
    }
}

bool better(const Solution& a, const Solution& b) {
    if (a.stocks.size() != b.stocks.size())
        return a.stocks.size() < b.stocks.size();
    return a.squaredFill > b.squaredFill + 1e-12;
}

Solution firstFitDecreasing(const std::vector<RunType>& types, int64_t capacity) {
    Solution solution;
    std::vector<int64_t> free;
    for (std::size_t t = 0; t < types.size(); ++t) {
        for (std::size_t copy = 0; copy < types[t].runs.size(); ++copy) {
            std::size_t s = 0;
            while (s < free.size() && free[s] < types[t].size)
                ++s;
            if (s == free.size()) {
                free.push_back(capacity);
                solution.stocks.emplace_back(types.size(), 0);
            }
            free[s] -= types[t].size;
            ++solution.stocks[s][t];
        }
    }
    scoreOf(types, capacity, solution);
    return solution;
}

// The most valuable pattern within the counts still wanted (0/1 knapsack
// over the counts split into powers of two).
Pattern bestPattern(const std::vector<RunType>& types, const std::vector<int32_t>& wanted,
                    const std::vector<double>& values, int64_t capacity, int64_t& work) {
    struct Chunk {
        std::size_t type;
        int32_t copies;
    };
    std::vector<Chunk> chunks;
    for (std::size_t t = 0; t < types.size(); ++t) {
        int32_t left = wanted[t];
        for (int32_t copies = 1; left > 0; copies *= 2) {
            const int32_t taken = std::min(copies, left);
            chunks.push_back({t, taken});
            left -= taken;
        }
    }
    const auto slots = static_cast<std::size_t>(capacity + 1);
    work += static_cast<int64_t>(chunks.size()) * (capacity + 1);
    std::vector<double> best(slots, 0);
    std::vector<std::vector<bool>> taken(chunks.size(), std::vector<bool>(slots, false));
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const int64_t size = types[chunks[c].type].size * chunks[c].copies;
        if (size > capacity)
            continue;
        // Among equal values the fuller stock piece.
        const double value =
            (values[chunks[c].type] + 1e-6 * types[chunks[c].type].size) * chunks[c].copies;
        for (auto room = static_cast<std::size_t>(capacity); room >= static_cast<std::size_t>(size);
             --room) {
            const double with = best[room - static_cast<std::size_t>(size)] + value;
            if (with > best[room]) {
                best[room] = with;
                taken[c][room] = true;
            }
        }
    }
    Pattern pattern(types.size(), 0);
    auto room = static_cast<std::size_t>(capacity);
    for (std::size_t c = chunks.size(); c-- > 0;) {
        if (!taken[c][room])
            continue;
        pattern[chunks[c].type] += chunks[c].copies;
        room -= static_cast<std::size_t>(types[chunks[c].type].size * chunks[c].copies);
    }
    return pattern;
}

// One round: stock pieces filled one after another with the most valuable
// pattern, each pattern repeated while the counts last.
Solution fillRound(const std::vector<RunType>& types, int64_t capacity,
                   const std::vector<double>& values, int64_t& work) {
    Solution solution;
    std::vector<int32_t> wanted;
    for (const RunType& type : types)
        wanted.push_back(static_cast<int32_t>(type.runs.size()));
    while (std::any_of(wanted.begin(), wanted.end(), [](int32_t n) { return n > 0; })) {
        const Pattern pattern = bestPattern(types, wanted, values, capacity, work);
        int32_t repeats = 0;
        for (std::size_t t = 0; t < types.size(); ++t)
            if (pattern[t] > 0)
                repeats = repeats == 0 ? wanted[t] / pattern[t]
                                       : std::min(repeats, wanted[t] / pattern[t]);
        if (repeats == 0)
            break; // nothing fits: cannot happen for runs that fit the stock
        for (int32_t r = 0; r < repeats; ++r)
            solution.stocks.push_back(pattern);
        for (std::size_t t = 0; t < types.size(); ++t)
            wanted[t] -= pattern[t] * repeats;
    }
    scoreOf(types, capacity, solution);
    return solution;
}

// Each run type's value moves towards its length scaled up by the waste of
// the stock pieces it lay on this round.
void correctValues(const std::vector<RunType>& types, int64_t capacity, const Solution& round,
                   std::vector<double>& values, int64_t roundNumber, SearchRandom& random) {
    std::vector<double> price(types.size(), 0);
    std::vector<int32_t> copies(types.size(), 0);
    for (const Pattern& pattern : round.stocks) {
        const double used = static_cast<double>(usedUnits(types, pattern));
        const double factor = std::pow(static_cast<double>(capacity) / used, wastePower);
        for (std::size_t t = 0; t < types.size(); ++t) {
            price[t] += static_cast<double>(types[t].size) * factor * pattern[t];
            copies[t] += pattern[t];
        }
    }
    const auto weight = static_cast<double>(roundNumber + 1);
    for (std::size_t t = 0; t < types.size(); ++t) {
        if (copies[t] == 0)
            continue;
        const double shaken = price[t] / copies[t] * (1 + valueShake * (2 * random.unit() - 1));
        values[t] = (values[t] * weight + shaken) / (weight + 1);
    }
}

} // namespace

int32_t lumberBound(const LumberProblem& problem) {
    return boundOf(toUnits(problem));
}

LumberLayouts searchLumber(const LumberProblem& problem, SearchControl& control) {
    const Units units = toUnits(problem);
    const std::vector<RunType> types = runTypes(units);
    if (types.empty())
        return {};
    const int64_t capacity = units.capacity;
    const auto bound = static_cast<std::size_t>(std::max(1, boundOf(units)));

    Solution best = firstFitDecreasing(types, capacity);
    std::vector<double> values;
    for (const RunType& type : types)
        values.push_back(static_cast<double>(type.size));
    SearchRandom random(units.sizes.size());
    int64_t work = 0;
    for (int64_t round = 0;
         work < problem.budget && best.stocks.size() > bound && control.keepGoing(); ++round) {
        control.reportWithin(static_cast<double>(work) / static_cast<double>(problem.budget));
        const Solution candidate = fillRound(types, capacity, values, work);
        if (better(candidate, best))
            best = candidate;
        correctValues(types, capacity, candidate, values, round, random);
    }
    control.reportWithin(1);

    std::stable_sort(best.stocks.begin(), best.stocks.end(),
                     [&](const Pattern& a, const Pattern& b) {
                         return usedUnits(types, a) > usedUnits(types, b);
                     });
    LumberLayouts layouts;
    std::vector<std::size_t> next(types.size(), 0);
    for (const Pattern& pattern : best.stocks) {
        std::vector<int32_t> runs;
        for (std::size_t t = 0; t < types.size(); ++t)
            for (int32_t copy = 0; copy < pattern[t]; ++copy)
                runs.push_back(types[t].runs[next[t]++]);
        layouts.push_back(std::move(runs));
    }
    return layouts;
}

} // namespace hozokko
