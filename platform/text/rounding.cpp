#include "platform/text/rounding.h"

#include <cmath>

qint64 roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    // Representation error of a decimal amount after a few multiplications stays far below
    // this, while a real difference of a hundred-millionth is not a half any more.
    const double tolerance = 1e-8 + std::fabs(value) * 1e-13;
    const auto lower = static_cast<qint64>(below);
    if (std::fabs(fraction - 0.5) <= tolerance)
        return (lower % 2 == 0) ? lower : lower + 1;
    return fraction < 0.5 ? lower : lower + 1;
}

double roundToCents(double amount)
{
    return static_cast<double>(roundHalfEven(amount * 100.0)) / 100.0;
}
