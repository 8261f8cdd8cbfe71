#include "trade/documenten/faktuurtotalen.h"

#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double tariefMarge = 0.001; // on the fraction: 0.1 percentage point

bool zelfdePercentage(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

void standaardPercentages(FaktuurTotalen &t, const FaktuurTarieven &tarieven)
{
    for (std::size_t i = 0; i < tarieven.size(); ++i)
        t.percentage[i] = tarieven[i] * 100;
}

} // namespace

RegelCenten RegelInCenten(double totaalEx, double btwPerc)
{
    RegelCenten c;
    c.ex = roundToCents(totaalEx);
    // As the invoice line stores its amount incl VAT: TOTAAL + BTW.
    c.inc = roundToCents(totaalEx + totaalEx * btwPerc / 100);
    c.btw = roundToCents(c.inc - c.ex);
    return c;
}

QString StukprijsTekst(double stukpr, double aantal, double korting, double totaal)
{
    const double bedrag = roundToCents(totaal);
    const auto getoond = [stukpr](int decimalen) {
        const double schaal = std::pow(10.0, decimalen);
        return double(roundHalfEven(stukpr * schaal)) / schaal;
    };
    const auto tekst = [&](int decimalen) {
        return formatFloat(QStringLiteral("#,##0.") + QString(decimalen, QLatin1Char('0')),
                           getoond(decimalen));
    };
    for (int decimalen = 2; decimalen <= 5; ++decimalen)
        if (roundToCents(aantal * getoond(decimalen) * (1 - korting / 100)) == bedrag)
            return tekst(decimalen);
    // A line whose total does not come from its price at all keeps the price in cents.
    return tekst(2);
}

int FaktuurTariefIndex(double btwPerc, const FaktuurTarieven &tarieven)
{
    const double fractie = btwPerc / 100;
    int dichtste = 0;
    for (int i = 0; i < int(tarieven.size()); ++i) {
        const double afstand = std::abs(fractie - tarieven[i]);
        if (afstand < tariefMarge)
            return i;
        if (afstand < std::abs(fractie - tarieven[dichtste]))
            dichtste = i;
    }
    return dichtste;
}

namespace {

// The percentages that stand under one rate, which the rate's caption names.
struct Groep
{
    int tarief;
    double percentage;
};

// A line's group: its rate, and the rate's percentage when it matches, its own otherwise.
Groep groepVan(const FaktuurRegelBedragen &r, const FaktuurTarieven &tarieven)
{
    const int i = FaktuurTariefIndex(r.btwPerc, tarieven);
    const bool past = std::abs(r.btwPerc / 100 - tarieven[i]) < tariefMarge;
    return Groep{i, past ? tarieven[i] * 100 : r.btwPerc};
}

bool inGroep(const FaktuurRegelBedragen &r, const Groep &g, const FaktuurTarieven &tarieven)
{
    const Groep eigen = groepVan(r, tarieven);
    return eigen.tarief == g.tarief && zelfdePercentage(eigen.percentage, g.percentage);
}

QList<Groep> groepeer(const QList<FaktuurRegelBedragen> &regels, const FaktuurTarieven &tarieven)
{
    QList<Groep> groepen;
    for (const FaktuurRegelBedragen &r : regels) {
        const bool bekend = std::any_of(groepen.cbegin(), groepen.cend(),
                                        [&](const Groep &g) { return inGroep(r, g, tarieven); });
        if (!bekend)
            groepen.append(groepVan(r, tarieven));
    }
    return groepen;
}

} // namespace

FaktuurTotalen BerekenFaktuurTotalen(const QList<FaktuurRegelBedragen> &regels,
                                     const FaktuurTarieven &tarieven)
{
    FaktuurTotalen t;
    standaardPercentages(t, tarieven);
    std::array<int, 4> groepenPerTarief{};
    for (const Groep &g : groepeer(regels, tarieven)) {
        if (++groepenPerTarief[g.tarief] == 1)
            t.percentage[g.tarief] = g.percentage;
        else
            t.percentage[g.tarief] = tarieven[g.tarief] * 100;
    }
    for (const FaktuurRegelBedragen &r : regels) {
        const RegelCenten c = RegelInCenten(r.totaal, r.btwPerc);
        const int i = FaktuurTariefIndex(r.btwPerc, tarieven);
        t.btw[i] = roundToCents(t.btw[i] + c.btw);
        t.totaalEx = roundToCents(t.totaalEx + c.ex);
        t.totaalInc = roundToCents(t.totaalInc + c.inc);
    }
    return t;
}

FaktuurTotalen BerekenPerTariefTotalen(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven)
{
    FaktuurTotalen t = BerekenFaktuurTotalen(regels, tarieven); // the captions
    t.btw = {};
    double ex = 0;
    for (const FaktuurRegelBedragen &r : regels)
        ex += r.totaal;
    for (const PerTariefGroep &g : PerTariefGroepen(regels, tarieven))
        t.btw[g.tarief] = roundToCents(t.btw[g.tarief] + g.btw);
    t.totaalEx = roundToCents(ex);
    t.totaalInc = roundToCents(t.btw[0] + t.btw[1] + t.btw[2] + t.btw[3] + t.totaalEx);
    return t;
}

