// Tests of the optimizing placement: small lists whose optimum is known by
// hand, layouts held against the independent check, the same layout on every
// run, shared angled cuts, a cancelled run and what the tables look like after.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <random>
#include <vector>

#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_check.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/optimize_placement.h"
#include "cutlayout/pack_left.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// The plywood is 910 × 1820 with free placement "1". The 2x4 gets no free placement argument.
struct OptimizeFixture : LayoutFixture {
    int16_t plywood = addMaterial("合板12", 12, 910, 1820, 2980, "1");
    int16_t twoByFour = addMaterial("2x4", 38, 89, 1820, 698);

    // A quarter of the program's effort and no time limit to speak of: the
    // results never hang on the machine's speed.
    static OptimizeOptions testOptions() {
        OptimizeOptions options;
        options.timeLimit = 600;
        options.effort = 0.25;
        return options;
    }

    OptimizeSummary optimize(const OptimizeOptions& options = testOptions()) {
        return optimizePlacement(work(), materials(), layout(), placement, state->shell.language,
                                 options);
    }

    // The layout as the window first shows it: automatic placement, then
    // the work sync with every stock packed to the left.
    void placeAsTheWindowDoes() {
        autoPlace();
        syncLayoutWithWork(work(), materials(), layout(), placement);
    }

    // Runs the independent check on the layout, using the fixture's own kerf.
    LayoutCheck check() const {
        return checkLayout(state->work, state->layout, state->materials, placement.kerf, true);
    }

    // A lumber piece whose left end is cut at 45 degrees and right end at
    // 135: two of them in a row share the cut between them (89-mm runs).
    void addAngledPiece(float length) {
        PartRecord& part = work().parts[static_cast<std::size_t>(addPart(twoByFour, length, 0))];
        part.endAngles = {45, 135, 0, 0, 0};
        part.endOffsets[1] = 89;
        part.endOffsets[7] = 89;
    }
};

// Each case runs in a fresh fixture on 910 × 1820 plywood. For example, 2 × 909.5 = 1819 leaves 1
// mm for the kerf between the halves, while 2 × 910 leaves none, so exact quarters need two
// sheets. A 1000-wide piece exceeds the 910 width and must be turned to fit.
TEST(OptimizePlacement, SmallListsReachTheOptimumKnownByHand) {
    struct Piece {
        float length;
        float width;
        int copies;
    };
    struct Case {
        std::vector<Piece> pieces;
        int sheets;
        const char* why;
    };
    const Case cases[] = {
        {{{900, 450, 4}}, 1, "four quarters with room for the kerf"},
        {{{909.5f, 454.5f, 4}}, 1, "four quarters filling the sheet exactly with the kerf"},
        {{{910, 455, 4}}, 2, "exact quarters: the kerf leaves room for two a sheet"},
        {{{300, 1000, 3}}, 1, "wider than the sheet: turned, three across its width"},
        {{{1820, 300, 3}}, 1, "three full-length strips with the kerf"},
        {{{1200, 600, 2}, {600, 300, 4}}, 2, "two large panels and their offcut pieces"},
    };
    for (const Case& c : cases) {
        OptimizeFixture f;
        for (const Piece& piece : c.pieces)
            for (int k = 0; k < piece.copies; ++k)
                f.addPart(f.plywood, piece.length, piece.width);
        const OptimizeSummary summary = f.optimize();
        // The stock count and the summary's sheet count must both give the expected number.
        EXPECT_EQ(f.layout().stockCount, c.sheets) << c.why;
        EXPECT_EQ(summary.sheetsAfter, c.sheets) << c.why;
        const LayoutCheck check = f.check();
        EXPECT_TRUE(check.sound()) << c.why << ": " << (check.sound() ? "" : check.faults.front());
    }
}

