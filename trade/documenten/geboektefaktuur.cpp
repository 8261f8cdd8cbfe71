/*
 * Works out which rounding produced a booked invoice's stored totals, then rebuilds its lines in
 * whole cents under that rounding. AfrondingVan tries the per-line rounding first and the per-rate
 * rounding second. BerekenGeboekteFaktuur keeps the rounding that matches, or per-line when none
 * matches or nothing was booked, and takes both totals and lines from that one computation so the
 * lines add up to the totals. Under the per-rate rounding, perTarief spreads the rounded ex total,
 * and each percentage's rounded VAT, over the lines with verdeel. GeboekteBedragenVan reads the
 * two debtor fields that the others compare against.
 */
#include "trade/documenten/geboektefaktuur.h"

#include "platform/text/rounding.h"

#include <QVariant>

#include <cmath>

namespace {

bool gelijk(double a, double b)
{
    // Equal within a tenth of a cent, so floating-point noise in totals that agree to the cent
    // still counts as a match.
    return std::abs(a - b) < 0.001;
}

bool geeft(const FaktuurTotalen &t, const GeboekteBedragen &geboekt)
{
    return gelijk(t.totaalEx, geboekt.ex) && gelijk(t.totaalInc, geboekt.inc);
}

qint64 centen(double bedrag)
{
    // Rounds with roundToCents first, then llround absorbs the error of ×100: 0.29 * 100 is
    // 28.999… yet still gives 29.
    return std::llround(roundToCents(bedrag) * 100);
}

// Whole cents for amounts whose sum is doel cents: each rounded, then the cents still missing
// (or too many) go one at a time to the amount that lies nearest to the next cent that way.
QList<qint64> verdeel(const QList<double> &exact, qint64 doel)
{
    QList<qint64> uit;
    qint64 som = 0;
    for (const double e : exact) {
        uit.append(centen(e));
        som += uit.back();
    }
    // Moves one cent per pass, so it runs |doel − som| times; empty input stops at once. Example:
    // exact 0.333, 0.333, 0.334 with doel 100 round to 33+33+33 = 99, and the cent goes to the
    // third (gap 0.4 against 0.3). On a tie the lower index wins, because the comparison is
    // strict.
    for (qint64 verschil = doel - som; verschil != 0 && !uit.isEmpty();) {
        const int stap = verschil > 0 ? 1 : -1;
        qsizetype beste = 0;
        for (qsizetype i = 1; i < uit.size(); ++i)
            if (stap * (exact[i] * 100 - double(uit[i])) >
                stap * (exact[beste] * 100 - double(uit[beste])))
                beste = i;
        uit[beste] += stap;
        verschil -= stap;
    }
    return uit;
}

QList<RegelCenten> perRegel(const QList<FaktuurRegelBedragen> &regels)
{
    QList<RegelCenten> uit;
    for (const FaktuurRegelBedragen &r : regels)
        uit.append(RegelInCenten(r.totaal, r.btwPerc));
    return uit;
}

QList<RegelCenten> perTarief(const QList<FaktuurRegelBedragen> &regels,
                             const FaktuurTarieven &tarieven, double totaalEx)
{
    QList<double> ex;
    for (const FaktuurRegelBedragen &r : regels)
        ex.append(r.totaal);
    const QList<qint64> exCenten = verdeel(ex, centen(totaalEx));
    // Every line starts at zero VAT cents; each group then writes in only the lines it lists.
    QList<qint64> btwCenten(regels.size(), 0);
    for (const PerTariefGroep &g : PerTariefGroepen(regels, tarieven)) {
        QList<double> btw;
        for (const qsizetype n : g.regels)
            btw.append(regels[n].totaal * g.percentage / 100);
        const QList<qint64> deel = verdeel(btw, centen(g.btw));
        for (qsizetype i = 0; i < g.regels.size(); ++i)
            btwCenten[g.regels[i]] = deel[i];
    }
    QList<RegelCenten> uit;
    for (qsizetype n = 0; n < regels.size(); ++n) {
        RegelCenten c;
        c.ex = double(exCenten[n]) / 100;
        c.btw = double(btwCenten[n]) / 100;
        // Incl is summed from the two cent counts, so ex + VAT = incl holds exactly on every line.
        c.inc = double(exCenten[n] + btwCenten[n]) / 100;
        uit.append(c);
    }
    return uit;
}

} // namespace

std::optional<FaktuurAfronding> AfrondingVan(const QList<FaktuurRegelBedragen> &regels,
                                             const FaktuurTarieven &tarieven,
                                             const GeboekteBedragen &geboekt)
{
    // Per-line is checked first, so when both roundings give the booked totals, the current
    // rounding is the one chosen.
    if (geeft(BerekenFaktuurTotalen(regels, tarieven), geboekt))
        return FaktuurAfronding::PerRegel;
    if (geeft(BerekenPerTariefTotalen(regels, tarieven), geboekt))
        return FaktuurAfronding::PerTarief;
    return std::nullopt;
}

GeboekteFaktuur BerekenGeboekteFaktuur(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven,
                                       const std::optional<GeboekteBedragen> &geboekt)
{
    GeboekteFaktuur f;
    if (geboekt)
        f.afronding = AfrondingVan(regels, tarieven, *geboekt).value_or(FaktuurAfronding::PerRegel);
    if (f.afronding == FaktuurAfronding::PerTarief) {
        f.totalen = BerekenPerTariefTotalen(regels, tarieven);
        // The ex total from the same per-rate computation is passed in, so the line cents add up
        // to f.totalen.totaalEx.
        f.regels = perTarief(regels, tarieven, f.totalen.totaalEx);
    } else {
        f.totalen = BerekenFaktuurTotalen(regels, tarieven);
        f.regels = perRegel(regels);
    }
    return f;
}

std::optional<GeboekteBedragen> GeboekteBedragenVan(const QVariant &bedragEx,
                                                    const QVariant &bedragInc)
{
    if (bedragEx.isNull() || bedragInc.isNull() || !bedragEx.isValid() || !bedragInc.isValid())
        return std::nullopt;
    bool okEx = false, okInc = false;
    const double ex = bedragEx.toDouble(&okEx);
    const double inc = bedragInc.toDouble(&okInc);
    if (!okEx || !okInc)
        return std::nullopt;
    return GeboekteBedragen{ex, inc};
}
