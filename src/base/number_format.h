// The one formatter for the number and date patterns the program shows and
// prints: "##0", "###0.0", " ####.0", "#,##0", "＠#,##0", "#0ﾟ", "yyyy/mm/dd"...
#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"

namespace hozokko {

// Numeric pattern: "0" is a digit always shown, "#" a digit shown only when
// significant, "." the decimal point, "," (between digit places) groups the
// whole part by thousands; every other character is copied as it stands.
// Rounding is to the pattern's decimals with halves away from zero.
std::string formatNumber(double value, std::string_view pattern);

// Date pattern with yyyy, mm (month, or minutes after hh), dd, hh, nn, ss.
std::string formatDate(const DateTime& date, std::string_view pattern);

} // namespace hozokko