// The material is passed "0" as its free placement.
TEST(OptimizePlacement, BoardOfAnOldWorkWithoutFreePlacementIsStillLaidOutAsSheets) {
    // Old works read their materials without free placement: panels
    // narrower than the stock still make a board of it, not lumber.
    OptimizeFixture f;
    const int16_t oldPlywood = f.addMaterial("合板", 12, 910, 1820, 2980, "0");
    for (int k = 0; k < 4; ++k)
        f.addPart(oldPlywood, 900, 450);
    const OptimizeSummary summary = f.optimize();
    EXPECT_EQ(summary.sheetsAfter, 1);
    EXPECT_EQ(summary.lumberAfter, 0);
    EXPECT_TRUE(f.check().sound());
    EXPECT_FALSE(cutSequence(f.layout(), f.materials(), f.placement.kerf).empty());
}

// For three seeds, sixty random plywood panels are first placed as the window does. The optimized
// layout must use no more stocks, pass the check with every stock counted as a board, and give
// each stock cuts that stay within three stages.
TEST(OptimizePlacement, EverySheetPassesTheIndependentCheckAndHasItsCuts) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        OptimizeFixture f;
        std::mt19937 random(seed);
        for (int i = 0; i < 60; ++i)
            f.addPart(f.plywood, static_cast<float>(100 + random() % 1600),
                      static_cast<float>(50 + random() % 500));
        f.placeAsTheWindowDoes();
        const int16_t before = f.layout().stockCount;
        f.optimize();
        const LayoutCheck check = f.check();
        EXPECT_TRUE(check.sound()) << seed << ": " << (check.sound() ? "" : check.faults.front());
        EXPECT_EQ(check.boardStocks, f.layout().stockCount);
        EXPECT_LE(f.layout().stockCount, before) << seed;
        for (int16_t s = 0; s < f.layout().stockCount; ++s) {
            const auto cuts = stockCuts(f.layout(), s, f.placement.kerf);
            ASSERT_TRUE(cuts.has_value()) << seed << " stock " << s;
            EXPECT_TRUE(withinThreeStages(*cuts)) << seed << " stock " << s;
        }
    }
}

TEST(OptimizePlacement, LumberReachesTheOptimumWhereFirstFitDecreasingDoesNot) {
    // First-fit decreasing needs four stocks; three take 990+760,
    // 690+565+550 and 630+615+530 with the kerf between.
    OptimizeFixture f;
    for (const float length : {990.f, 760.f, 690.f, 630.f, 615.f, 565.f, 550.f, 530.f})
        f.addPart(f.twoByFour, length);
    const OptimizeSummary summary = f.optimize();
    EXPECT_EQ(summary.lumberAfter, 3);
    EXPECT_TRUE(f.check().sound());
    // Layout parts are indexed from 1 to layoutCount inclusive. Each lumber piece must be
    // unrotated, lie at its stock row's top and carry no warning.
    for (int i = 1; i <= f.layout().layoutCount; ++i) {
        const LayoutPart& part = f.layout().layoutParts[static_cast<std::size_t>(i)];
        EXPECT_EQ(part.rotated, 0) << "lumber lies along its stock";
        EXPECT_EQ(part.y, f.row(part.stock).top);
        EXPECT_FALSE(part.warning);
    }
}

TEST(OptimizePlacement, LumberFillsAStockToTheTenthOfAMillimetre) {
    // 3 x 606.15 + 2 x 0.5 = 1819.45: one stock; one more millimetre: two.
    for (const auto& [length, stocks] : {std::pair{606.15f, 1}, std::pair{606.65f, 2}}) {
        OptimizeFixture f;
        // The kerf is 0.5 here, which the sums in the comment above depend on.
        f.placement.kerf = 0.5f;
        for (int k = 0; k < 3; ++k)
            f.addPart(f.twoByFour, length);
        EXPECT_EQ(f.optimize().lumberAfter, stocks) << length;
        EXPECT_TRUE(f.check().sound()) << length;
    }
}

