#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Formats a field value for a report by its display mask, with the Dutch separators:
// "#,##0.00" gives 1.234,50; "0.0" one decimal; "dd-mm-yyyy", "dd-mm", "yy-mm-dd" and "hh:nn"
// (nn the minutes) format dates and times. An empty mask prints the value as it is (numbers
// with a decimal comma); a null value prints nothing.
QString formatWithMask(const QVariant &value, const QString &mask);

// The number a field holds: a number, or a text with a decimal point or comma.
std::optional<double> numberOf(const QVariant &value);
