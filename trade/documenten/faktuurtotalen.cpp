#include "trade/documenten/faktuurtotalen.h"

#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <numeric>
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

// The lines of one percentage: their VAT is computed over their sum, rounded once.
struct Groep
{
    int tarief;
    double percentage;
    double basis = 0;
    QList<int> regels = {};
};

QList<Groep> groepeer(const QList<FaktuurRegelBedragen> &regels, const FaktuurTarieven &tarieven)
{
    QList<Groep> groepen;
    for (int n = 0; n < regels.size(); ++n) {
        const FaktuurRegelBedragen &r = regels[n];
        const int i = FaktuurTariefIndex(r.btwPerc, tarieven);
        const bool past = std::abs(r.btwPerc / 100 - tarieven[i]) < tariefMarge;
        const double percentage = past ? tarieven[i] * 100 : r.btwPerc;
        auto groep = std::find_if(groepen.begin(), groepen.end(), [&](const Groep &g) {
            return g.tarief == i && zelfdePercentage(g.percentage, percentage);
        });
        if (groep == groepen.end())
            groep = groepen.insert(groepen.end(), Groep{i, percentage});
        groep->basis += r.totaal;
        groep->regels.append(n);
    }
    return groepen;
}

} // namespace

FaktuurTotalen BerekenFaktuurTotalen(const QList<FaktuurRegelBedragen> &regels,
                                     const FaktuurTarieven &tarieven)
{
    const QList<Groep> groepen = groepeer(regels, tarieven);
    double ex = 0;
    for (const FaktuurRegelBedragen &r : regels)
        ex += r.totaal;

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

namespace {

// Clear of the rounding boundaries, so that a choice holds whatever the last bits do.
constexpr double binnen = 1e-6;

// A choice for one group: the bases, between laag and hoog, whose VAT rounds to centen.
struct BtwKeuze
{
    double laag;
    double hoog;
    qint64 centen;
};

std::vector<BtwKeuze> btwKeuzes(double laag, double hoog, double percentage)
{
    const double f = percentage / 100;
    if (std::abs(f) < 1e-12)
        return {{laag, hoog, 0}};
    std::vector<BtwKeuze> keuzes;
    const double a = laag * f;
    const double b = hoog * f;
    const auto van = qint64(std::floor(std::min(a, b) * 100));
    const auto tot = qint64(std::ceil(std::max(a, b) * 100));
    for (qint64 c = van; c <= tot; ++c) {
        double onder = (double(c) / 100 - 0.005 + binnen) / f;
        double boven = (double(c) / 100 + 0.005 - binnen) / f;
        if (onder > boven)
            std::swap(onder, boven);
        onder = std::max(onder, laag);
        boven = std::min(boven, hoog);
        if (onder <= boven)
            keuzes.push_back({onder, boven, c});
    }
    return keuzes;
}

// Spreads verschil over the values, each kept between its bounds, in proportion to the room
// each has in that direction.
void verdeel(std::vector<double> &waarden, const std::vector<double> &laag,
             const std::vector<double> &hoog, double verschil)
{
    double ruimte = 0;
    for (std::size_t i = 0; i < waarden.size(); ++i)
        ruimte += verschil > 0 ? hoog[i] - waarden[i] : waarden[i] - laag[i];
    if (ruimte <= 0)
        return;
    const double deel = std::min(1.0, std::abs(verschil) / ruimte);
    for (std::size_t i = 0; i < waarden.size(); ++i)
        waarden[i] += verschil > 0 ? (hoog[i] - waarden[i]) * deel : -(waarden[i] - laag[i]) * deel;
}

} // namespace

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
    // Each shown line total is its amount rounded to whole cents: the bounds of each line.
    constexpr double halveCent = 0.005 - 1e-7;
    std::vector<double> onder, boven;
    for (const double t : getoond) {
        onder.push_back(t - halveCent);
        boven.push_back(t + halveCent);
    }
    const QList<Groep> groepen = groepeer(regels, tarieven);
    std::vector<std::vector<BtwKeuze>> keuzes;
    std::vector<double> huidig;
    for (const Groep &g : groepen) {
        double laag = 0, hoog = 0;
        for (const int n : g.regels) {
            laag += onder[n];
            hoog += boven[n];
        }
        keuzes.push_back(btwKeuzes(laag, hoog, g.percentage));
        if (keuzes.back().empty())
            return false;
        huidig.push_back(g.basis);
    }

    // The VAT of the groups must come to the booked VAT, their bases to the booked amount ex
    // VAT; of the ways to get there, the one that moves the lines least.
    const qint64 btwDoel = roundHalfEven((bedragInc - bedragEx) * 100);
    const double exLaag = bedragEx - 0.005 + binnen;
    const double exHoog = bedragEx + 0.005 - binnen;
    std::optional<std::vector<double>> beste;
    double besteAfstand = 0;
    std::vector<std::size_t> keuze(groepen.size(), 0);
    int pogingen = 0;
    while (++pogingen < 100000) {
        qint64 centen = 0;
        std::vector<double> laag, hoog, basis;
        for (std::size_t g = 0; g < keuze.size(); ++g) {
            const BtwKeuze &k = keuzes[g][keuze[g]];
            centen += k.centen;
            laag.push_back(k.laag);
            hoog.push_back(k.hoog);
            basis.push_back(std::clamp(huidig[g], k.laag, k.hoog));
        }
        const double somLaag = std::accumulate(laag.begin(), laag.end(), 0.0);
        const double somHoog = std::accumulate(hoog.begin(), hoog.end(), 0.0);
        if (centen == btwDoel && somLaag <= exHoog && somHoog >= exLaag) {
            const double som = std::accumulate(basis.begin(), basis.end(), 0.0);
            const double doel =
                std::clamp(som, std::max(exLaag, somLaag), std::min(exHoog, somHoog));
            verdeel(basis, laag, hoog, doel - som);
            double afstand = 0;
            for (std::size_t g = 0; g < basis.size(); ++g)
                afstand += std::abs(basis[g] - huidig[g]);
            if (!beste || afstand < besteAfstand) {
                beste = basis;
                besteAfstand = afstand;
            }
        }
        std::size_t g = 0;
        while (g < keuze.size() && ++keuze[g] == keuzes[g].size())
            keuze[g++] = 0;
        if (g == keuze.size())
            break;
    }
    if (!beste)
        return false;

    QList<FaktuurRegelBedragen> aangepast = regels;
    for (std::size_t g = 0; g < groepen.size(); ++g) {
        const Groep &groep = groepen[qsizetype(g)];
        std::vector<double> totalen, laag, hoog;
        for (const int n : groep.regels) {
            laag.push_back(onder[n]);
            hoog.push_back(boven[n]);
            totalen.push_back(std::clamp(regels[n].totaal, onder[n], boven[n]));
        }
        verdeel(totalen, laag, hoog,
                (*beste)[g] - std::accumulate(totalen.begin(), totalen.end(), 0.0));
        for (std::size_t i = 0; i < totalen.size(); ++i) {
            FaktuurRegelBedragen &r = aangepast[groep.regels[qsizetype(i)]];
            r.totaal = totalen[i];
            r.totaalInc = r.totaal * (1 + r.btwPerc / 100);
        }
    }
    if (!klopt(aangepast))
        return false;
    regels = aangepast;
    return true;
}