TEST(OptimizePlacement, AngledEndsShareTheirCutsAndSaveAStock) {
    // Three 650-mm pieces take 1952 mm end to end, 1774 mm sharing their cuts.
    OptimizeFixture f;
    for (int k = 0; k < 3; ++k)
        f.addAngledPiece(650);
    f.placeAsTheWindowDoes();
    // The automatic placement lays the pieces end to end and needs two stocks.
    EXPECT_EQ(f.layout().stockCount, 2) << "the automatic placement";

    const OptimizeSummary summary = f.optimize();
    EXPECT_EQ(summary.lumberBefore, 2);
    EXPECT_EQ(summary.lumberAfter, 1);
    EXPECT_EQ(summary.lumberSaved(), 1);
    std::vector<float> xs;
    int shared = 0;
    for (int i = 1; i <= 3; ++i) {
        const LayoutPart& part = f.layout().layoutParts[static_cast<std::size_t>(i)];
        xs.push_back(part.x);
        shared += part.sharedCut ? 1 : 0;
    }
    std::sort(xs.begin(), xs.end());
    // The comment's 1952 = 3 × 650 + 2 puts the kerf at 1 mm. Each piece then starts 650 − 89 + 1
    // = 562 mm after the one before.
    EXPECT_EQ(xs, (std::vector<float>{0, 562, 1124}));
    // Two of the three pieces are flagged as sharing a cut.
    EXPECT_EQ(shared, 2);
    EXPECT_TRUE(f.check().sound());

    // Left-packing, as the window runs it after edits, keeps the pieces where they are.
    const std::vector<LayoutPart> optimized(f.layout().layoutParts.begin() + 1,
                                            f.layout().layoutParts.begin() + 4);
    packLeft(f.layout(), f.materials(), f.placement, 0, 0);
    EXPECT_EQ(std::vector<LayoutPart>(f.layout().layoutParts.begin() + 1,
                                      f.layout().layoutParts.begin() + 4),
              optimized);
}

// Two fresh fixtures with the same seed must give equal stocks and layout parts, counting index 0
// up to layoutCount.
TEST(OptimizePlacement, SameWorkGivesTheSameLayout) {
    const auto run = [] {
        OptimizeFixture f;
        // Panels no two of which share a sheet keep the search from
        // stopping early at the area bound.
        for (int i = 0; i < 8; ++i)
            f.addPart(f.plywood, 1000, 500);
        std::mt19937 random(11);
        for (int i = 0; i < 40; ++i) {
            f.addPart(f.plywood, static_cast<float>(100 + random() % 1000),
                      static_cast<float>(50 + random() % 400));
            f.addPart(f.twoByFour, static_cast<float>(200 + random() % 1500));
        }
        f.optimize();
        return std::make_pair(
            std::vector<StockRecord>(f.layout().stocks.begin(),
                                     f.layout().stocks.begin() + f.layout().stockCount),
            std::vector<LayoutPart>(f.layout().layoutParts.begin(),
                                    f.layout().layoutParts.begin() + f.layout().layoutCount + 1));
    };
    EXPECT_EQ(run(), run());
}

// The two 1500-mm legs cannot share one 1820-mm stock, so the 2x4 needs two stocks and the plywood
// a third.
TEST(OptimizePlacement, StocksFollowTheMaterialsWithRowsAndFilterLists) {
    OptimizeFixture f;
    f.addPart(f.plywood, 600, 400, "shelf");
    f.addPart(f.twoByFour, 1500, 0, "leg1");
    f.addPart(f.twoByFour, 1500, 0, "leg2");
    f.placement.lastPointedPart = 2;
    f.placement.currentStock = 1;
    f.optimize();

    // Thickest first, as in the automatic placement: the 2x4 before the plywood.
    ASSERT_EQ(f.layout().stockCount, 3);
    EXPECT_EQ(f.layout().highestStock, 3);
    EXPECT_EQ(f.stock(0).material, f.twoByFour);
    EXPECT_EQ(f.stock(1).material, f.twoByFour);
    EXPECT_EQ(f.stock(2).material, f.plywood);
    EXPECT_EQ(f.stock(2).price, 2980);
    EXPECT_EQ(f.laid("shelf").y, f.row(2).top);
    EXPECT_EQ(f.laid("shelf").x, 0);
    EXPECT_EQ(f.placement.materialOrder, (std::vector<int16_t>{f.twoByFour, f.plywood}));
    // The filter list starts with "全て", then gives the thicknesses in material order.
    EXPECT_EQ(f.placement.thicknessFilterEntries, (std::vector<std::string>{"全て", "38", "12"}));
    // The pointed part and the current stock are reset by the run.
    EXPECT_EQ(f.placement.lastPointedPart, -1);
    EXPECT_EQ(f.placement.currentStock, 0);
}

