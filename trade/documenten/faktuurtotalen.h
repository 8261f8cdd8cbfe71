#pragma once

#include <QList>

#include <array>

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

// Normal layout. The lines are summed per percentage first and the VAT of each sum is rounded
// once to whole cents (halves to even), never per line; the amount excluding VAT is rounded
// once too. A line keeps its own percentage when no rate matches it (an invoice from before a
// rate change), and the caption of its rate then names that percentage when it is the only one.
FaktuurTotalen BerekenFaktuurTotalen(const QList<FaktuurRegelBedragen> &regels,
                                     const FaktuurTarieven &tarieven);

// Collective layout: the VAT was computed per project already; nothing is rounded here.
FaktuurTotalen BerekenVerzamelTotalen(const QList<FaktuurRegelBedragen> &regels,
                                      const FaktuurTarieven &tarieven);

// An invoice rebuilt from its text image has each line total as the image shows it, rounded to
// cents, so its VAT can come out a cent beside what was booked. Moves each line's totaal (and
// totaalInc) within half a cent of the total the image shows for it (getoond, one per line) so
// that BerekenFaktuurTotalen gives the booked amounts. False, and the lines unchanged, when no
// amounts within the image's rounding give them.
bool StemAfOpGeboekteTotalen(QList<FaktuurRegelBedragen> &regels, const QList<double> &getoond,
                             double bedragEx, double bedragInc, const FaktuurTarieven &tarieven);
