// Tests of the automatic placement: stocks created as needed, rows, the
// turning rules, truncated corner points, the order of the parts and the
// capacity of the stock table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cutlayout/layout_rows.h"
#include "cutlayout/placement.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Pairs of placed pieces on one stock whose interiors overlap, found
// without the placement's own overlap test.
int overlappingPairs(const LayoutTables& layout) {
    // Only pieces actually laid (y not notLaidY) on the same stock are compared, in slots 1 to
    // layoutCount. The strict comparisons let pieces that merely touch along an edge pass as not
    // overlapping.
    int pairs = 0;
    for (int i = 1; i <= layout.layoutCount; ++i) {
        const LayoutPart& a = layout.layoutParts[static_cast<std::size_t>(i)];
        for (int j = i + 1; j <= layout.layoutCount; ++j) {
            const LayoutPart& b = layout.layoutParts[static_cast<std::size_t>(j)];
            if (a.y != notLaidY && b.y != notLaidY && a.stock == b.stock && a.x < b.x + b.length &&
                b.x < a.x + a.length && a.y < b.y + b.width && b.y < a.y + a.width)
                ++pairs;
        }
    }
    return pairs;
}

TEST(Placement, OneMaterialOnOneBoard) {
    LayoutFixture f;
    const int16_t plywood = f.addMaterial("合板12", 12, 910, 1820, 2980);
    f.addPart(plywood, 600, 400, "A");
    f.addPart(plywood, 600, 400, "B");
    f.addPart(plywood, 300, 200, "C");
    f.autoPlace();

    EXPECT_EQ(f.layout().stockCount, 1);
    EXPECT_EQ(f.layout().highestStock, 1);
    EXPECT_EQ(f.stock(0).material, plywood);
    EXPECT_EQ(f.stock(0).price, 2980);
    EXPECT_EQ(f.row(0).top, 160) << "material 0 after the start value 0: the small gap";
    // Parts that fit across the board are turned to lie across it; the two
    // equal parts come out of the exchange passes as B, A.
    struct Expected {
        const char* key;
        float x;
    };
    // Turned, the parts are 400, 400 and 200 long. Each x is the end of the one before plus 1: 0,
    // 401 and 802.
    for (const Expected e : {Expected{"B", 0}, {"A", 401}, {"C", 802}}) {
        const LayoutPart& part = f.laid(e.key);
        EXPECT_EQ(part.stock, 0) << e.key;
        EXPECT_EQ(part.x, e.x) << e.key;
        EXPECT_EQ(part.y, 160) << e.key;
        EXPECT_EQ(part.rotated, 1) << e.key;
        EXPECT_FALSE(part.warning) << e.key;
    }
    EXPECT_EQ(f.layout().layoutParts[1].key, "B");
    // The work has no title here, so its file name is the extension alone.
    EXPECT_EQ(f.work().workFileName, ".dtz");
}

// Each 1000-mm 2x4 part needs its own 1820-mm stock, since two with the kerf would need 2001. Rows
// are 60 apart within a material and 110 apart across materials. The first row counts as following
// material 0, which gives 160 for material 0 and 210 for any other.
TEST(Placement, TwoMaterialsNumberTheirStocksInTurnWithTheirRowGaps) {
    LayoutFixture f;
    const int16_t oneByFour = f.addMaterial("1x4", 19, 89, 1820, 398.5);
    const int16_t twoByFour = f.addMaterial("2x4", 38, 89, 1820, 548);
    f.addPart(oneByFour, 500, 0, "thin");
    f.addPart(twoByFour, 1000, 0, "thick1");
    f.addPart(twoByFour, 1000, 0, "thick2");
    f.autoPlace();

    // Thickest first: the 2x4 takes stocks 0 and 1, the 1x4 stock 2.
    EXPECT_EQ(f.placement.materialOrder, (std::vector<int16_t>{twoByFour, oneByFour}));
    EXPECT_EQ(f.layout().stockCount, 3);
    EXPECT_EQ(f.layout().highestStock, 3);
    EXPECT_EQ(f.stock(0).material, twoByFour);
    EXPECT_EQ(f.stock(1).material, twoByFour);
    EXPECT_EQ(f.stock(2).material, oneByFour);
    EXPECT_EQ(f.stock(2).price, 398) << "CLng: halves to even";
    EXPECT_EQ(f.row(0).top, 210) << "110 after the start value of material 0";
    EXPECT_EQ(f.row(1).top - f.row(0).bottom, 60) << "same material";
    EXPECT_EQ(f.row(2).top - f.row(1).bottom, 110) << "other material";
    EXPECT_EQ(f.laid("thick1").stock, 0);
    EXPECT_EQ(f.laid("thick2").stock, 1);
    EXPECT_EQ(f.laid("thin").stock, 2);
    EXPECT_EQ(f.laid("thin").y, f.row(2).top);
    EXPECT_EQ(f.laid("thin").width, 89) << "width 0 takes the material's width";
    EXPECT_EQ(f.work().parts[1].width, 89) << "in the work too";
    // The filter lists begin with a fixed first entry and then follow materialOrder, thickest
    // first.
    EXPECT_EQ(f.placement.materialFilterEntries, (std::vector<std::string>{"全て", "2x4", "1x4"}));
    EXPECT_EQ(f.placement.thicknessFilterEntries, (std::vector<std::string>{"全て", "38", "19"}));
}

