/*
 * Computes the VAT return over a period from stored statements. omzetPerPercentage reads the
 * period's invoice lines and gathers the normal lines of one invoice at a time.
 * BerekenGeboekteFaktuur rounds them to whole cents before they are added per percentage, while
 * telVerzamelRegel splits each collective line over the rates using the project lines it came
 * from. BerekenBtwAangifte sorts those sums into the high, low, 0% and other rates and adds the
 * expenses, and BtwAangifteTekst writes the result out. Any failed statement ends the computation
 * with nullopt.
 */
#include "trade/uitgaven/btwaangifte.h"

#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/text/daynumber.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "trade/documenten/geboektefaktuur.h"

#include <map>

#include <cmath>

namespace {
// Numbers of the stored statements run through QuerySlot; the two period ones take the first and
// last day number as text.
constexpr int QryUitgavenPeriode = 296;
constexpr int QryFaktuurRegelsPeriode = 367;
constexpr int QryVerzamelBron = 124;
constexpr int QryVerzamelBronHistorie = 244;

// A setting's fraction as a percentage with at most two decimals: 0.21 gives 21, not
// 21.000000000000004, so that it equals the stored percentages.
double percentage(double tarief)
{
    return std::round(tarief * 10000) / 100;
}

QString getal(double waarde)
{
    // With 15 significant digits a whole day number is written out in full, without an exponent.
    return QString::number(waarde, 'g', 15);
}

bool gelijk(double a, double b)
{
    // Less than half a cent apart counts as equal: 10.03 and 10.0300001 match, 10.03 and 10.04 do
    // not.
    return std::abs(a - b) < 0.005;
}

QString bedrag(double waarde)
{
    return formatSpec(QStringLiteral("%10.2n"), waarde);
}

using PerPercentage = std::map<double, BtwOmzet>;

// Creates a percentage's entry at zero on first use and rounds each running sum to cents after
// every addition. The map is ordered by percentage, which gives overige its lowest-first order.
void telOp(PerPercentage &som, double perc, double omzet, double btw)
{
    BtwOmzet &o = som[perc];
    o.percentage = perc;
    o.omzet = roundToCents(o.omzet + omzet);
    o.btw = roundToCents(o.btw + btw);
}

// The amounts ex VAT of the project lines a collective line was moved from, by VAT code: they
// carry the collective project's number with "!" once invoiced, in the project or its history.
struct BronBasis
{
    double hoog = 0;
    double laag = 0;
    double totaal = 0;
};

// Sums AANTAL times VERKPREX over the rows of both statements, each run with the collective number
// plus "!" and the project number. As soon as either statement fails the result is nullopt, so a
// partial sum is never used.
std::optional<BronBasis> bronBasis(const QString &verzamelNr, const QString &projectNr)
{
    BronBasis b;
    for (const int nr : {QryVerzamelBron, QryVerzamelBronHistorie}) {
        const QuerySlot bron(nr, {verzamelNr + QLatin1Char('!'), projectNr});
        if (!bron.ok())
            return std::nullopt;
        const ZelkDataset &ds = bron.ds();
        const int aantal = ds.fieldByName(QStringLiteral("AANTAL")).index();
        const int prijs = ds.fieldByName(QStringLiteral("VERKPREX")).index();
        const int code = ds.fieldByName(QStringLiteral("BTWCODE")).index();
        for (int r = 0; r < ds.recordCount(); ++r) {
            const double ex = ds.valueAt(r, aantal).toDouble() * ds.valueAt(r, prijs).toDouble();
            const QString btwCode = ds.valueAt(r, code).toString().trimmed();
            b.totaal += ex;
            if (btwCode == QLatin1String("2"))
                b.hoog += ex;
            else if (btwCode == QLatin1String("1"))
                b.laag += ex;
        }
    }
    return b;
}

// One line of a collective invoice is one moved project: STUKPR its VAT at the high rate, TOTAAL
// its VAT at the low rate, TOTAALINC its amount incl VAT. The turnover at each rate is taken from
// the project lines it was moved from when they still add up to the line; otherwise it is
// what the VAT amount stands for at its rate.
bool telVerzamelRegel(PerPercentage &som, const BtwAangifte &a, const QString &verzamelNr,
                      const QString &projectNr, double stukpr, double totaal, double totaalInc)
{
    const double btwHoog = roundToCents(stukpr);
    const double btwLaag = roundToCents(totaal);
    // What the amount incl VAT holds beyond both VAT amounts: 121.00 incl with 21.00 high and 0
    // low VAT leaves 100.00.
    const double ex = roundToCents(totaalInc - stukpr - totaal);
    const double tariefHoog = a.hoog.percentage / 100;
    const double tariefLaag = a.laag.percentage / 100;
    const auto bron = bronBasis(verzamelNr, projectNr);
    if (!bron)
        return false;
    double omzetHoog = 0, omzetLaag = 0;
    // The source lines are used only when their total matches the line's amount ex VAT and the VAT
    // on each rate's share matches the booked VAT. For example, 100.00 at code "2" with a 21% rate
    // gives 21.00 against a STUKPR of 21.00.
    if (gelijk(roundToCents(bron->totaal), ex) &&
        gelijk(roundToCents(bron->hoog * tariefHoog), btwHoog) &&
        gelijk(roundToCents(bron->laag * tariefLaag), btwLaag)) {
        omzetHoog = roundToCents(bron->hoog);
        omzetLaag = roundToCents(bron->laag);
    } else {
        // Otherwise the turnover is derived back from the VAT: 21.00 at 21% gives 100.00. A rate
        // of 0 gives no turnover instead of a division by zero.
        omzetHoog = tariefHoog > 0 ? roundToCents(btwHoog / tariefHoog) : 0;
        omzetLaag = tariefLaag > 0 ? roundToCents(btwLaag / tariefLaag) : 0;
    }
    telOp(som, a.hoog.percentage, omzetHoog, btwHoog);
    telOp(som, a.laag.percentage, omzetLaag, btwLaag);
    // The part of the amount ex VAT that neither rate explains counts as 0% turnover, so the three
    // parts add up to the line's amount ex VAT.
    telOp(som, 0, roundToCents(ex - omzetHoog - omzetLaag), 0);
    return true;
}

// Each invoice as it was booked: its lines in the whole cents of the rounding that made its
// booked totals (BerekenGeboekteFaktuur), added up per percentage. The return adds those up, so
// it holds what was invoiced.
std::optional<PerPercentage> omzetPerPercentage(const BtwAangifte &a, const QString &d1,
                                                const QString &d2)
{
    const QuerySlot regels(QryFaktuurRegelsPeriode, {d1, d2});
    if (!regels.ok())
        return std::nullopt;
    const ZelkDataset &ds = regels.ds();
    const auto kolom = [&ds](const char *naam) {
        return ds.fieldByName(QLatin1String(naam)).index();
    };
    const int faktNr = kolom("FAKTNR"), project = kolom("PROJECTNUMMER"),
              omschr2 = kolom("OMSCHR2"), perc = kolom("BTWPERC"), stukpr = kolom("STUKPR"),
              totaal = kolom("TOTAAL"), totaalInc = kolom("TOTAALINC"),
              verzamel = kolom("VERZAMEL"), bedragEx = kolom("BEDRAGEX"),
              bedragInc = kolom("BEDRAGINC");
    PerPercentage som;
    QList<FaktuurRegelBedragen> faktuur; // the normal lines of the invoice being read
    std::optional<GeboekteBedragen> geboekt;
    const auto sluitFaktuur = [&] {
        const QList<RegelCenten> centen =
            BerekenGeboekteFaktuur(faktuur, BTWTarieven, geboekt).regels;
        for (qsizetype n = 0; n < faktuur.size(); ++n)
            telOp(som, std::round(faktuur[n].btwPerc * 100) / 100, centen[n].ex, centen[n].btw);
        faktuur.clear();
    };
    // Rows must come grouped by invoice: an invoice is closed whenever FAKTNR differs from the row
    // before, and once more after the last row.
    for (int r = 0; r < ds.recordCount(); ++r) {
        if (r > 0 && ds.valueAt(r, faktNr) != ds.valueAt(r - 1, faktNr))
            sluitFaktuur();
        const auto waarde = [&](int k) { return ds.valueAt(r, k).toDouble(); };
        // A collective line stays out of the invoice's rounding and is added at once; if its
        // source lines cannot be read, the whole result is nullopt.
        if (ds.valueAt(r, verzamel).toInt() == 1) {
            if (!telVerzamelRegel(som, a, ds.valueAt(r, project).toString().trimmed(),
                                  ds.valueAt(r, omschr2).toString().trimmed(), waarde(stukpr),
                                  waarde(totaal), waarde(totaalInc)))
                return std::nullopt;
            continue;
        }
        faktuur.append({waarde(perc), waarde(totaal)});
        // geboekt holds the booked totals of the latest normal row, and only the value current
        // when the invoice closes is passed on.
        geboekt = GeboekteBedragenVan(ds.valueAt(r, bedragEx), ds.valueAt(r, bedragInc));
    }
    sluitFaktuur();
    return som;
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

// Two decimals are written, then trailing zeros and a bare point are removed. For example, 21
// gives "21.00", "21." and "21%", while 5.5 gives "5.50", "5.5" and "5,5%".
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
    // Index 2 of the settings' rates serves as the high rate and index 1 as the low one. Rounding
    // them as the map keys are rounded lets the exact comparisons below match.
    a.hoog.percentage = percentage(BTWTarieven[2]);
    a.laag.percentage = percentage(BTWTarieven[1]);
    const QString d1 = getal(toDayNumber(van));
    const QString d2 = getal(toDayNumber(tot));
    const auto som = omzetPerPercentage(a, d1, d2);
    if (!som)
        return std::nullopt;
    // Other rates land in overige in the map's ascending order; a percentage below 0 is counted
    // nowhere.
    for (const auto &[p, o] : *som) {
        if (p == a.hoog.percentage)
            a.hoog = o;
        else if (p == a.laag.percentage)
            a.laag = o;
        else if (p == 0)
            a.omzetNul = o.omzet;
        else if (p > 0)
            a.overige.append(o);
    }
    const QuerySlot uitgaven(QryUitgavenPeriode, {d1, d2});
    if (!uitgaven.ok())
        return std::nullopt;
    // The expense statement's first row holds the amount ex VAT in column 0 and the input VAT in
    // column 1; without a row both stay 0.
    if (!uitgaven.ds().isEmpty()) {
        a.uitgavenEx = uitgaven.ds().valueAt(0, 0).toDouble();
        a.voorbelasting = uitgaven.ds().valueAt(0, 1).toDouble();
    }
    return a;
}

// Each rate gets a turnover line and a VAT line, the 0% turnover only a turnover line, and every
// line ends in "\n\r".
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
