/*
 * Converts between QDateTime and day numbers counted from 30-12-1899. The time is a fraction of a
 * day that is added, or subtracted before that date.
 */
#include "platform/text/daynumber.h"

#include <cmath>

namespace {
const QDate dayZero(1899, 12, 30);
constexpr double msecsPerDay = 86400000.0;
} // namespace

double toDayNumber(QDate date) { return static_cast<double>(dayZero.daysTo(date)); }

double toDayNumber(const QDateTime &dateTime)
{
    const double days = toDayNumber(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / msecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayNumber(double dayNumber)
{
    // Past ±3e6 days the year would fall outside 1..9999 anyway; the bound also keeps the casts to
    // qint64 in range.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6)
        return {};
    auto days = static_cast<qint64>(std::trunc(dayNumber));
    auto msecs = static_cast<qint64>(std::llround(std::fabs(dayNumber - days) * msecsPerDay));
    // Rounding can reach a full day: 0.9999999999 gives 86400000 ms, which moves to the next day,
    // away from zero for negative numbers.
    if (msecs >= qint64(msecsPerDay)) {
        msecs -= qint64(msecsPerDay);
        days += dayNumber < 0 ? -1 : 1;
    }
    const QDate date = dayZero.addDays(days);
    // The calendar of the day numbers, and of both database servers, runs from 1 to 9999.
    if (date.year() < 1 || date.year() > 9999)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}