QList<PerTariefGroep> PerTariefGroepen(const QList<FaktuurRegelBedragen> &regels,
                                       const FaktuurTarieven &tarieven)
{
    QList<PerTariefGroep> uit;
    for (const Groep &g : groepeer(regels, tarieven)) {
        PerTariefGroep p{g.tarief, g.percentage, {}, 0};
        double basis = 0;
        for (qsizetype n = 0; n < regels.size(); ++n)
            if (inGroep(regels[n], g, tarieven)) {
                p.regels.append(n);
                basis += regels[n].totaal;
            }
        p.btw = roundToCents(basis * g.percentage / 100);
        uit.append(p);
    }
    return uit;
}

FaktuurTotalen BerekenVerzamelTotalen(const QList<FaktuurRegelBedragen> &regels,
                                      const FaktuurTarieven &tarieven)
{
    FaktuurTotalen t;
    standaardPercentages(t, tarieven);
    for (const FaktuurRegelBedragen &r : regels) {
        t.btw[1] += r.totaal;
        t.btw[2] += r.stukpr;
        t.totaalEx += r.totaalInc - r.totaal - r.stukpr;
    }
    t.totaalInc = t.totaalEx + t.btw[1] + t.btw[2];
    return t;
}

bool StemAfOpGeboekteTotalen(QList<FaktuurRegelBedragen> &regels, const QList<double> &getoond,
                             double bedragEx, double bedragInc, const FaktuurTarieven &tarieven)
{
    const auto klopt = [&](const QList<FaktuurRegelBedragen> &r) {
        const FaktuurTotalen t = BerekenFaktuurTotalen(r, tarieven);
        return std::abs(t.totaalEx - bedragEx) < 0.001 && std::abs(t.totaalInc - bedragInc) < 0.001;
    };
    if (klopt(regels))
        return true;
    if (getoond.size() != regels.size())
        return false;
    // Each line's exact amount lies within half a cent of the total the image shows; its amount
    // incl VAT is that amount times its factor, rounded. Start from the amount as read and move
    // lines a cent at a time, those nearest to the next cent first, until the VAT is as booked.
    constexpr double binnen = 1e-7; // clear of the rounding boundaries
    struct Lijn
    {
        double laag, hoog, factor;
        double huidig; // the exact amount taken so far
        qint64 centen; // the amount incl VAT chosen, in cents
    };
    std::vector<Lijn> lijnen;
    qint64 som = 0;
    double somEx = 0;
    for (qsizetype n = 0; n < regels.size(); ++n) {
        const double laag = getoond[n] - 0.005 + binnen;
        const double hoog = getoond[n] + 0.005 - binnen;
        const double factor = 1 + regels[n].btwPerc / 100;
        const double totaal = std::clamp(regels[n].totaal, laag, hoog);
        lijnen.push_back({laag, hoog, factor, totaal, roundHalfEven(totaal * factor * 100)});
        som += lijnen.back().centen;
        somEx += roundToCents(getoond[n]);
    }
    if (std::abs(roundToCents(somEx) - bedragEx) >= 0.001)
        return false;
    qint64 verschil = roundHalfEven(bedragInc * 100) - som;
    while (verschil != 0) {
        const int stap = verschil > 0 ? 1 : -1;
        // The line whose exact amount can reach the next cent in that direction with the least
        // move.
        std::optional<std::size_t> beste;
        double besteAfstand = 0;
        for (std::size_t i = 0; i < lijnen.size(); ++i) {
            const Lijn &l = lijnen[i];
            const double doel = (double(l.centen + stap) - stap * (0.5 - binnen)) / 100 / l.factor;
            if (doel < l.laag || doel > l.hoog)
                continue;
            const double afstand = std::abs(doel - l.huidig);
            if (!beste || afstand < besteAfstand) {
                beste = i;
                besteAfstand = afstand;
            }
        }
        if (!beste)
            return false;
        Lijn &l = lijnen[*beste];
        l.huidig = (double(l.centen + stap) - stap * (0.5 - binnen)) / 100 / l.factor;
        l.centen += stap;
        verschil -= stap;
    }
    QList<FaktuurRegelBedragen> aangepast = regels;
    for (std::size_t i = 0; i < lijnen.size(); ++i) {
        const Lijn &l = lijnen[i];
        FaktuurRegelBedragen &r = aangepast[qsizetype(i)];
        // The amount nearest to the one read whose amount incl VAT rounds to the cents chosen.
        const double onder = std::max(l.laag, (double(l.centen) - 0.5 + binnen) / 100 / l.factor);
        const double boven = std::min(l.hoog, (double(l.centen) + 0.5 - binnen) / 100 / l.factor);
        r.totaal = std::clamp(l.huidig, std::min(onder, boven), std::max(onder, boven));
        r.totaalInc = r.totaal * l.factor;
    }
    if (!klopt(aangepast))
        return false;
    regels = aangepast;
    return true;
}
