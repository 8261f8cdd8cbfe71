#include "trade/gedeeld/invoergetal.h"

#include "platform/text/rounding.h"

#include <QRegularExpression>

#include <cmath>

QString ZonderDuizendtallen(const QString &tekst)
{
    static const QRegularExpression groepen(
        QStringLiteral("^\\s*[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?\\s*$"));
    if (!tekst.contains(QLatin1Char('.')) || !groepen.match(tekst).hasMatch())
        return tekst;
    return QString(tekst).remove(QLatin1Char('.'));
}

std::optional<double> LeesInvoerGetal(const QString &tekst)
{
    const std::optional<double> bedrag = LeesGetal(ZonderDuizendtallen(tekst));
    if (!bedrag || !isBookableAmount(*bedrag))
        return std::nullopt;
    return bedrag;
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
