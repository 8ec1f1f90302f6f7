// Tests that the fast exchange sort leaves every item, equal ones included,
// exactly where the exchange procedure as written leaves it.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "cutlayout/exchange_sort.h"

namespace hozokko {
namespace {

using Item = std::pair<int, int>; // key, identity

TEST(PlacementExchangeSort, EqualItemsEndWhereTheProcedureLeavesThem) {
    // Longest first; the two 600s come out exchanged: the procedure is not stable.
    std::vector<Item> items = {{600, 1}, {600, 2}, {300, 3}};
    const auto longer = [](const Item& a, const Item& b) { return a.first > b.first; };
    exchangeSort(items, longer);
    EXPECT_EQ(items, (std::vector<Item>{{600, 2}, {600, 1}, {300, 3}}));
}

TEST(PlacementExchangeSort, MatchesTheLiteralProcedure) {
    std::mt19937 random(11);
    const auto ascending = [](const Item& a, const Item& b) { return a.first < b.first; };
    const auto descending = [](const Item& a, const Item& b) { return a.first > b.first; };
    for (int round = 0; round < 3000; ++round) {
        const int n = static_cast<int>(random() % 40);
        const int keys = 1 + static_cast<int>(random() % 6);
        std::vector<Item> items;
        for (int i = 0; i < n; ++i)
            items.emplace_back(static_cast<int>(random() % keys), i);
        if (round % 3 == 0) // nearly ordered, as the corner points are
            std::sort(items.begin(), items.end() - std::min<int>(n, 3));
        for (const bool up : {true, false}) {
            std::vector<Item> fast = items;
            std::vector<Item> literal = items;
            if (up) {
                exchangeSort(fast, ascending);
                exchangeSortLiteral(literal, ascending);
            } else {
                exchangeSort(fast, descending);
                exchangeSortLiteral(literal, descending);
            }
            ASSERT_EQ(fast, literal) << "round " << round;
        }
    }
}

} // namespace
} // namespace hozokko
