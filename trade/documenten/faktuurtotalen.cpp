#include "trade/documenten/faktuurtotalen.h"

#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>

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

FaktuurTotalen BerekenFaktuurTotalen(const QList<FaktuurRegelBedragen> &regels,
                                     const FaktuurTarieven &tarieven)
{
    struct Groep
    {
        int tarief;
        double percentage;
        double basis;
    };
    QList<Groep> groepen;
    double ex = 0;
    for (const FaktuurRegelBedragen &r : regels) {
        const int i = FaktuurTariefIndex(r.btwPerc, tarieven);
        const bool past = std::abs(r.btwPerc / 100 - tarieven[i]) < tariefMarge;
        const double percentage = past ? tarieven[i] * 100 : r.btwPerc;
        auto groep = std::find_if(groepen.begin(), groepen.end(), [&](const Groep &g) {
            return g.tarief == i && zelfdePercentage(g.percentage, percentage);
        });
        if (groep == groepen.end())
            groepen.append({i, percentage, r.totaal});
        else
            groep->basis += r.totaal;
        ex += r.totaal;
    }

    FaktuurTotalen t;
    standaardPercentages(t, tarieven);
    std::array<int, 4> groepenPerTarief{};
    for (const Groep &g : groepen) {
        t.btw[g.tarief] =
            roundToCents(t.btw[g.tarief] + roundToCents(g.basis * g.percentage / 100));
        if (++groepenPerTarief[g.tarief] == 1)
            t.percentage[g.tarief] = g.percentage;
        else
            t.percentage[g.tarief] = tarieven[g.tarief] * 100;
    }
    t.totaalEx = roundToCents(ex);
    t.totaalInc = roundToCents(t.btw[0] + t.btw[1] + t.btw[2] + t.btw[3] + t.totaalEx);
    return t;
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