TEST(OptimizePlacement, EmptyWorkGivesAnEmptyLayout) {
    OptimizeFixture f;
    // layoutPresent is set beforehand to show the run leaves it alone.
    f.layout().layoutPresent = true;
    const OptimizeSummary summary = f.optimize();
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(f.layout().stockCount, 0);
    EXPECT_EQ(f.layout().layoutCount, 0);
    EXPECT_EQ(summary.sheetsAfter + summary.lumberAfter, 0);
    EXPECT_TRUE(f.layout().layoutPresent) << "left as the window had it";
}

// The huge panel exceeds the 910 × 1820 sheet, "long" exceeds 1820 mm and "damaged" has a negative
// length. These three are counted as oversized, warned and each given its own stock; with the
// small panel's sheet, that makes four stocks.
TEST(OptimizePlacement, PartLargerThanItsStockOrDamagedLiesAloneWithTheWarning) {
    OptimizeFixture f;
    f.addPart(f.plywood, 2000, 1000, "huge");
    f.addPart(f.plywood, 500, 400, "small");
    f.addPart(f.twoByFour, 2400, 0, "long");
    f.addPart(f.twoByFour, -30, 0, "damaged");
    const OptimizeSummary summary = f.optimize();
    EXPECT_EQ(summary.oversizedParts, 3);
    EXPECT_TRUE(f.laid("damaged").warning);
    EXPECT_TRUE(f.laid("huge").warning);
    EXPECT_TRUE(f.laid("long").warning);
    EXPECT_FALSE(f.laid("small").warning);
    EXPECT_NE(f.laid("huge").stock, f.laid("small").stock);
    EXPECT_EQ(f.layout().stockCount, 4);
}

TEST(OptimizePlacement, CancelledRunLeavesThePreviousLayoutUntouched) {
    // When stopAtOnce is true, the stop flag is set before the run starts. Otherwise the first
    // progress report sets it, as a cancel pressed during the search would.
    for (const bool stopAtOnce : {true, false}) {
        OptimizeFixture f;
        f.addPart(f.plywood, 600, 0, "no width");
        for (int i = 0; i < 30; ++i)
            f.addPart(f.plywood, static_cast<float>(300 + 40 * i), 250);
        f.placeAsTheWindowDoes();
        f.work().parts[1].width = 0; // as the work had it before the layout
        // Snapshots of every table the run could change, compared after the cancel.
        const std::vector<LayoutPart> parts = f.layout().layoutParts;
        const std::vector<StockRecord> stocks = f.layout().stocks;
        const std::vector<StockRow> rows = f.layout().stockRows;
        const int16_t stockCount = f.layout().stockCount;
        const std::vector<std::string> filters = f.placement.thicknessFilterEntries;

        std::atomic<bool> stop = stopAtOnce;
        OptimizeOptions options = OptimizeFixture::testOptions();
        options.stop = &stop;
        // The window's cancel button, pressed while the search runs.
        options.progress = [&stop](double) { stop = true; };
        const OptimizeSummary summary = f.optimize(options);

        EXPECT_TRUE(summary.cancelled);
        EXPECT_EQ(f.layout().layoutParts, parts);
        EXPECT_EQ(f.layout().stocks, stocks);
        EXPECT_EQ(f.layout().stockRows, rows);
        EXPECT_EQ(f.layout().stockCount, stockCount);
        EXPECT_EQ(f.placement.thicknessFilterEntries, filters);
        EXPECT_EQ(f.work().parts[1].width, 0);
    }
}

