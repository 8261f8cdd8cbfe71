/*
 * Reads numbers typed with Dutch separators: "1.234,56" loses its dots, becomes "1234.56" and
 * reads as 1234.56; unreadable or infinite text gives no value.
 */
#include "trade/invoergetal.h"

#include <cmath>

QString ZonderDuizendtallen(const QString &tekst)
{
    return QString(tekst).remove(QLatin1Char('.'));
}

std::optional<double> LeesInvoerGetal(const QString &tekst)
{
    QString schoon = ZonderDuizendtallen(tekst).trimmed();
    schoon.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double waarde = schoon.toDouble(&ok);
    if (!ok || !std::isfinite(waarde))
        return std::nullopt;
    return waarde;
}