// One part on an empty 1000 x 300 board, placed at the top edge.
TEST(Placement, TurningRulesAtTheTopEdge) {
    // On a board 300 wide and 1000 long, a part is turned to lie across when its length fits the
    // 300-mm width. A part already 300 wide is left as it is, and so is one 600 long. A turned
    // part's length becomes its former width.
    struct Case {
        float length;
        float width;
        bool turned;
        bool warning;
        const char* why;
    };
    const Case cases[] = {
        {250, 300, false, false, "as wide as the stock: stays, though it would fit turned"},
        {500, 300, false, false, "as wide as the stock"},
        {300, 200, true, false, "as long as the stock is wide: lies across"},
        {200, 100, true, false, "fits across: lies across"},
        {600, 100, false, false, "too long to lie across"},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        const int16_t board = f.addMaterial("board", 12, 300, 1000);
        f.addPart(board, c.length, c.width, "part");
        f.autoPlace();
        const LayoutPart& part = f.laid("part");
        EXPECT_EQ(part.rotated == 1, c.turned) << c.why;
        EXPECT_EQ(part.length, c.turned ? c.width : c.length) << c.why;
        EXPECT_EQ(part.warning, c.warning) << c.why;
        EXPECT_EQ(part.y, f.row(0).top) << c.why;
    }
}

// A 400 x 400 panel: turned, a part 397 long leaves 3 mm of the stock's length.
TEST(Placement, TightFitIsTurnedAndMarked) {
    // These cases show only three widths on the 400-mm panel. At 397 the part is turned and
    // marked, leaving 3 mm. At 395 and at 400 it stays unturned and unmarked.
    struct Case {
        float width;
        bool turned;
        bool warning;
    };
    for (const Case c : {Case{397, true, true}, {395, false, false}, {400, false, false}}) {
        LayoutFixture f;
        const int16_t panel = f.addMaterial("panel", 12, 400, 400);
        f.addPart(panel, 200, c.width, "part");
        f.autoPlace();
        const LayoutPart& part = f.laid("part");
        EXPECT_EQ(part.rotated == 1, c.turned) << c.width;
        EXPECT_EQ(part.warning, c.warning) << c.width;
        EXPECT_EQ(part.y, f.row(0).top) << c.width;
    }
}

// The unused material 0 makes the board's first row start at 210 rather than 160. The second part
// is laid at 300, not 300.5, so the corner point is truncated when it is tested. Which part gets
// which row is not fixed, so the tops are sorted before comparing.
TEST(Placement, CornerPointsAreTruncatedWhenTested) {
    LayoutFixture f;
    f.addMaterial("unused", 9, 100, 100); // the board's rows start after the wider gap
    const int16_t board = f.addMaterial("board", 12, 300, 1000);
    f.addPart(board, 900, 89.5f, "first");
    f.addPart(board, 900, 89.5f, "second");
    f.autoPlace();
    ASSERT_EQ(f.row(0).top, 210);
    // The point below the first part lies at 210 + 89.5 + 1 = 300.5.
    std::vector<float> tops = {f.laid("first").y, f.laid("second").y};
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops, (std::vector<float>{210, 300}));
}

