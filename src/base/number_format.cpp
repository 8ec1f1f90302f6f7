// Pattern formatting of numbers and dates.
#include "base/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <fmt/format.h>

namespace hozokko {

namespace {

// The parsed shape of a pattern: "#,##0" gives wholePlaces 4, requiredWholeDigits 1 and grouping;
// "###0.0" gives wholePlaces 4, requiredWholeDigits 1, decimalPlaces 1, requiredDecimals 1.
struct NumericPattern {
    std::string prefix;          // literal text before the first digit place
    std::string suffix;          // literal text after the last digit place
    int wholePlaces = 0;         // "#" and "0" before the point
    int requiredWholeDigits = 0; // "0" places counted from the point leftwards
    int decimalPlaces = 0;
    int requiredDecimals = 0; // "0" places after the point, from the left
    bool grouping = false;
    bool hasPoint = false;
};

bool isDigitPlace(char c) {
    return c == '#' || c == '0';
}

NumericPattern parsePattern(std::string_view pattern) {
    NumericPattern p;
    // The body runs from the first to the last "#", "0" or "."; everything outside it is literal,
    // so in "＠#,##0" the prefix is "＠" and in "#0ﾟ" the suffix is "ﾟ".
    std::size_t first = pattern.find_first_of("#0.");
    std::size_t last = pattern.find_last_of("#0.");
    // With none of them, the whole pattern is prefix and no digits are shown.
    if (first == std::string_view::npos) {
        p.prefix = std::string(pattern);
        return p;
    }
    p.prefix = std::string(pattern.substr(0, first));
    p.suffix = std::string(pattern.substr(last + 1));
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    p.hasPoint = point != std::string_view::npos;
    for (char c : whole) {
        if (isDigitPlace(c))
            ++p.wholePlaces;
        else if (c == ',')
            p.grouping = true;
    }
    // A "0" place forces every digit place to its right (towards the point).
    int fromPoint = 0;
    // Walking leftwards from the point, the position of the farthest "0" is kept: "0##" gives 3,
    // "#0#" gives 2.
    for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
        if (!isDigitPlace(*it))
            continue;
        ++fromPoint;
        if (*it == '0')
            p.requiredWholeDigits = fromPoint;
    }
    if (p.hasPoint) {
        const std::string_view decimals = body.substr(point + 1);
        int place = 0;
        // Likewise after the point: "0.0#" gives decimalPlaces 2 and requiredDecimals 1.
        for (char c : decimals) {
            if (!isDigitPlace(c))
                continue;
            ++place;
            if (c == '0')
                p.requiredDecimals = place;
        }
        p.decimalPlaces = place;
    }
    return p;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace

std::string formatNumber(double value, std::string_view pattern) {
    const NumericPattern p = parsePattern(pattern);
    if (!std::isfinite(value))
        value = 0;
    // Round half away from zero on the decimal form: printing with two more
    // digits first keeps 0.15 (0.1499999...) rounding up as a person expects.
    const double scale = std::pow(10.0, p.decimalPlaces);
    double scaled = std::fabs(value) * scale;
    {
        char buffer[64];
        // Example with "0.00": 1.005 is stored just below itself and scales to just under 100.5,
        // which prints as "100.50", reads back as 100.5 and rounds to 101, shown as "1.01".
        std::snprintf(buffer, sizeof buffer, "%.2f", scaled);
        scaled = std::strtod(buffer, nullptr);
    }
    const double rounded = std::floor(scaled + 0.5);
    // The sign is dropped when the value rounds to zero, so -0.04 with "0.0" gives "0.0", not
    // "-0.0".
    const bool negative = value < 0 && rounded != 0;

    std::string digits = fmt::format("{:.0f}", rounded);
    const auto decimalCount = static_cast<std::size_t>(p.decimalPlaces);
    // Rounded 2 with one decimal becomes "02": whole "0", fraction "2".
    if (digits.size() <= decimalCount)
        digits.insert(0, decimalCount + 1 - digits.size(), '0');
    // Whole digits are never cut to the pattern's places: 12345 with "##0" shows all five.
    std::string whole = digits.substr(0, digits.size() - decimalCount);
    std::string fraction = digits.substr(digits.size() - decimalCount);

    // A lone zero is dropped so that only "0" places bring it back: 0.5 with "#.0" gives ".5",
    // with "0.0" gives "0.5".
    if (whole == "0")
        whole.clear();
    if (static_cast<int>(whole.size()) < p.requiredWholeDigits)
        whole.insert(0, static_cast<std::size_t>(p.requiredWholeDigits) - whole.size(), '0');
    // Trailing zeros beyond the required decimals go: 1.5 with "0.##" gives "1.5", with "0.00"
    // gives "1.50".
    while (static_cast<int>(fraction.size()) > p.requiredDecimals && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();
    if (p.grouping)
        whole = groupThousands(whole);

    std::string body = whole;
    if (p.hasPoint)
        body += "." + fraction;
    if (p.wholePlaces == 0 && !p.hasPoint)
        body.clear();
    return (negative ? "-" : "") + p.prefix + body + p.suffix;
}

std::string formatDate(const DateTime& date, std::string_view pattern) {
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            out += fmt::format("{:04}", date.year);
            i += 4;
        } else if (rest.starts_with("mm")) {
            // "mm" is the month until an "hh" has been passed and minutes after, so "yyyy/mm/dd
            // hh:mm" shows the month, then minutes.
            out += fmt::format("{:02}", afterHour ? date.minute : date.month);
            i += 2;
        } else if (rest.starts_with("dd")) {
            out += fmt::format("{:02}", date.day);
            i += 2;
        } else if (rest.starts_with("hh")) {
            out += fmt::format("{:02}", date.hour);
            afterHour = true;
            i += 2;
        } else if (rest.starts_with("nn")) {
            out += fmt::format("{:02}", date.minute);
            i += 2;
        } else if (rest.starts_with("ss")) {
            out += fmt::format("{:02}", date.second);
            i += 2;
        } else {
            // Any other byte is copied as it stands, so a lone "m" or a multi-byte character
            // passes through whole.
            out.push_back(pattern[i]);
            ++i;
        }
    }
    return out;
}

} // namespace hozokko
