// A calendar date with a time of day, as the program's files store dates.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace hozokko {

struct DateTime {
    // The zero date of the file format: 1899-12-30, midnight.
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    bool isZero() const { return *this == DateTime{}; }
    bool hasTime() const { return hour != 0 || minute != 0 || second != 0; }

    static DateTime now();
    static DateTime today();
    // Parses "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss", "hh:mm:ss" or "yyyy/mm/dd".
    static std::optional<DateTime> parse(std::string_view text);
};

// "yyyy-mm-dd", with " hh:mm:ss" when the time is not midnight.
std::string toIsoText(const DateTime& date);

} // namespace hozokko
