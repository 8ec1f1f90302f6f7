/*
 * Checks formatNumber against display patterns, where # is an optional digit, 0 a required one, a
 * comma asks for thousands groups and other characters are copied through, and checks formatDate
 * against year, month, day and time patterns.
 */
#include <gtest/gtest.h>

#include "base/number_format.h"

namespace hozokko {
namespace {

TEST(NumberFormat, PatternsOfTheProgram) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // These patterns round halves away from zero (2.5 gives 3, -2.5 gives -3), unlike the item
    // reader. -0.4 gives 0 with no minus sign, and 0 under a pattern of only # gives empty text.
    const Case cases[] = {
        {12, "##0", "12"},
        {0, "##0", "0"},
        {7, "#0", "7"},
        {0, "#", ""},
        {1234.56, "###0", "1235"},
        {600, " ####.0", " 600.0"},
        {600.45, " ####.0", " 600.5"},
        {1820, "####.0", "1820.0"},
        {0.5, "###.0", ".5"},
        {89.5, "###.0 x ", "89.5 x "},
        {12.35f, "###0.0", "12.4"},
        {12.34, "##0.0", "12.3"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {0, "#,##0", "0"},
        {12800, "＠#,##0", "＠12,800"},
        {1234567, "#,###,##0", "1,234,567"},
        {45, "#0ﾟ", "45ﾟ"},
        {135.4, "#0ﾟ", "135ﾟ"},
        {3.25, "0.00", "3.25"},
        {-0.4, "##0", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberFormat, DatePatterns) {
    const DateTime date{2026, 12, 3, 9, 5, 7};
    EXPECT_EQ(formatDate(date, "yyyy/mm/dd"), "2026/12/03");
    EXPECT_EQ(formatDate(date, "yyyy/mm/dd hh:mm:ss"), "2026/12/03 09:05:07");
}

} // namespace
} // namespace hozokko
