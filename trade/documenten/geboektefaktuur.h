#pragma once

// A booked invoice is shown with the amounts it was booked with. Its debtor record holds only
// its totals (BEDRAGEX and BEDRAGINC); the rounding that made them is the one that gives them
// again from its lines: every line in whole cents (RegelInCenten), or, for an invoice of an older
// version or of another program on the same database, the VAT of each percentage rounded once
// (BerekenPerTariefTotalen). Nothing stored is changed.

#include "trade/documenten/faktuurtotalen.h"

#include <QList>
#include <QVariant>

#include <optional>

enum class FaktuurAfronding {
    PerRegel,  // every line in whole cents before adding
    PerTarief, // the VAT of each percentage over the sum of its lines
};

// What the debtor record says was booked: BEDRAGEX and BEDRAGINC.
struct GeboekteBedragen
{
    double ex = 0;
    double inc = 0;
};

// The rounding that gives the booked totals from these lines, the current one first; nullopt
// when neither does.
std::optional<FaktuurAfronding> AfrondingVan(const QList<FaktuurRegelBedragen> &regels,
                                             const FaktuurTarieven &tarieven,
                                             const GeboekteBedragen &geboekt);

// A booked invoice as it was booked: its totals, and each line in whole cents so that the lines
// add up to them (ex VAT, VAT per percentage, incl VAT). Where the VAT was rounded per
// percentage, its cents go to the lines nearest to them. Without booked totals, or when no
// rounding gives them (lines changed since), every line in whole cents.
struct GeboekteFaktuur
{
    FaktuurAfronding afronding = FaktuurAfronding::PerRegel;
    FaktuurTotalen totalen;
    QList<RegelCenten> regels;
};
GeboekteFaktuur BerekenGeboekteFaktuur(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven,
                                       const std::optional<GeboekteBedragen> &geboekt);

// The booked totals of a debtor record's BEDRAGEX and BEDRAGINC; nullopt when either is empty.
std::optional<GeboekteBedragen> GeboekteBedragenVan(const QVariant &bedragEx,
                                                    const QVariant &bedragInc);
