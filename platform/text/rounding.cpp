#include "platform/text/rounding.h"

#include <algorithm>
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
    // A half up to the error that typing and a few multiplications leave: four units in the
    // last place, and at least a hundred-millionth for values near zero (they carry the error
    // of the larger numbers they were computed from). A margin that grew with the value would
    // take a large amount a few thousandths from the half for a half.
    const double magnitude = std::fabs(value);
    const double lastPlace = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    const double tolerance = std::max(1e-8, 4 * lastPlace);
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
