#pragma once

// Date-times as day numbers: whole days since 30-12-1899, the fraction the time of day.
// Before that date the whole part counts back while the fraction still counts forward
// (-1,25 is 29-12-1899 06:00), as the stored values were written.

#include <QDateTime>

double toDayNumber(const QDateTime &dateTime);
double toDayNumber(QDate date);
// The time is rounded to the millisecond; an invalid result for a value out of range.
QDateTime fromDayNumber(double dayNumber);
