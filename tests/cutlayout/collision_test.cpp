// Tests of the overlap test: its four cases, what is not a collision, the
// truncated trial position, the marker lines, and the index that must give
// the same answers.
#include <gtest/gtest.h>

#include <random>

#include "cutlayout/collision.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

// length runs along x and width along y: {20, 20, 30, 40} spans x 20 to 50 and y 20 to 60.
struct Rectangle {
    float x, y, length, width;
};

// Part 1 is tested at a trial position against part 2.
LayoutTables twoParts(Rectangle tested, Rectangle other) {
    LayoutTables layout;
    layout.layoutCount = 2;
    // The tested part is given notLaidY, so its only position is the trial x and y handed to
    // collides.
    layout.layoutParts[1] = testing::makePiece(0, 0, notLaidY, tested.length, tested.width);
    layout.layoutParts[2] = testing::makePiece(0, other.x, other.y, other.length, other.width);
    return layout;
}

TEST(PlacementCollides, FourCasesAndTheirMarkers) {
    const Rectangle square{0, 0, 100, 100};
    struct Case {
        Rectangle tested;
        bool hit;
        std::array<bool, 4> markers;
        const char* why;
    };
    // Markers 0 to 3 are the four marker lines; any collision shows marker 0, and an edge that
    // crosses the other part adds its own marker.
    const Case cases[] = {
        {{0, 0, 100, 100}, true, {true, false, false, false}, "same rectangle: inside"},
        {{20, 20, 30, 30}, true, {true, false, false, false}, "inside"},
        {{-10, -10, 120, 120}, true, {true, false, false, false}, "the other lies wholly inside"},
        {{0, 50, 100, 100}, true, {true, false, false, false}, "same sides, top inside"},
        {{50, 0, 100, 100}, true, {true, false, false, false}, "same top and bottom, left inside"},
        {{50, 50, 100, 20}, true, {true, false, true, false}, "top and bottom edges cross"},
        {{-50, 30, 100, 100}, true, {true, true, false, false}, "top and right edges cross"},
        {{0, 0, 100, 50}, true, {true, false, false, false}, "same top, left and right, inside"},
        {{100, 0, 50, 100}, false, {}, "touching at an edge"},
        {{100, 100, 50, 50}, false, {}, "touching at a corner"},
        {{300, 0, 50, 50}, false, {}, "apart"},
    };
    for (const Case& c : cases) {
        LayoutTables layout = twoParts(c.tested, square);
        // Every marker starts out shown, so the all-false cases check that collides hides the
        // markers it does not lay.
        CollisionMarkers markers;
        for (MarkerLine& line : markers)
            line.shown = true;
        float x = c.tested.x;
        float y = c.tested.y;
        EXPECT_EQ(collides(layout, 1, x, y, &markers), c.hit) << c.why;
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(markers[static_cast<std::size_t>(n)].shown,
                      c.markers[static_cast<std::size_t>(n)])
                << c.why << ", marker " << n;
    }
}

TEST(PlacementCollides, MarkersLieOnTheDiagonalOrTheCrossingEdge) {
    CollisionMarkers markers;
    LayoutTables layout = twoParts({20, 20, 30, 40}, {0, 0, 100, 100});
    float x = 20;
    float y = 20;
    ASSERT_TRUE(collides(layout, 1, x, y, &markers));
    // Marker 0 runs along the tested part's diagonal, from (x, y) to (x + length, y + width): 20 +
    // 30 = 50 and 20 + 40 = 60.
    EXPECT_EQ(markers[0], (MarkerLine{true, 20, 20, 50, 60}));

    layout = twoParts({50, 50, 100, 20}, {0, 0, 100, 100});
    x = 50;
    y = 50;
    ASSERT_TRUE(collides(layout, 1, x, y, &markers));
    // The tested part spans x 50 to 150, with its bottom edge at y = 70; the marker runs from
    // (150, 70) back to (50, 70).
    EXPECT_EQ(markers[2], (MarkerLine{true, 150, 70, 50, 70})) << "bottom edge, right to left";
}

// collides writes the rounded-down trial position back through its reference arguments.
TEST(PlacementCollides, TrialPositionIsTruncatedInTheCallersVariables) {
    LayoutTables layout = twoParts({0, 0, 50, 100}, {0, 0, 100, 100});
    float x = 100.7f;
    float y = -0.5f;
    EXPECT_FALSE(collides(layout, 1, x, y)) << "100 touches the right edge";
    EXPECT_EQ(x, 100);
    // The value is rounded down, not toward zero: -0.5 becomes -1.
    EXPECT_EQ(y, -1);
    x = 99.9f;
    y = 0;
    // 99.9 becomes 99, which overlaps the other part's right edge at 100 by 1.
    EXPECT_TRUE(collides(layout, 1, x, y)) << "99 overlaps";
}

// Over 40 random layouts of 60 parts, CollisionIndex must give the same answer, the same rounded
// position and the same markers as the full test, while parts keep moving between queries.
TEST(PlacementCollides, IndexAnswersAsTheFullTest) {
    std::mt19937 random(5);
    const auto coordinate = [&](int range) { return static_cast<float>(random() % range); };
    // A part moved by hand must be passed to index.update before the next query, or the index
    // would still see its old place.
    const auto moveSomePart = [&](LayoutTables& layout, CollisionIndex& index) {
        const auto part = static_cast<int16_t>(1 + random() % 60);
        LayoutPart& moved = layout.layoutParts[static_cast<std::size_t>(part)];
        moved.x = coordinate(40) * 10;
        moved.y = coordinate(60) * 10;
        std::swap(moved.length, moved.width);
        index.update(part);
    };
    for (int round = 0; round < 40; ++round) {
        LayoutTables layout;
        layout.layoutCount = 60;
        for (int i = 1; i <= 60; ++i) {
            LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
            part.x = coordinate(40) * 10;
            // Parts 15, 30, 45 and 60 are left off the stock.
            part.y = i % 15 == 0 ? notLaidY : coordinate(60) * 10;
            part.length = (1 + coordinate(12)) * 10;
            // Parts 20, 40 and 60 are 1500 wide, longer than the 600 range of y positions, so they
            // cross many others.
            part.width = i % 20 == 0 ? 1500 : (1 + coordinate(8)) * 10;
        }
        CollisionIndex index(layout);
        for (int query = 0; query < 200; ++query) {
            if (query % 4 == 0) { // parts move, as placed parts do
                moveSomePart(layout, index);
                continue;
            }
            const auto part = static_cast<int16_t>(1 + random() % 60);
            // Dividing by 10 gives fractional trial positions, so the rounding down is exercised.
            float fullX = coordinate(4000) / 10;
            float fullY = coordinate(6000) / 10;
            float indexX = fullX;
            float indexY = fullY;
            CollisionMarkers fullMarkers;
            const bool full = collides(layout, part, fullX, fullY, &fullMarkers);
            ASSERT_EQ(index.collides(part, indexX, indexY), full);
            ASSERT_EQ(indexX, fullX);
            ASSERT_EQ(indexY, fullY);
            // Parts moving after the test do not change its markers.
            for (int moves = static_cast<int>(random() % 3); moves > 0; --moves)
                moveSomePart(layout, index);
            CollisionMarkers indexMarkers;
            // layLatestMarkers lays the markers of the last test; moves made since must not change
            // them.
            index.layLatestMarkers(indexMarkers);
            ASSERT_EQ(indexMarkers, fullMarkers);
        }
    }
}

} // namespace
} // namespace hozokko