TEST(Placement, APointIsTruncatedAlsoWhereTheTurnedPartDoesNotFit) {
    // The first part leaves a point at 899.5 + 1 = 900.5. The square part is
    // too long there turned as well, yet trying it truncates the point to
    // 900, where the small part then fits beside the first.
    LayoutFixture f;
    const int16_t board = f.addMaterial("board", 12, 300, 1000, 0, "1");
    f.addPart(board, 899.5f, 100, "long");
    f.addPart(board, 150, 150, "square");
    f.addPart(board, 100, 100, "small");
    f.autoPlace();
    const float top = f.row(0).top;
    EXPECT_EQ(f.laid("long").x, 0);
    // 900 + 100 reaches exactly the board's 1000-mm length.
    EXPECT_EQ(f.laid("small").x, 900);
    EXPECT_EQ(f.laid("small").y, top);
}

// The 200 x 150 part fits no 100 x 50 stub, so a new stock is made each time until the table's
// last slot. The part is left on that slot, marked and not laid. Placement stops there, so the
// later material's part is not laid either.
TEST(Placement, PartsThatFitNowhereStopAtTheLastStockSlot) {
    LayoutFixture f;
    const int16_t stub = f.addMaterial("stub", 30, 50, 100);
    const int16_t thin = f.addMaterial("thin", 9, 89, 1820);
    f.addPart(stub, 200, 150, "too big");
    f.addPart(thin, 300, 0, "never reached");
    f.autoPlace();

    EXPECT_EQ(f.layout().stockCount, LayoutTables::lastSlot + 1);
    EXPECT_EQ(f.layout().highestStock, LayoutTables::lastSlot + 1);
    const LayoutPart& wanderer = f.laid("too big");
    EXPECT_EQ(wanderer.stock, LayoutTables::lastSlot);
    EXPECT_TRUE(wanderer.warning);
    EXPECT_EQ(wanderer.y, notLaidY);
    EXPECT_EQ(f.laid("never reached").y, notLaidY);
    EXPECT_EQ(f.stock(LayoutTables::lastSlot).material, stub);
}

// By the existing comment, 300 parts leave 900 points, and with the stock's first point that makes
// 901. Placing 20 more parts must neither open a second stock nor overlap what the dropped points
// would have described.
TEST(Placement, CornerPointsBeyondTheCapacityAreDropped) {
    // Each placed part leaves three points: after 300 parts a stock holds
    // its 901; the parts after them still find the free points left.
    LayoutFixture f;
    const int16_t board = f.addMaterial("合板", 12, 910, 1820);
    for (int i = 0; i < 320; ++i)
        f.addPart(board, 10, 10);
    f.autoPlace();
    EXPECT_EQ(f.layout().stockCount, 1);
    for (int i = 1; i <= 320; ++i)
        ASSERT_EQ(f.layout().layoutParts[static_cast<std::size_t>(i)].stock, 0) << i;
    EXPECT_EQ(overlappingPairs(f.layout()), 0);
}

// With no parts the events callback is never run and no stock is made. A title already ending in
// .dtz is used as the file name as it stands.
TEST(Placement, EmptyWorkGivesAnEmptyLayout) {
    LayoutFixture f;
    f.addMaterial("1x4", 19, 89, 1820);
    f.work().workTitle = "棚.dtz";
    bool eventsRan = false;
    autoPlace(f.state->work, f.state->materials, f.state->layout, f.placement,
              f.state->shell.language, [&] { eventsRan = true; });
    EXPECT_EQ(f.layout().layoutCount, 0);
    EXPECT_EQ(f.layout().stockCount, 0);
    EXPECT_EQ(f.layout().highestStock, 0);
    EXPECT_FALSE(eventsRan);
    EXPECT_EQ(f.work().workFileName, "棚.dtz") << "the extension is not doubled";
    EXPECT_EQ(f.placement.materialFilterEntries, std::vector<std::string>{"全て"});
}

// Parts of materials a and b make two materials, so the callback runs twice, with placementRunning
// true each time. Afterwards the pointed part and the current stock are reset.
TEST(Placement, EventsRunOncePerMaterialAndWindowStateIsReset) {
    LayoutFixture f;
    const int16_t a = f.addMaterial("a", 19, 89, 1820);
    const int16_t b = f.addMaterial("b", 38, 89, 1820);
    f.addPart(a, 100);
    f.addPart(b, 100);
    f.addPart(a, 100);
    f.placement.lastPointedPart = 2;
    f.placement.currentStock = 1;
    int runs = 0;
    autoPlace(f.state->work, f.state->materials, f.state->layout, f.placement,
              f.state->shell.language, [&] {
                  ++runs;
                  EXPECT_TRUE(f.placement.placementRunning);
              });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(f.placement.placementRunning);
    EXPECT_EQ(f.placement.lastPointedPart, -1);
    EXPECT_EQ(f.placement.currentStock, 0);
}

