/*
 * Checks the whole-number conversions and rounding helpers. cInt and cLng round halves to even and
 * clamp to the int16_t or int32_t range. tryCInt and tryCLng instead give an empty result when the
 * rounded value is out of range or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/rounding.h"

namespace hozokko {
namespace {

TEST(Rounding, WholeNumberConversionsRoundHalvesToEven) {
    struct Case {
        double value;
        int32_t expected;
    };
    for (const Case c : {Case{2.5, 2},
                         {3.5, 4},
                         {-2.5, -2},
                         {-3.5, -4},
                         {2.4999, 2},
                         {2.5001, 3},
                         {0.5, 0},
                         {1.5, 2},
                         {-0.5, 0}}) {
        EXPECT_EQ(cInt(c.value), c.expected) << c.value;
        EXPECT_EQ(cLng(c.value), c.expected) << c.value;
    }
}

TEST(Rounding, WholeNumberConversionsRespectTheirRange) {
    // The range check comes after rounding: 32767.4 rounds into range, 32767.5 rounds to 32768 and
    // fails, and -32768.5 rounds to the even -32768 and passes.
    EXPECT_EQ(tryCInt(32767.4), int16_t{32767});
    EXPECT_FALSE(tryCInt(32767.5));
    EXPECT_EQ(tryCInt(-32768.5), int16_t{-32768});
    EXPECT_FALSE(tryCInt(-32769));
    EXPECT_FALSE(tryCLng(3e9));
    EXPECT_FALSE(tryCInt(std::nan("")));
    EXPECT_EQ(cInt(1e9), int16_t{32767});
    EXPECT_EQ(cLng(-1e12), INT32_MIN);
}

// intFloor goes toward minus infinity and fixTrunc toward zero, so the two differ only for
// negative fractions such as -2.5.
TEST(Rounding, FloorAndTruncation) {
    EXPECT_EQ(intFloor(-2.5), -3);
    EXPECT_EQ(intFloor(2.9), 2);
    EXPECT_EQ(fixTrunc(-2.5), -2);
    EXPECT_EQ(fixTrunc(2.9), 2);
}

TEST(Rounding, RoundHalfAwayFromZero) {
    EXPECT_FLOAT_EQ(roundHalfAway(2.345f, 2), 2.35f);
    EXPECT_FLOAT_EQ(roundHalfAway(-2.345f, 2), -2.35f);
    EXPECT_FLOAT_EQ(roundHalfAway(44.6f, 0), 45.0f);
    EXPECT_FLOAT_EQ(roundHalfAway(-44.5f, 0), -45.0f);
    EXPECT_FLOAT_EQ(roundHalfAway(0.5f, 0), 1.0f);
    EXPECT_FLOAT_EQ(roundHalfAway(0.0f, 1), 0.0f);
}

} // namespace
} // namespace hozokko
