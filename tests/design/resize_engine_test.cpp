/*
 * Tests for the resize engine, run on the small work that ResizeFixture builds from centre lines.
 * Each test adds parts and sets their per-direction ResizeRule fields, then calls open() to take
 * the base copy and show the opened sizes. It then drives applyWidthChange, rebuildRepeats,
 * applyAllRules or applySizeLimits and checks the resulting part records and size controls. Size
 * control values are tenths of a millimetre, so a width of 700 is stored as 7000.
 */
#include <gtest/gtest.h>

#include "design/resize_fixture.h"
#include "design/size_controls.h"

namespace hozokko {
namespace {

using Resize = testing::ResizeFixture;

// A box 600 wide: left side at x 7200, right side at 7800, a shelf between.
TEST_F(Resize, WidthRulesLengthenAndMoveFromTheBaseCopy) {
    // Part 1 is the left side and part 2 the right side, both 1000 tall; part 3 is the 600 shelf.
    const int left = addPart({7200, 7000, 7500}, {7200, 8000, 7500});
    const int right = addPart({7800, 7000, 7500}, {7800, 8000, 7500});
    const int shelf = addPart({7200, 7500, 7500}, {7800, 7500, 7500});
    // Part 4 is a 100-long piece, used to check fractional rule percentages.
    const int half = addPart({7300, 7600, 7500}, {7400, 7600, 7500});
    // Xmove 100 moves the right side by the whole size change, so the left-to-right distance
    // follows the width.
    rule(right, ruleW).Xmove = 100;
    rule(shelf, ruleW).Length = 100;
    // Length 50 takes half of the change: at 700 the piece is 100 + 100/2 = 150, and at 450 it is
    // 100 - 150/2 = 25.
    rule(half, ruleW).Length = 50;
    // Wide 10 adds a tenth of the change to the width: at 450 that gives 90 - 15 = 75.
    rule(half, ruleW).Wide = 10;
    part(half).width = 90;
    // The base copy is taken here at 600; every later width is measured against it.
    open(600, 1000, 0);

    // Going 700, 450, 600 and then 700 again only passes if each result comes from the base copy
    // and not from the previous step.
    for (const int newWidth : {700, 450, 600, 700}) {
        state.design.sizeControls[ruleW].value = newWidth * 10;
        applyWidthChange(state.work, state.design, scene);
        const float delta = static_cast<float>(newWidth - 600);
        EXPECT_FLOAT_EQ(part(shelf).length, 600 + delta) << newWidth;
        EXPECT_FLOAT_EQ(part(half).length, 100 + delta / 2) << newWidth;
        EXPECT_FLOAT_EQ(part(half).width, 90 + delta / 10) << newWidth;
        EXPECT_FLOAT_EQ(part(right).startX - part(left).startX, 600 + delta) << newWidth;
        EXPECT_FLOAT_EQ(state.work.workSize[0], 600 + delta) << newWidth;
        const Point3 centre = boxCentre();
        // The box centre is expected to stay at 7500 even though only the right side moves.
        EXPECT_FLOAT_EQ(centre.x, 7500) << newWidth;
        EXPECT_FLOAT_EQ(centre.y, 7500) << newWidth;
        EXPECT_EQ(state.design.newSizeText[ruleW], std::to_string(newWidth));
    }
    // One scene build is expected for each of the four width changes.
    EXPECT_EQ(sceneBuilds, 4);
    // Back at 600 after 700 -> 450 -> 600: the same work as at the start.
}

TEST_F(Resize, FractionalOpenedSizeShowsWholeMillimetresAndAppliesTheFraction) {
    const int shelf = addPart({7200, 7500, 7500}, {7800.5f, 7500, 7500});
    rule(shelf, ruleW).Length = 100;
    // The control value becomes 6005, while the new-size text is truncated to "600".
    open(600.5f, 0, 0);
    EXPECT_EQ(state.design.openedSizeText[ruleW], "600.5");
    applyWidthChange(state.work, state.design, scene);
    EXPECT_EQ(state.design.newSizeText[ruleW], "600");
    // The delta is the shown whole size 600 minus the opened 600.5, so the shelf loses the half
    // millimetre.
    EXPECT_FLOAT_EQ(sizeDelta(state.design, ruleW), -0.5f);
    EXPECT_FLOAT_EQ(part(shelf).length, 600.5f - 0.5f);
}

// One repeat layout: the rule direction, the RptCount setting, the number of copies expected and
// their spacing along the axis.
struct RepeatCase {
    int direction;
    float rptCount;
    int expectedCopies;
    float expectedStep;
};

class Repeats : public testing::ResizeFixture, public ::testing::WithParamInterface<RepeatCase> {};

// Slats 20 thick with gaps of 100 between a first slat and a last one 1000
// further on: 8 copies, evenly spread (1000/9) or at the fixed 120 pitch.
TEST_P(Repeats, CopiesFillTheDistanceToTheTargetPart) {
    const RepeatCase c = GetParam();
    Point3 start{7000, 7000, 7000}, end{7000, 7000, 7000};
    Point3 farStart = start, farEnd = end;
    // The far part sits 1000 further along the repeat axis, and both parts run 300 along another
    // axis.
    const int axis = c.direction;
    (axis == 0 ? farStart.x : axis == 1 ? farStart.y : farStart.z) += 1000;
    (axis == 0 ? farEnd.x : axis == 1 ? farEnd.y : farEnd.z) += 1000;
    (axis == 0 ? end.y : end.x) += 300;
    (axis == 0 ? farEnd.y : farEnd.x) += 300;
    const int first = addPart(start, end);
    addPart(farStart, farEnd);
    ResizeRule& r = rule(first, c.direction);
    // RptNo names the target part, here the far part 2.
    r.RptNo = 2;
    (c.direction == 0 ? r.RptX : c.direction == 1 ? r.RptY : r.RptZ) = 20;
    // An element of 20 plus an interval of 100 gives a pitch of 120, and Int((1000 - 20) / 120) =
    // 8 copies.
    r.RptIntrval = 100;
    // In the cases below, a count of 1 gives the fixed 120 pitch for H and D, while width copies
    // spread evenly at 1000/9 for both counts listed.
    r.RptCount = c.rptCount;
    open(0, 0, 0);

    rebuildRepeats(state.work);
    // The copies are appended after the two parts.
    ASSERT_EQ(state.work.partCount, 2 + c.expectedCopies);
    const auto along = [axis](const PartRecord& p) {
        return axis == 0 ? p.startX : axis == 1 ? p.startY : p.startZ;
    };
    for (int j = 1; j <= c.expectedCopies; ++j) {
        const PartRecord& copy = part(2 + j);
        // Copy j lies j steps from the first part: at 1000/9 the eighth copy is at about 888.9,
        // and at 120 it is at 960.
        EXPECT_NEAR(along(copy) - along(part(first)), c.expectedStep * static_cast<float>(j), 1e-3)
            << j;
        EXPECT_EQ(copy.number, 2 + j);
        // Each copy also gets a new number equal to its index and a 16-character key.
        EXPECT_EQ(copy.key.size(), 16u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resize, Repeats,
    ::testing::Values(RepeatCase{ruleW, 0, 8, 1000.0f / 9}, RepeatCase{ruleW, 1, 8, 1000.0f / 9},
                      RepeatCase{ruleH, 0, 8, 1000.0f / 9}, RepeatCase{ruleH, 1, 8, 120},
                      RepeatCase{ruleD, 5, 8, 1000.0f / 9}, RepeatCase{ruleD, 1, 8, 120}));

TEST_F(Resize, RepeatsThatCannotStandMakeNoCopies) {
    const int first = addPart({7000, 7000, 7000}, {7000, 7300, 7000});
    const int near = addPart({7010, 7000, 7000}, {7010, 7300, 7000});
    open(0, 0, 0);
    // Distance 10 below the element size 20.
    rule(first, ruleW) = ResizeRule{.RptNo = static_cast<float>(near), .RptX = 20};
    // A target outside the table, and a pitch of zero.
    rule(near, ruleW) = ResizeRule{.RptNo = 50, .RptX = 20};
    rule(near, ruleD) = ResizeRule{.RptNo = 1, .RptZ = 5, .RptIntrval = -5};
    rebuildRepeats(state.work);
    // None of the three rules may add a part.
    EXPECT_EQ(state.work.partCount, 2);
}

TEST_F(Resize, WidthRepeatWithoutElementSizeStoresOne) {
    const int first = addPart({7000, 7000, 7000}, {7000, 7300, 7000});
    addPart({7000, 7000, 7000}, {7000, 7300, 7000});
    rule(first, ruleW).RptNo = 2;
    open(0, 0, 0);
    rebuildRepeats(state.work);
    // A width repeat with no element size has RptX stored as 1 after rebuildRepeats.
    EXPECT_FLOAT_EQ(rule(first, ruleW).RptX, 1);
}

TEST_F(Resize, CopiesAreRebuiltOnEveryChange) {
    const int first = addPart({7000, 7000, 7000}, {7000, 7300, 7000});
    const int last = addPart({7500, 7000, 7000}, {7500, 7300, 7000});
    // Pitch 20 + 80 = 100; the copies fill the gap up to the last part.
    rule(first, ruleW) = ResizeRule{.RptNo = 2, .RptX = 20, .RptIntrval = 80};
    // The last part follows the width fully, so a width of 1000 puts it 1000 from the first.
    rule(last, ruleW).Xmove = 100;
    open(500, 300, 0);
    state.design.sizeControls[ruleW].value = 10000;
    applyWidthChange(state.work, state.design, scene);
    const int wide = state.work.partCount;
    state.design.sizeControls[ruleW].value = 5000;
    // Going back to 500 must shrink the count, so copies made for 1000 are dropped and not kept.
    applyWidthChange(state.work, state.design, scene);
    EXPECT_EQ(wide, 2 + 9);                 // distance 1000: Int(980 / 100) = 9
    EXPECT_EQ(state.work.partCount, 2 + 4); // distance 500: Int(480 / 100) = 4
}

TEST_F(Resize, AllRulesThreadEveryCoordinateThroughTheRulesInOrder) {
    const int p = addPart({7000, 7000, 7000}, {7600, 7000, 7000});
    rule(p, ruleW) = ResizeRule{.Xmove = 100, .Length = 100};
    rule(p, ruleH) = ResizeRule{.Ymove = 50, .Wmax = 2000};
    rule(p, ruleD) = ResizeRule{.Zmove = 10, .Wmin = 100};
    open(600, 0, 400);
    state.design.newSizeText = {"700", "100", "500"};
    state.design.sizeControls[ruleW].value = 7000;
    state.design.sizeControls[ruleH].value = 1000;
    state.design.sizeControls[ruleD].value = 5000;
    // Expected: length 600 + 100, the limits scaled by ten into the controls, and the box centred
    // on 7500 in X and Z.
    applyAllRules(state.work, state.design, scene);
    // The D rule has the last word on every coordinate, then the non-zero
    // moves of each direction's own rule are applied again.
    EXPECT_FLOAT_EQ(part(p).length, 600 + 100);
    EXPECT_EQ(state.design.sizeControls[ruleH].max, 20000);
    EXPECT_EQ(state.design.sizeControls[ruleD].min, 1000);
    EXPECT_FLOAT_EQ(boxCentre().x, 7500);
    EXPECT_FLOAT_EQ(boxCentre().z, 7500);
}

TEST_F(Resize, SizeLimitsComeFromTheLastRuleThatSetsThem) {
    const int a = addPart({7000, 7000, 7000}, {7100, 7000, 7000});
    const int b = addPart({7000, 7000, 7000}, {7100, 7000, 7000});
    rule(a, ruleW) = ResizeRule{.Wmin = 300, .Wmax = 900, .RptCount = 5};
    rule(b, ruleW) = ResizeRule{.Wmax = 1200};
    rule(b, ruleH).RptCount = 0.5f;
    // For width, rule b's Wmax 1200 wins over a's 900, but b's zero Wmin leaves a's 300. A's
    // RptCount 5 becomes steps of 50.
    applySizeLimits(state.work, state.design);
    EXPECT_EQ(
        state.design.sizeControls[ruleW],
        (SizeControl{.value = 0, .min = 3000, .max = 12000, .smallChange = 50, .largeChange = 50}));
    // An H RptCount of 0.5 gives a small change of 5.
    EXPECT_EQ(state.design.sizeControls[ruleH].smallChange, 5);

    // Record 0 lies below the first added part, yet its D rule, with min and max both 400, is
    // expected to disable the D size entry.
    state.work.parts[0].rules[ruleD] = ResizeRule{.Wmin = 400, .Wmax = 400};
    applySizeLimits(state.work, state.design, true);
    EXPECT_FALSE(state.design.newSizeEnabled[ruleD]);
    // Width stays enabled because its range of 300 to 1200 is not a single value.
    EXPECT_TRUE(state.design.newSizeEnabled[ruleW]);
}

} // namespace
} // namespace hozokko
