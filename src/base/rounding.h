// The rounding rules every stored number goes through: whole-number
// conversions with halves to even, floor and truncation, and rounding of
// decimals with halves away from zero.
#pragma once

#include <cstdint>
#include <optional>

namespace hozokko {

// Nearest whole number, halves to the even neighbour, as a 16-bit integer;
// nullopt when the result does not fit (or the value is not a number).
std::optional<int16_t> tryCInt(double value);
// Same rule, 32-bit.
std::optional<int32_t> tryCLng(double value);

// As above, saturating at the range ends instead of failing; for values the
// program computed itself and knows to be in range.
int16_t cInt(double value);
int32_t cLng(double value);

// Largest whole number not above the value (truncation toward minus infinity).
double intFloor(double value);
// Whole part toward zero.
double fixTrunc(double value);

// Rounds to n decimals with halves away from zero, in single precision:
// floor(x * 10^n + 0.5) / 10^n for x > 0, else trunc(x * 10^n - 0.5) / 10^n.
float roundHalfAway(float x, int n);

} // namespace hozokko
