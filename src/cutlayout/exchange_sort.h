// The exchange procedure the layout orders its tables with, and a fast form
// that leaves every item exactly where the procedure leaves it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace hozokko {

// for a in [0, n): for b in [0, n): if before(items[a], items[b]) swap them.
// Quadratic; the reference for exchangeSort and the way to order items
// whose keys are not a strict weak order (NaN).
template <typename T, typename Before>
void exchangeSortLiteral(std::vector<T>& items, Before before) {
    const std::size_t n = items.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            if (before(items[a], items[b]))
                std::swap(items[a], items[b]);
}

// Same result as exchangeSortLiteral when `before` is a strict weak order.
// The procedure is not stable, and the order it gives equal items is visible
// in the layout, so it is reproduced rather than replaced:
// - pass a = 0 runs as written and leaves a greatest item in front;
// - from then on items[0..a) are in order and items[a - 1] is greatest, so
//   pass a only swaps from the first item that must follow items[a] (found
//   by binary search) up to a - 1, and nothing beyond a.
// Cost: n log n plus the distance items move, near linear for the nearly
// ordered lists the placement sorts again after each part.
template <typename T, typename Before> void exchangeSort(std::vector<T>& items, Before before) {
    const std::size_t n = items.size();
    if (n < 2)
        return;
    for (std::size_t b = 1; b < n; ++b)
        if (before(items[0], items[b]))
            std::swap(items[0], items[b]);
    for (std::size_t a = 1; a < n; ++a) {
        const auto first = std::upper_bound(
            items.begin(), items.begin() + static_cast<std::ptrdiff_t>(a), items[a], before);
        for (auto b = static_cast<std::size_t>(first - items.begin()); b < a; ++b)
            if (before(items[a], items[b]))
                std::swap(items[a], items[b]);
    }
}

} // namespace hozokko
