// Rounding helpers shared by the whole program.
#include "base/rounding.h"

#include <cmath>
#include <limits>

namespace hozokko {

namespace {

template <typename Int> std::optional<Int> roundHalfEvenTo(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint follows the current rounding mode, which is round-to-nearest-even.
    const double rounded = std::nearbyint(value);
    // The range is checked on the rounded value before the cast, which would be undefined out of
    // range: 32767.5 rounds to 32768 and gives nullopt for 16 bits.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

template <typename Int> Int saturate(double value) {
    if (std::isnan(value))
        return 0;
    if (auto whole = roundHalfEvenTo<Int>(value))
        return *whole;
    // Only out-of-range values reach here: cInt(40000) gives 32767, cInt(-40000) gives -32768.
    return value < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

} // namespace

std::optional<int16_t> tryCInt(double value) {
    return roundHalfEvenTo<int16_t>(value);
}
std::optional<int32_t> tryCLng(double value) {
    return roundHalfEvenTo<int32_t>(value);
}
int16_t cInt(double value) {
    return saturate<int16_t>(value);
}
int32_t cLng(double value) {
    return saturate<int32_t>(value);
}

double intFloor(double value) {
    return std::floor(value);
}
double fixTrunc(double value) {
    return std::trunc(value);
}

float roundHalfAway(float x, int n) {
    const float scale = std::pow(10.0f, static_cast<float>(n));
    if (x > 0)
        return std::floor(x * scale + 0.5f) / scale;
    // Zero and negatives take this branch, all in single precision: -2.5 with n 0 gives
    // trunc(-3.0) = -3, while 2.5 above gives floor(3.0) = 3.
    return std::trunc(x * scale - 0.5f) / scale;
}

} // namespace hozokko
