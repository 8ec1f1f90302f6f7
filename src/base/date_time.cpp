// Calendar dates of the program's files.
#include "base/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace hozokko {

namespace {

// Only years 100 to 9999 pass. year_month_day::ok checks that the month is 1 to 12 and the day
// exists in that month, so 2023-02-29 fails and 2024-02-29 passes. A negative month or day becomes
// a huge unsigned value and fails.
bool validDate(int year, int month, int day) {
    using namespace std::chrono;
    return year >= 100 && year <= 9999 &&
           year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
               .ok();
}

// Seconds stop at 59, so a leap second such as 23:59:60 is rejected.
bool validTime(int hour, int minute, int second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Reads digits and separators exactly; sscanf alone would accept trailing junk.
bool scanDate(std::string_view text, char separator, DateTime& date) {
    int consumed = 0;
    const std::string s(text);
    // For '-' this builds "%4d-%2d-%2d%n". %n stores how many characters were consumed and does
    // not count toward the 3 conversions checked below.
    const std::string format = fmt::format("%4d{}%2d{}%2d%n", separator, separator);
    if (std::sscanf(s.c_str(), format.c_str(), &date.year, &date.month, &date.day, &consumed) != 3)
        return false;
    // Text left after the last field, as in "2024-01-05x", makes consumed shorter than the string,
    // so the date is refused.
    if (static_cast<std::size_t>(consumed) != s.size())
        return false;
    return validDate(date.year, date.month, date.day);
}

bool scanTime(std::string_view text, DateTime& date) {
    int consumed = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%2d:%2d:%2d%n", &date.hour, &date.minute, &date.second,
                    &consumed) != 3)
        return false;
    // As for dates, trailing text such as "12:00:00pm" fails the consumed-length check.
    return static_cast<std::size_t>(consumed) == s.size() &&
           validTime(date.hour, date.minute, date.second);
}

} // namespace

DateTime DateTime::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX thread-safe form. tm_year counts from 1900 and tm_mon from 0, hence
    // the offsets below.
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

DateTime DateTime::today() {
    DateTime date = now();
    // With the time set to midnight, hasTime is false and toIsoText prints the date alone.
    date.hour = date.minute = date.second = 0;
    return date;
}

// The outer spaces are trimmed, then the text is split at the first blank. A single part
// containing ':' is read as a time on the zero date 1899-12-30. Otherwise the date separator is
// '/' if one is present and '-' if not: "2024/03/01 12:00:00" gives 2024-03-01 at noon.
std::optional<DateTime> DateTime::parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    DateTime date;
    const auto blank = text.find(' ');
    const std::string_view datePart = text.substr(0, blank);
    const std::string_view timePart =
        blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (datePart.find(':') != std::string_view::npos && timePart.empty())
        return scanTime(datePart, date) ? std::optional(date) : std::nullopt;
    const char separator = datePart.find('/') != std::string_view::npos ? '/' : '-';
    if (!scanDate(datePart, separator, date))
        return std::nullopt;
    if (!timePart.empty() && !scanTime(timePart, date))
        return std::nullopt;
    return date;
}

std::string toIsoText(const DateTime& date) {
    // Fields are zero-padded, so {2024,3,1,9,5,0} gives "2024-03-01 09:05:00".
    std::string text = fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
    if (date.hasTime())
        text += fmt::format(" {:02}:{:02}:{:02}", date.hour, date.minute, date.second);
    return text;
}

} // namespace hozokko
