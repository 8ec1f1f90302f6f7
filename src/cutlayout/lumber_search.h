// The search for the fewest lumber pieces: runs of pieces (a single piece,
// or pieces that share their angled cuts) laid end to end on stock pieces of
// one length with the kerf between them.
#pragma once

#include <cstdint>
#include <vector>

#include "cutlayout/search_control.h"

namespace hozokko {

struct LumberProblem {
    // The stock's length and the runs' lengths as they are (not grown by the
    // kerf). Every run must fit the stock.
    double length = 0;
    double kerf = 0;
    std::vector<double> runLengths;
    // Work the search may do, in knapsack cells (about 100 million a
    // second); it ends earlier at the lower bound.
    int64_t budget = 0;
};

// The stock pieces in order, fullest first, each with its runs (indices into
// the problem's list) from the left end, longest first.
using LumberLayouts = std::vector<std::vector<int32_t>>;

LumberLayouts searchLumber(const LumberProblem& problem, SearchControl& control);

// No layout needs fewer stock pieces: the larger of the length bound and the
// bound that also counts the runs too long to share a stock piece
// (Martello and Toth's L2).
int32_t lumberBound(const LumberProblem& problem);

} // namespace hozokko
