/*
 * Replaces a counter sale's summed row amount with the incl-VAT total of the invoice it was booked
 * on, wherever that invoice can be identified without doubt. GeboektBedragPerVerkoop groups the
 * sales rows into sales under the same keys as BedragPerVerkoop. It also collects the span of
 * their dates. fakturen then reads the invoice lines of that span once, grouped per invoice
 * number. A sale and an invoice match when they share a day and zelfde finds their line lists
 * equal in any order. The matched invoice's amounts are recomputed with BerekenGeboekteFaktuur
 * under its booked totals.
 */
#include "trade/verkoopoverzicht/verkoopfakturen.h"

#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/text/daynumber.h"
#include "trade/documenten/geboektefaktuur.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {
// Query of invoice lines whose date lies between two day numbers, given as its two parameters.
constexpr int QryFaktuurRegelsPeriode = 367;

// One line of a sale or of an invoice as both hold it.
struct Regel
{
    qint64 artNr = 0;
    double aantal = 0;
    double ex = 0;
    // Full ordering on article, quantity and amount, so sorting both lists puts corresponding
    // lines at the same index.
    bool operator<(const Regel &o) const
    {
        return std::tie(artNr, aantal, ex) < std::tie(o.artNr, o.aantal, o.ex);
    }
};

// Takes the lists by value because it sorts them. Quantities must agree to 1e-9 and amounts to
// within half a cent, so 12.345 and 12.349 count as the same amount.
bool zelfde(QList<Regel> a, QList<Regel> b)
{
    if (a.size() != b.size())
        return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].artNr != b[i].artNr || std::abs(a[i].aantal - b[i].aantal) > 1e-9 ||
            std::abs(a[i].ex - b[i].ex) > 0.005)
            return false;
    return true;
}

struct Verkoop
{
    QDate dag;
    QList<Regel> regels;
};

struct Faktuur
{
    QDate dag;
    QList<Regel> regels;
    QList<FaktuurRegelBedragen> bedragen;
    std::optional<GeboekteBedragen> geboekt;
};

// The sales rows write the year in two digits; they are of this century.
QDate verkoopDag(const QString &datum)
{
    // "24-03-05" becomes "2024-03-05" and parses. A text that does not parse gives an invalid
    // QDate, which later leaves the date span unchanged.
    return QDate::fromString(QStringLiteral("20") + datum.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QString dagNummer(QDate dag)
{
    // 'g' with 15 significant digits writes the whole day number instead of the default six
    // digits, which could switch to exponent form.
    return QString::number(toDayNumber(dag), 'g', 15);
}

// The normal invoices dated from van to tot, by number; nullopt when they cannot be read.
std::optional<std::map<qint64, Faktuur>> fakturen(QDate van, QDate tot)
{
    const QuerySlot regels(QryFaktuurRegelsPeriode, {dagNummer(van), dagNummer(tot)});
    // On a failed query the caller keeps every sale at its rows' amount.
    if (!regels.ok())
        return std::nullopt;
    const ZelkDataset &ds = regels.ds();
    const auto kolom = [&ds](const char *naam) {
        return ds.fieldByName(QLatin1String(naam)).index();
    };
    const int faktNr = kolom("FAKTNR"), datum = kolom("DATUM"), artNr = kolom("ARTNR"),
              aantal = kolom("AANTAL"), perc = kolom("BTWPERC"), totaal = kolom("TOTAAL"),
              bedragEx = kolom("BEDRAGEX"), bedragInc = kolom("BEDRAGINC"),
              verzamel = kolom("VERZAMEL");
    std::map<qint64, Faktuur> uit;
    for (int r = 0; r < ds.recordCount(); ++r) {
        // Lines with VERZAMEL 1 are left out entirely, so their invoices never take part in
        // matching.
        if (ds.valueAt(r, verzamel).toInt() == 1)
            continue;
        // operator[] creates the invoice on its first line. The map orders invoices by number.
        Faktuur &f = uit[ds.valueAt(r, faktNr).toLongLong()];
        // Date and booked amounts are per invoice but stored from every line, so the last line
        // read sets them.
        f.dag = ds.valueAt(r, datum).toDate();
        // TOTAAL serves twice: as the ex-VAT amount compared with the sale, and with BTWPERC as
        // the line amount for recomputing the invoice.
        const double ex = ds.valueAt(r, totaal).toDouble();
        f.regels.append({ds.valueAt(r, artNr).toString().trimmed().toLongLong(),
                         ds.valueAt(r, aantal).toDouble(), ex});
        f.bedragen.append({ds.valueAt(r, perc).toDouble(), ex});
        f.geboekt = GeboekteBedragenVan(ds.valueAt(r, bedragEx), ds.valueAt(r, bedragInc));
    }
    return uit;
}
} // namespace

QHash<QString, double> GeboektBedragPerVerkoop(const ZelkDataset &verkoopRijen)
{
    // Starts from the rows' own amounts; only sales matched to exactly one invoice are overwritten
    // below.
    QHash<QString, double> bedragen = BedragPerVerkoop(verkoopRijen);
    const auto kolom = [&verkoopRijen](const char *naam) {
        return verkoopRijen.fieldByName(QLatin1String(naam)).index();
    };
    const int datum = kolom("DATUM"), tijd = kolom("TIJD"), verkoper = kolom("VERKOPER"),
              pin = kolom("PIN"), artNr = kolom("ARTNR"), aantal = kolom("AANTAL"),
              verkoop = kolom("VERKOOP");
    QHash<QString, Verkoop> verkopen;
    QDate van, tot;
    for (int r = 0; r < verkoopRijen.recordCount(); ++r) {
        const auto tekst = [&](int k) { return verkoopRijen.valueAt(r, k).toString(); };
        // The key includes the PIN flag, built exactly as BedragPerVerkoop builds it, so the keys
        // of both maps line up.
        Verkoop &v =
            verkopen[VerkoopSleutel(tekst(datum), tekst(tijd), tekst(verkoper), tekst(pin))];
        v.dag = verkoopDag(tekst(datum));
        const double stuks = verkoopRijen.valueAt(r, aantal).toDouble();
        // The line amount is quantity times the unit price ex VAT, unrounded; zelfde tolerates
        // half a cent against the invoice's TOTAAL.
        v.regels.append({verkoopRijen.valueAt(r, artNr).toLongLong(), stuks,
                         stuks * verkoopRijen.valueAt(r, verkoop).toDouble()});
        // Only parseable dates widen the span, so one malformed date does not break the invoice
        // query.
        if (v.dag.isValid()) {
            van = van.isValid() ? std::min(van, v.dag) : v.dag;
            tot = tot.isValid() ? std::max(tot, v.dag) : v.dag;
        }
    }
    // Without any valid date no invoices are read.
    if (!van.isValid())
        return bedragen;
    const auto lijst = fakturen(van, tot);
    if (!lijst)
        return bedragen;
    // Every sale is compared with every invoice of the span, counting matches so an ambiguous sale
    // can be skipped.
    for (auto v = verkopen.cbegin(); v != verkopen.cend(); ++v) {
        const Faktuur *gevonden = nullptr;
        int aantalGevonden = 0;
        for (const auto &[nr, f] : *lijst)
            if (f.dag == v->dag && zelfde(f.regels, v->regels)) {
                gevonden = &f;
                ++aantalGevonden;
            }
        // Two invoices of one day with the same lines could each be this sale's.
        if (aantalGevonden == 1)
            bedragen[v.key()] =
                BerekenGeboekteFaktuur(gevonden->bedragen, BTWTarieven, gevonden->geboekt)
                    .totalen.totaalInc;
    }
    return bedragen;
}
