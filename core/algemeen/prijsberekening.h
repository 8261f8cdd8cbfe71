#pragma once

#include "core/instellingen/bedrijfsinstellingen.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class ZelkDataset;

// Converts an amount in a purchase currency into the base currency: multiplied by the rate of
// the last slot whose code equals the given code exactly; an unknown or empty code leaves the
// amount as it is.
double RekenValutaOm(const QString &code, double bedrag,
                     const std::array<QString, AantalValuta> &valuta,
                     const std::array<double, AantalValuta> &koers);
// The same with the company's currencies (Valuta, Koers).
double RekenValutaOm(const QString &code, double bedrag);

// The price columns of one ARTIKEL2 row that the calculation reads (NULL read as 0 or empty).
struct ArtikelPrijsInvoer
{
    int prijsBer = 0;
    double inkoop = 0;
    QString inkValuta;
    double marge = 0;
    QString btwCode;
    double verkoop = 0;
    double verkoopInc = 0;
};

// The columns the calculation writes; an empty field is left as it was.
struct ArtikelPrijsUitkomst
{
    std::optional<double> verkoop;
    std::optional<double> verkoopInc;
    std::optional<double> marge;
    QDate prijsDatum;
};

// Method 0 derives both sales prices from purchase price and margin, method 1 the price
// excluding VAT and the margin from the price including VAT; any other method only dates the
// row. A VAT code outside 0..3 or a zero divisor leaves the dependent field unchanged, and no
// field is ever given NaN or infinity.
ArtikelPrijsUitkomst BerekenPrijzen(const ArtikelPrijsInvoer &artikel,
                                    const std::array<double, AantalBTWTarieven> &btwTarieven,
                                    const std::array<QString, AantalValuta> &valuta,
                                    const std::array<double, AantalValuta> &koers, QDate vandaag);

// Recalculates the article row a dataset (or record) stands on, with the company settings and
// today's date. The row is changed but not posted; the caller posts. Always true.
// Rij needs value(QString) -> QVariant and setValue(QString, QVariant), fields by name.
template <typename Rij> bool BerekenPrijzen(Rij &rij);
// The same on the current row of an article dataset (in edit or insert state).
bool BerekenPrijzen(ZelkDataset &artikel);

// Implementation helpers for the template.
ArtikelPrijsInvoer LeesArtikelPrijs(const QVariant &prijsBer, const QVariant &inkoop,
                                    const QVariant &inkValuta, const QVariant &marge,
                                    const QVariant &btwCode, const QVariant &verkoop,
                                    const QVariant &verkoopInc);
ArtikelPrijsUitkomst BerekenPrijzenMetBedrijfsinstellingen(const ArtikelPrijsInvoer &artikel);

template <typename Rij> bool BerekenPrijzen(Rij &rij)
{
    const auto veld = [&rij](const char *naam) { return rij.value(QString::fromLatin1(naam)); };
    const ArtikelPrijsUitkomst uitkomst = BerekenPrijzenMetBedrijfsinstellingen(
        LeesArtikelPrijs(veld("PRIJSBER"), veld("INKOOP"), veld("INKVALUTA"), veld("MARGE"),
                         veld("BTWCODE"), veld("VERKOOP"), veld("VERKOOPINC")));
    if (uitkomst.verkoop)
        rij.setValue(QStringLiteral("VERKOOP"), *uitkomst.verkoop);
    if (uitkomst.verkoopInc)
        rij.setValue(QStringLiteral("VERKOOPINC"), *uitkomst.verkoopInc);
    if (uitkomst.marge)
        rij.setValue(QStringLiteral("MARGE"), *uitkomst.marge);
    rij.setValue(QStringLiteral("PRIJSDATUM"), uitkomst.prijsDatum);
    return true;
}
