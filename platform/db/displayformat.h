#pragma once

#include <QDateTime>
#include <QString>

// Display masks in the form the pages write them: "#,##0.00", "0.000", "Prijs incl BTW: € #,##0.00"
// for numbers, "dd-mm-yyyy" or "hh:nn" for dates and times. The separators are those of the
// default QLocale.
QString formatNumberMask(const QString &mask, double value);
QString formatDateTimeMask(const QString &mask, const QDateTime &value);
// The same date/time mask in QDateTime::toString notation.
QString dateTimeMaskToQt(const QString &mask);