// Lengths are 10 to 400 in steps of 10, with about one in four getting an extra 0.5, and widths
// are 10 to 300. Even works use the 910 x 1820 board and odd works the 600 x 900 panel. The fixed
// seed makes the 200 works the same on every run.
TEST(Placement, PlacedPiecesNeverOverlap) {
    {
        // Two parts leave the corner point (666, 311) twice; the 70 x 180
        // part must not be laid over the 30 x 100 one placed there.
        LayoutFixture f;
        const int16_t panel = f.addMaterial("panel", 12, 600, 900);
        const float sizes[][2] = {{130, 190},   {390, 40},     {270, 190}, {260, 150},
                                  {150, 130},   {150, 10},     {380, 110}, {150, 110},
                                  {260.5f, 40}, {100.5f, 190}, {100, 30},  {70, 180}};
        for (const auto& size : sizes)
            f.addPart(panel, size[0], size[1]);
        f.autoPlace();
        EXPECT_EQ(overlappingPairs(f.layout()), 0);
    }
    std::mt19937 random(3);
    for (int work = 0; work < 200; ++work) {
        LayoutFixture f;
        const int16_t board = work % 2 == 0 ? f.addMaterial("合板", 12, 910, 1820)
                                            : f.addMaterial("panel", 12, 600, 900);
        // 6 + random() % 25 gives 6 to 30 parts per work.
        for (int part = static_cast<int>(6 + random() % 25); part > 0; --part)
            f.addPart(board,
                      static_cast<float>(10 * (1 + random() % 40)) + (random() % 4 == 0 ? 0.5f : 0),
                      static_cast<float>(10 * (1 + random() % 30)));
        f.autoPlace();
        for (int i = 1; i <= f.layout().layoutCount; ++i)
            ASSERT_NE(f.layout().layoutParts[static_cast<std::size_t>(i)].y, notLaidY) << work;
        ASSERT_EQ(overlappingPairs(f.layout()), 0) << "work " << work;
    }
}

// The three exchange passes as written, the reference for sortLayoutParts.
void literalSort(std::vector<LayoutPart>& parts, int n) {
    // Each pass compares every ordered pair (a, b) over slots 1 to n, b before a as well as after,
    // and swaps whenever the condition holds. The later passes only compare parts equal in
    // material and thickness, and in length too for the third. So their outcome for ties depends
    // on the order the earlier passes left, and the reference repeats them literally.
    auto pass = [&](auto condition) {
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b)
                if (condition(parts[a], parts[b]))
                    std::swap(parts[a], parts[b]);
    };
    pass([](const LayoutPart& a, const LayoutPart& b) { return a.thickness > b.thickness; });
    pass([](const LayoutPart& a, const LayoutPart& b) {
        return a.material == b.material && a.thickness == b.thickness && a.length > b.length;
    });
    pass([](const LayoutPart& a, const LayoutPart& b) {
        return a.material == b.material && a.length == b.length && a.thickness == b.thickness &&
               a.width > b.width;
    });
}

// The small value ranges make many parts equal, so the test checks that ties end up in the same
// slots, not just that the order is sorted. Keys are the starting slot numbers, so each position
// compares identity.
TEST(Placement, SortingPassesLeaveEqualPartsWhereTheExchangePassesDo) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        LayoutTables layout;
        const int n = 1 + static_cast<int>(random() % 120);
        layout.layoutCount = static_cast<int16_t>(n);
        for (int i = 1; i <= n; ++i) {
            LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
            part.key = std::to_string(i);
            part.material = static_cast<int16_t>(random() % 3);
            part.thickness = static_cast<float>(12 + 6 * (random() % 3));
            part.length = static_cast<float>(100 * (1 + random() % 4));
            part.width = static_cast<float>(50 * (1 + random() % 3));
        }
        // The copy keeps the whole table, unused slot 0 included, so indices match between the
        // two.
        std::vector<LayoutPart> expected = layout.layoutParts;
        literalSort(expected, n);
        sortLayoutParts(layout);
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(layout.layoutParts[static_cast<std::size_t>(i)].key,
                      expected[static_cast<std::size_t>(i)].key)
                << "round " << round << " position " << i;
    }
}

} // namespace
} // namespace hozokko
