#pragma once

#include <QList>
#include <QString>

#include <array>

// One line of a sale or an invoice in whole cents, as every document and list takes it: its
// amount ex VAT (TOTAAL) and its amount incl VAT (TOTAAL with its BTWPERC on top) each rounded
// once (halves to the even cent), its VAT the difference of the two. Totals add these up and round
// nothing again, so the lines add up to the totals, ex + VAT = incl per rate, and a line sold at
// its shelf price costs exactly that.
struct RegelCenten
{
    double ex = 0;
    double btw = 0;
    double inc = 0;
};
RegelCenten RegelInCenten(double totaalEx, double btwPerc);

// A line's unit price as it prints: two decimals, or as many more (up to five) as it takes for
// quantity × the price shown, less the discount, to round to the line's amount in cents, so
// that a printed line multiplies out. A price worked back from a shelf price incl VAT carries
// those decimals. Rounded as amounts are, a half to the even digit.
QString StukprijsTekst(double stukpr, double aantal, double korting, double totaal);

// The four VAT rates by VAT code (zero, low, high, other), as fractions: 0.19 for 19 %.
using FaktuurTarieven = std::array<double, 4>;

// The amounts of one FAKTUUR line that the totals use. In the collective layout a line is one
// project: stukpr then holds its VAT at the high rate and totaal its VAT at the low rate.
struct FaktuurRegelBedragen
{
    double btwPerc = 0;   // BTWPERC, a percentage
    double totaal = 0;    // TOTAAL
    double stukpr = 0;    // STUKPR
    double totaalInc = 0; // TOTAALINC
};

struct FaktuurTotalen
{
    double totaalEx = 0;
    std::array<double, 4> btw{};        // VAT counted under each rate
    std::array<double, 4> percentage{}; // the percentage each rate's caption names
    double totaalInc = 0;

    double btwLaag() const { return btw[1]; }
    double btwHoog() const { return btw[2]; }
};

// The rate a line counts under: the first rate within 0.1 percentage point of its percentage,
// otherwise the nearest rate, so that a line never counts twice and never drops out.
int FaktuurTariefIndex(double btwPerc, const FaktuurTarieven &tarieven);

// Normal layout: every line in whole cents (RegelInCenten), added up per rate. A line keeps its own percentage when no rate matches it (an invoice from before a rate
// change), and the caption of its rate then names that percentage when it is the only one.
FaktuurTotalen BerekenFaktuurTotalen(const QList<FaktuurRegelBedragen> &regels,
                                     const FaktuurTarieven &tarieven);

// The rounding of invoices booked by older versions and by other programs on the same database:
// the amounts ex VAT added up and rounded once, the VAT of each percentage over the sum of its
// lines rounded once. Only a booked invoice whose totals it gives is shown by it.
FaktuurTotalen BerekenPerTariefTotalen(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven);
// The percentages of that rounding: each with its rate, its lines (by index) and its VAT.
struct PerTariefGroep
{
    int tarief = 0;
    double percentage = 0;
    QList<qsizetype> regels;
    double btw = 0;
};
QList<PerTariefGroep> PerTariefGroepen(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven);

// Collective layout: the VAT was computed per project already; nothing is rounded here.
FaktuurTotalen BerekenVerzamelTotalen(const QList<FaktuurRegelBedragen> &regels,
                                      const FaktuurTarieven &tarieven);

// An invoice rebuilt from its text image knows each line total only as the image shows it, in
// whole cents, so a line's amount incl VAT can come out a cent beside what was booked. Moves each
// line's totaal (and totaalInc) within half a cent of the total the image shows for it (getoond,
// one per line) so that BerekenFaktuurTotalen gives the booked amounts, moving as few lines as it
// can. False, and the lines unchanged, when no amounts within the image's rounding give them.
bool StemAfOpGeboekteTotalen(QList<FaktuurRegelBedragen> &regels, const QList<double> &getoond,
                             double bedragEx, double bedragInc, const FaktuurTarieven &tarieven);
