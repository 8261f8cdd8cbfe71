/*
 * Turns the typed VAT rates and currency rows into setting values. Every field is checked before
 * anything is returned, so a caller gets either a complete result or nullopt with a Dutch message
 * in fout. The two text functions format the stored values back for the edits.
 */
#include "core/admin/administratief/bedrijfsinvoer.h"

#include "platform/text/dutchnumbers.h"

#include <cmath>

std::optional<std::array<double, AantalBTWTarieven>> LeesBTWInvoer(const QStringList &procenten,
                                                                   QString *fout)
{
    std::array<double, AantalBTWTarieven> tarieven{};
    for (int k = 0; k < AantalBTWTarieven; ++k) {
        const std::optional<double> getal = parseNumber(procenten.value(k));
        // The bounds 0 and 100 are allowed, and infinity and NaN are rejected.
        if (!getal || !std::isfinite(*getal) || *getal < 0 || *getal > 100) {
            if (fout)
                *fout = QStringLiteral("Tarief ") + QString::number(k) +
                        QStringLiteral(" is geen geldig percentage: \"") + procenten.value(k) +
                        QStringLiteral("\".\n\rEen tarief ligt tussen 0 en 100%.");
            return std::nullopt;
        }
        // For example, "21" becomes 0.21.
        tarieven[size_t(k)] = *getal / 100.0;
    }
    return tarieven;
}

std::optional<TValutaTabel> LeesValutaInvoer(const QList<TValutaRij> &rijen, QString *fout)
{
    TValutaTabel tabel;
    int vrij = 0;
    for (const TValutaRij &rij : rijen) {
        const QString code = rij.code.trimmed();
        if (code.isEmpty())
            continue;
        // Filled rows beyond AantalValuta are ignored without being checked.
        if (vrij >= AantalValuta)
            break;
        const std::optional<double> koers = parseNumber(rij.koers);
        // Any finite rate is accepted, zero and negative rates included.
        if (!koers || !std::isfinite(*koers)) {
            if (fout)
                *fout =
                    QStringLiteral("Valuta ") + code + QStringLiteral(" heeft geen geldige koers.");
            return std::nullopt;
        }
        tabel.codes[size_t(vrij)] = code.left(3);
        tabel.koersen[size_t(vrij)] = *koers;
        ++vrij;
    }
    return tabel;
}

QString BTWPercentageTekst(double tarief)
{
    // For example, 0.06 is formatted as 6 with two decimals.
    return formatSpec(QStringLiteral("%4.2f"), tarief * 100);
}

QString KoersTekst(double koers)
{
    return formatSpec(QStringLiteral("%10.5f"), koers);
}
