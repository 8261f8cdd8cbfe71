#include "trade/uitgaven/btwaangifte.h"

#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/text/daynumber.h"
#include "platform/text/dutchnumbers.h"

#include <cmath>

namespace {
constexpr int QryUitgavenPeriode = 296;
constexpr int QryOmzetHoog = 297;
constexpr int QryOmzetLaag = 298;
constexpr int QryOmzetNul = 299;
constexpr int QryBtwHoog = 300;
constexpr int QryBtwLaag = 301;
constexpr int QryOmzetOverige = 367;

// A setting's fraction as a percentage with at most two decimals: 0.21 gives 21, not
// 21.000000000000004, so that it equals the stored percentages.
double percentage(double tarief)
{
    return std::round(tarief * 10000) / 100;
}

QString getal(double waarde)
{
    return QString::number(waarde, 'g', 15);
}

// The first row's values of a statement, 0 for a sum over no rows.
std::optional<QList<double>> rij(int nr, const QStringList &parameters, int aantal)
{
    const QuerySlot q(nr, parameters);
    if (!q.ok())
        return std::nullopt;
    QList<double> waarden(aantal, 0.0);
    if (!q.ds().isEmpty())
        for (int i = 0; i < aantal; ++i)
            waarden[i] = q.ds().valueAt(0, i).toDouble();
    return waarden;
}

QString bedrag(double waarde)
{
    return formatSpec(QStringLiteral("%10.2n"), waarde);
}
} // namespace

double BtwAangifte::TeBetalen() const
{
    double btw = hoog.btw + laag.btw;
    for (const BtwOmzet &o : overige)
        btw += o.btw;
    return btw - voorbelasting;
}

double BtwAangifte::Winst() const
{
    double omzet = hoog.omzet + laag.omzet + omzetNul;
    for (const BtwOmzet &o : overige)
        omzet += o.omzet;
    return omzet - uitgavenEx;
}

QString BtwPercentageNaam(double percentage)
{
    QString tekst = QString::number(percentage, 'f', 2);
    while (tekst.endsWith(QLatin1Char('0')))
        tekst.chop(1);
    if (tekst.endsWith(QLatin1Char('.')))
        tekst.chop(1);
    return tekst.replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

std::optional<BtwAangifte> BerekenBtwAangifte(QDate van, QDate tot)
{
    BtwAangifte a;
    a.hoog.percentage = percentage(BTWTarieven[2]);
    a.laag.percentage = percentage(BTWTarieven[1]);
    const QString d1 = getal(toDayNumber(van));
    const QString d2 = getal(toDayNumber(tot));
    const QStringList hoog = {d1, d2, getal(a.hoog.percentage)};
    const QStringList laag = {d1, d2, getal(a.laag.percentage)};

    const struct
    {
        int nr;
        const QStringList &parameters;
        double *doel;
    } sommen[] = {{QryOmzetHoog, hoog, &a.hoog.omzet},
                  {QryBtwHoog, hoog, &a.hoog.btw},
                  {QryOmzetLaag, laag, &a.laag.omzet},
                  {QryBtwLaag, laag, &a.laag.btw}};
    for (const auto &s : sommen) {
        const auto waarde = rij(s.nr, s.parameters, 1);
        if (!waarde)
            return std::nullopt;
        *s.doel = waarde->at(0);
    }
    const auto nul = rij(QryOmzetNul, {d1, d2}, 1);
    if (!nul)
        return std::nullopt;
    a.omzetNul = nul->at(0);
    {
        const QuerySlot overige(QryOmzetOverige,
                                {d1, d2, getal(a.hoog.percentage), getal(a.laag.percentage)});
        if (!overige.ok())
            return std::nullopt;
        const ZelkDataset &ds = overige.ds();
        for (int r = 0; r < ds.recordCount(); ++r)
            a.overige.append({ds.valueAt(r, 0).toDouble(), ds.valueAt(r, 1).toDouble(),
                              ds.valueAt(r, 2).toDouble()});
    }
    const auto uitgaven = rij(QryUitgavenPeriode, {d1, d2}, 2);
    if (!uitgaven)
        return std::nullopt;
    a.uitgavenEx = uitgaven->at(0);
    a.voorbelasting = uitgaven->at(1);
    return a;
}

QString BtwAangifteTekst(const BtwAangifte &a)
{
    const QString regeleinde = QStringLiteral("\n\r");
    const auto omzetRegels = [&](const BtwOmzet &o) {
        const QString naam = BtwPercentageNaam(o.percentage);
        return QStringLiteral("Leveringen / diensten belast met ") + naam + QStringLiteral(": ") +
               bedrag(o.omzet) + regeleinde + QStringLiteral("BTW ") + naam + QStringLiteral(": ") +
               bedrag(o.btw) + regeleinde;
    };
    QString tekst = omzetRegels(a.hoog) + omzetRegels(a.laag) +
                    QStringLiteral("Leveringen / diensten belast met 0%: ") + bedrag(a.omzetNul) +
                    regeleinde;
    for (const BtwOmzet &o : a.overige)
        tekst += omzetRegels(o);
    return tekst + QStringLiteral("Voorbelasting: ") + bedrag(a.voorbelasting) + regeleinde +
           regeleinde + QStringLiteral("Te betalen / ontvangen: ") + bedrag(a.TeBetalen()) +
           QStringLiteral("\n\r\n\r") + QStringLiteral("Totaal Uitgaven = ") +
           bedrag(a.uitgavenEx) + regeleinde + QStringLiteral("Winst = ") + bedrag(a.Winst());
}
