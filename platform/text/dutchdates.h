#pragma once

// Dates and times in the patterns of the documents ("dd-mm-yyyy", "dd-mm", "yy-mm-dd",
// "hh:nn"), with Dutch names and "-" as the date separator.

#include <QDateTime>
#include <QString>

// Pattern letters, without regard to case: d, dd (day), ddd, dddd (Dutch day name, short and
// long), m, mm (month; minutes right after an hour), mmm, mmmm (Dutch month name), yy, yyyy,
// h, hh, n, nn (minutes), s, ss, z, zzz (milliseconds); "/" gives "-"; text in single or
// double quotes and every other character is copied.
QString formatDateTime(const QString &pattern, const QDateTime &moment);
// "dd-mm-yyyy".
QString formatDate(QDate date);
// Reads a date typed as day-month-year with "-", "/" or "." between the parts; a two-digit
// year is taken in 1950..2049. An invalid QDate when the text is no date.
QDate parseDate(const QString &text);

struct TypedMoment
{
    QDateTime moment; // invalid when the text is no date
    bool withTime = false;
};
// The one reader of every date typed in Zelk, in a grid cell or a date field: "14-12-2026",
// "1-1-27 9:05", "14-12-2026 09:00:30" or "2026-12-14"; years 1 to 9999 only.
TypedMoment readDateTime(const QString &text);
