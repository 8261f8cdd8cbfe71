#include "trade/gedeeld/invoergetal.h"

#include <cmath>

QString ZonderDuizendtallen(const QString &tekst)
{
    return QString(tekst).remove(QLatin1Char('.'));
}

std::optional<double> LeesInvoerGetal(const QString &tekst)
{
    return LeesGetal(ZonderDuizendtallen(tekst));
}

std::optional<double> LeesGetal(const QString &tekst)
{
    QString schoon = tekst.trimmed();
    // A point is neither the decimal sign nor, here, a thousands point: 1.5 is refused rather
    // than read as 15.
    if (schoon.contains(QLatin1Char('.')))
        return std::nullopt;
    schoon.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double waarde = schoon.toDouble(&ok);
    if (!ok || !std::isfinite(waarde))
        return std::nullopt;
    return waarde;
}
