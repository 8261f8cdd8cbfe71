/*
 * Article sales prices and margins are calculated here. LeesArtikelPrijs turns a row's QVariant
 * columns into ArtikelPrijsInvoer, and the pure BerekenPrijzen derives an ArtikelPrijsUitkomst
 * from it with the given rates, currencies and date. BerekenPrijzenMetBedrijfsinstellingen
 * supplies the company globals and the date from Nu. The ZelkDataset overload wraps the dataset in
 * a small adapter so the header's template can read and write fields by name. Each computed field
 * passes through eindig or deel, so it is either finite or left empty.
 */
#include "core/algemeen/prijsberekening.h"

#include "core/algemeen/klok.h"
#include "platform/db/zelkdataset.h"

#include <cmath>

namespace {

// The rate of a VAT code "0".."3"; nothing for any other code, the empty code included.
std::optional<double> btwTarief(const QString &code,
                                const std::array<double, AantalBTWTarieven> &tarieven)
{
    // The trimmed code must be a single digit within range: "2" gives index 2, while "12", "-1",
    // "+1" and "02" are all rejected.
    bool ok = false;
    const int index = code.trimmed().toInt(&ok);
    if (!ok || code.trimmed().size() != 1 || index < 0 || index >= AantalBTWTarieven)
        return std::nullopt;
    return tarieven[index];
}

std::optional<double> eindig(double waarde)
{
    // NaN or infinity becomes empty, so the field it would fill keeps its stored value.
    if (!std::isfinite(waarde))
        return std::nullopt;
    return waarde;
}

std::optional<double> deel(double teller, double noemer)
{
    // Only an exact zero divisor is caught; any other result is still checked by eindig.
    if (noemer == 0.0)
        return std::nullopt;
    return eindig(teller / noemer);
}

double getal(const QVariant &waarde)
{
    return waarde.isNull() ? 0.0 : waarde.toDouble();
}

QString tekst(const QVariant &waarde)
{
    return waarde.isNull() ? QString() : waarde.toString();
}

} // namespace

double RekenValutaOm(const QString &code, double bedrag,
                     const std::array<QString, AantalValuta> &valuta,
                     const std::array<double, AantalValuta> &koers)
{
    double resultaat = bedrag;
    // There is no break, so when a code occurs in two slots the later rate wins; empty slots are
    // skipped, so an empty code never matches.
    for (int slot = 0; slot < AantalValuta; ++slot) {
        if (!valuta[slot].isEmpty() && valuta[slot] == code)
            resultaat = bedrag * koers[slot];
    }
    return resultaat;
}

double RekenValutaOm(const QString &code, double bedrag)
{
    return RekenValutaOm(code, bedrag, Valuta, Koers);
}

ArtikelPrijsUitkomst BerekenPrijzen(const ArtikelPrijsInvoer &artikel,
                                    const std::array<double, AantalBTWTarieven> &btwTarieven,
                                    const std::array<QString, AantalValuta> &valuta,
                                    const std::array<double, AantalValuta> &koers, QDate vandaag)
{
    ArtikelPrijsUitkomst uitkomst;
    // The date is always set, even when no price field is.
    uitkomst.prijsDatum = vandaag;
    const std::optional<double> tarief = btwTarief(artikel.btwCode, btwTarieven);

    // Method 0 example: purchase price 10 at rate 2 with margin 25 gives conv 20 and a price
    // excluding VAT of 25; with code "2" at 0.19 the price including VAT is 29.75. Methods other
    // than 0 and 1 leave all three fields empty.
    if (artikel.prijsBer == 0) {
        const double conv = RekenValutaOm(artikel.inkValuta, artikel.inkoop, valuta, koers);
        uitkomst.verkoop = eindig((artikel.marge / 100 + 1) * conv);
        if (uitkomst.verkoop && tarief)
            uitkomst.verkoopInc = eindig((*tarief + 1) * *uitkomst.verkoop);
    } else if (artikel.prijsBer == 1) {
        // An empty code keeps the price excluding VAT; any other code must be a known one.
        if (!artikel.btwCode.isEmpty() && tarief)
            uitkomst.verkoop = deel(artikel.verkoopInc, *tarief + 1);
        // When no price excluding VAT was derived, the stored one serves for the margin. Example:
        // 11.9 including VAT at 0.19 gives 10; purchase price 8 then gives a ratio of 1.25 and a
        // margin of 25.
        const double verkoop = uitkomst.verkoop.value_or(artikel.verkoop);
        // A zero purchase price leaves the margin unchanged; a zero exchange rate is caught by
        // deel.
        if (artikel.inkoop != 0) {
            const double conv = RekenValutaOm(artikel.inkValuta, artikel.inkoop, valuta, koers);
            if (const auto verhouding = deel(verkoop, conv))
                uitkomst.marge = eindig((*verhouding - 1) * 100);
        }
    }
    return uitkomst;
}

ArtikelPrijsInvoer LeesArtikelPrijs(const QVariant &prijsBer, const QVariant &inkoop,
                                    const QVariant &inkValuta, const QVariant &marge,
                                    const QVariant &btwCode, const QVariant &verkoop,
                                    const QVariant &verkoopInc)
{
    ArtikelPrijsInvoer invoer;
    // A NULL method reads as method 0.
    invoer.prijsBer = prijsBer.isNull() ? 0 : prijsBer.toInt();
    invoer.inkoop = getal(inkoop);
    // Currency and VAT codes are trimmed here, because RekenValutaOm and the VAT lookup compare
    // them exactly.
    invoer.inkValuta = tekst(inkValuta).trimmed();
    invoer.marge = getal(marge);
    invoer.btwCode = tekst(btwCode).trimmed();
    invoer.verkoop = getal(verkoop);
    invoer.verkoopInc = getal(verkoopInc);
    return invoer;
}

ArtikelPrijsUitkomst BerekenPrijzenMetBedrijfsinstellingen(const ArtikelPrijsInvoer &artikel)
{
    // The date comes from Nu, so a fixed test clock also fixes the price date.
    return BerekenPrijzen(artikel, BTWTarieven, Valuta, Koers, Nu().date());
}

bool BerekenPrijzen(ZelkDataset &artikel)
{
    // The adapter gives the template its value and setValue by field name on the dataset's current
    // row.
    struct Rij
    {
        ZelkDataset &ds;
        QVariant value(const QString &naam) const { return ds.fieldByName(naam).value(); }
        void setValue(const QString &naam, const QVariant &waarde)
        {
            ds.fieldByName(naam).setValue(waarde);
        }
    } rij{artikel};
    return BerekenPrijzen(rij);
}
