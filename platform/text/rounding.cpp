#include "platform/text/rounding.h"

#include <cmath>
#include <limits>

namespace {

// Halves to even in floating point: no cast, so no value can overflow.
double roundHalfEvenExact(double value)
{
    // From 2^52 on every double is a whole number already.
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0)
        return value;
    const double below = std::floor(value);
    const double fraction = value - below;
    // Representation error of a decimal amount after a few multiplications stays far below
    // this, while a real difference of a hundred-millionth is not a half any more.
    const double tolerance = 1e-8 + std::fabs(value) * 1e-13;
    if (std::fabs(fraction - 0.5) <= tolerance)
        return std::fmod(below, 2.0) == 0 ? below : below + 1;
    return fraction < 0.5 ? below : below + 1;
}

} // namespace

qint64 roundHalfEven(double value)
{
    const double rounded = roundHalfEvenExact(value);
    if (std::isnan(rounded))
        return 0;
    // 2^63 itself is one past the largest qint64.
    if (rounded >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

double roundToCents(double amount)
{
    const double cents = amount * 100.0;
    if (!std::isfinite(cents) || std::fabs(cents) >= 4503599627370496.0)
        return amount;
    return roundHalfEvenExact(cents) / 100.0;
}

bool isBookableAmount(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= MaxBedrag;
}