// planOptimizedPlacement runs on another thread and must leave the tables untouched. Applying its
// plan afterwards must give the same parts, stocks and material order as one optimizePlacement
// call on an identical fixture.
TEST(OptimizePlacement, PlanMadeOnAWorkerThreadIsTakenOverAsInOneCall) {
    const auto fill = [](OptimizeFixture& f) {
        f.addPart(f.plywood, 700, 0);
        for (int i = 0; i < 20; ++i) {
            f.addPart(f.plywood, static_cast<float>(300 + 50 * i), 200);
            f.addPart(f.twoByFour, static_cast<float>(400 + 60 * i));
        }
        f.placeAsTheWindowDoes();
        f.work().parts[1].width = 0;
    };
    OptimizeFixture inOneCall;
    fill(inOneCall);
    inOneCall.optimize();

    OptimizeFixture twoSteps;
    fill(twoSteps);
    const std::vector<LayoutPart> before = twoSteps.layout().layoutParts;
    auto planning = std::async(std::launch::async, [&twoSteps] {
        return planOptimizedPlacement(twoSteps.work(), twoSteps.materials(), twoSteps.layout(),
                                      twoSteps.placement, twoSteps.state->shell.language,
                                      OptimizeFixture::testOptions());
    });
    OptimizedPlacement plan = planning.get();
    EXPECT_EQ(twoSteps.layout().layoutParts, before) << "the plan leaves the tables alone";
    EXPECT_EQ(twoSteps.work().parts[1].width, 0);
    applyOptimizedPlacement(std::move(plan), twoSteps.work(), twoSteps.layout(),
                            twoSteps.placement);

    EXPECT_EQ(twoSteps.layout().layoutParts, inOneCall.layout().layoutParts);
    EXPECT_EQ(twoSteps.layout().stocks, inOneCall.layout().stocks);
    // Applying the plan writes 910 into the part that had no width, as in the one-call run.
    EXPECT_EQ(twoSteps.work().parts[1].width, 910);
    EXPECT_EQ(twoSteps.placement.materialOrder, inOneCall.placement.materialOrder);
}

// Reported fractions must never fall, must start at or above 0 and must end at exactly 1.
TEST(OptimizePlacement, ProgressRisesToTheEnd) {
    OptimizeFixture f;
    for (int i = 0; i < 30; ++i) {
        f.addPart(f.plywood, static_cast<float>(300 + 40 * i), 250);
        f.addPart(f.twoByFour, static_cast<float>(300 + 45 * i));
    }
    std::vector<double> reported;
    OptimizeOptions options = OptimizeFixture::testOptions();
    options.progress = [&reported](double fraction) { reported.push_back(fraction); };
    f.optimize(options);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(reported.front(), 0);
    EXPECT_EQ(reported.back(), 1);
}

// The fixture's language is Japanese. One fewer sheet is reported as a difference, and unchanged
// lumber as 変わらず.
TEST(OptimizePlacement, SummaryTellsWhatWasSaved) {
    LayoutFixture f;
    OptimizeSummary summary;
    summary.sheetsBefore = 5;
    summary.sheetsAfter = 4;
    summary.lumberBefore = 3;
    summary.lumberAfter = 3;
    EXPECT_EQ(optimizeSummaryText(summary, f.state->shell.language),
              "板: 5枚 → 4枚（1枚少なくなりました）\n木材: 3本 → 3本（変わらず）\n");
    // A cancelled summary replaces the whole text with the cancel message.
    summary.cancelled = true;
    EXPECT_EQ(optimizeSummaryText(summary, f.state->shell.language),
              "最適化配置を中止しました。配置は元のままです。");
}

} // namespace
} // namespace hozokko
