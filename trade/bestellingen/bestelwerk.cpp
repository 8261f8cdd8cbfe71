/*
 * Builds and processes a supplier's pending order list through numbered stored queries.
 * MaakBestellijst empties the list and refills it from the candidate articles, asking the caller
 * how to order when an article has both a rush and a shortage quantity; the other Voeg functions
 * append to the list without emptying it. Extra orders that are taken in are recorded per supplier
 * in a process-wide table. TrekOrderNummer draws an order number in its own transaction.
 * VerwerkBestelling then, in one transaction, books the lines, deletes the recorded extra orders,
 * rewrites the lines under that number and drops the record.
 */
#include "trade/bestellingen/bestelwerk.h"

#include "core/algemeen/meldingen.h"
#include "core/database/nummers.h"
#include "core/database/queryslot.h"
#include "platform/db/transaction.h"
#include "trade/gedeeld/kaartwerk.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <cmath>

namespace {
constexpr int QryKandidaten = 95;
constexpr int QryNooitMeer = 136;
constexpr int QryWisBestellijst = 139;
constexpr int QryTelExtra = 140;
constexpr int QryLeesOrdernummer = 141;
constexpr int QryBoekNormaalEnSpoed = 143;
constexpr int QryBestellijst = 193;
constexpr int QryExtraBestellingen = 194;
constexpr int QryBoekSpoed = 333;
constexpr int QryBoekNormaal = 334;
constexpr int QryVerhoogOrdernummer = 359;
constexpr int QryOrdernummerNietLager = 360;
constexpr int QryWisExtraBestelling = 361;

// What identifies an extra order taken into a pending list; the table has no key of its own.
struct ExtraBestelling
{
    QString omschr;
    QString bestelnr;
    double aantal = 0;
};
// Per upper-cased supplier code, for the whole run.
QHash<QString, QList<ExtraBestelling>> &opgenomenExtra()
{
    // A function-local static, created on first use. VoegExtraBestellingenToe fills an entry and
    // VerwerkBestelling reads it and removes it after a successful commit.
    static QHash<QString, QList<ExtraBestelling>> opgenomen;
    return opgenomen;
}

struct BestelRegel
{
    QDate datum;
    QString levnr;
    QVariant brimonr;
    QString omschr;
    double aantal = 0;
    double prijs = 0;
};

// Appends and posts one line. The defaults of -1 and 0 for order number and position are used
// before an order number exists. An invalid date becomes today. A failed post is cancelled, so the
// dataset does not stay in insert state before false is returned.
bool VoegRegelToe(ZelkDataset &lijst, const QString &code, const BestelRegel &r, int bestelnr = -1,
                  int item = 0)
{
    if (!lijst.append())
        return false;
    lijst.fieldByName(QStringLiteral("BESTELNR")).setValue(bestelnr);
    lijst.fieldByName(QStringLiteral("ITEM")).setValue(item);
    lijst.fieldByName(QStringLiteral("DATUM"))
        .setValue(r.datum.isValid() ? r.datum : QDate::currentDate());
    lijst.fieldByName(QStringLiteral("LEVERKODE")).setValue(code);
    lijst.fieldByName(QStringLiteral("LEVNR")).setValue(r.levnr);
    lijst.fieldByName(QStringLiteral("BRIMONR")).setValue(r.brimonr);
    lijst.fieldByName(QStringLiteral("OMSCHR")).setValue(r.omschr);
    lijst.fieldByName(QStringLiteral("AANTAL")).setValue(r.aantal);
    lijst.fieldByName(QStringLiteral("PRIJS")).setValue(r.prijs);
    lijst.fieldByName(QStringLiteral("GELEVERD")).setValue(0);
    if (lijst.post())
        return true;
    lijst.cancel();
    return false;
}

QString Veld(const ZelkDataset &ds, const QString &naam)
{
    return ds.fieldByName(naam).asString();
}
double Getal(const ZelkDataset &ds, const QString &naam)
{
    return ds.fieldByName(naam).asFloat();
}
} // namespace

// With vpe above 1, the shortage becomes packing units rounded up; the 1e-9 stops an exact
// multiple from rounding up through float error. The result is then raised to bestelhv. For
// example, minimum 10, stock 3 and vpe 4 give 7/4 = 1.75, which rounds to 2, and a bestelhv of 3
// makes it 3. With vpe 0 or 1 the shortage stays in stock units.
double TekortInEenheden(double minvoorr, double voorraad, int vpe, int bestelhv, double besteld)
{
    double tekort = minvoorr - voorraad;
    if (besteld > 0 || tekort <= 0)
        return 0;
    if (vpe > 1)
        tekort = std::ceil(tekort / vpe - 1e-9);
    return bestelhv > tekort ? bestelhv : tekort;
}

bool LeegBestellijst(const QString &code)
{
    return VoerUit(QryWisBestellijst, {code});
}

namespace {

// Counts the candidates for the progress report: 0 done at the start, one step per candidate.
class Voortgang
{
public:
    // The reporter is held by reference, so it must outlive this object, as it does in the
    // functions below. totaal_ is only counted when a reporter is given.
    Voortgang(const ZelkDataset &kandidaten, const BestelVoortgang &melder)
        : melder_(melder)
        , totaal_(melder ? kandidaten.recordCount() : 0)
    {
        if (melder_)
            melder_(0, totaal_);
    }
    // Called from the loop's increment expression, so a candidate skipped with continue is still
    // counted.
    void operator()() const
    {
        if (melder_)
            melder_(++gedaan_, totaal_);
    }

private:
    const BestelVoortgang &melder_;
    int totaal_;
    mutable int gedaan_ = 0;
};

} // namespace

int MaakBestellijst(const QString &code, int &bestelwijze, const KiesBestelwijze &kies,
                    const BestelVoortgang &voortgang)
{
    // Reset first, so no earlier choice leaks in. Afterwards it holds the last answer from kies,
    // which the caller can pass on to VerwerkBestelling.
    bestelwijze = SpoedEnNormaal;
    // The list is emptied before any query opens. If a later step fails, -1 comes back with the
    // list empty or partly filled.
    if (!LeegBestellijst(code))
        return -1;
    const QuerySlot lijst(QryBestellijst, {code});
    const QuerySlot kandidaten(QryKandidaten, {code, code, code});
    if (!lijst.ok() || !kandidaten.ok())
        return -1;
    int gemaakt = 0;
    ZelkDataset &k = kandidaten.ds();
    const Voortgang stap(k, voortgang);
    for (k.first(); !k.eof(); k.next(), stap()) {
        BestelRegel r;
        r.brimonr = k.fieldByName(QStringLiteral("NR")).value();
        // The last slot that names the supplier gives number and price.
        for (int slot = 1; slot <= 3; ++slot) {
            // If LEVER1 and LEVER3 both match, slot 3 wins. If no slot matches, levnr stays empty
            // and prijs stays 0.
            if (Veld(k, QStringLiteral("LEVER%1").arg(slot)).trimmed() == code.trimmed()) {
                r.levnr = Veld(k, QStringLiteral("ARTNR%1").arg(slot));
                r.prijs = Getal(k, QStringLiteral("PRIJS%1").arg(slot));
            }
        }
        const int vpe = k.fieldByName(QStringLiteral("VPE")).asInteger();
        r.omschr = Veld(k, "OMSCHR");
        if (vpe > 1)
            r.omschr += QStringLiteral(" (à %1)").arg(vpe);
        const double spoed = std::max(0.0, Getal(k, "BESTELDIRECT"));
        const double tekort = TekortInEenheden(
            Getal(k, "MINVOORR"), Getal(k, "VOORRAAD"), vpe,
            k.fieldByName(QStringLiteral("BESTELHV")).asInteger(), Getal(k, "BESTELD"));
        // The question is only asked when both quantities are positive, and the answer stays in
        // force for the candidates that follow. After a choice of rush only, a later article with
        // shortage 5 and no rush quantity gets 0 and is skipped.
        if (tekort > 0 && spoed > 0 && kies)
            bestelwijze = kies({r.omschr, spoed, tekort});
        r.aantal = bestelwijze == AlleenSpoed     ? spoed
                   : bestelwijze == AlleenNormaal ? tekort
                                                  : spoed + tekort;
        if (r.aantal <= 0)
            continue;
        if (!VoegRegelToe(lijst.ds(), code, r))
            return -1;
        ++gemaakt;
    }
    return gemaakt;
}

// Every candidate is added, whatever its quantity, with slot 1's number and price and BESTELHV as
// the amount. No shortage or rush quantity is used.
int VoegGewoneBestellingenToe(const QString &code, const BestelVoortgang &voortgang)
{
    const QuerySlot lijst(QryBestellijst, {code});
    const QuerySlot kandidaten(QryKandidaten, {code, code, code});
    if (!lijst.ok() || !kandidaten.ok())
        return -1;
    int gemaakt = 0;
    ZelkDataset &k = kandidaten.ds();
    const Voortgang stap(k, voortgang);
    for (k.first(); !k.eof(); k.next(), stap()) {
        BestelRegel r;
        r.brimonr = k.fieldByName(QStringLiteral("NR")).value();
        r.levnr = Veld(k, "ARTNR1");
        r.prijs = Getal(k, "PRIJS1");
        r.omschr = Veld(k, "OMSCHR");
        r.aantal = Getal(k, "BESTELHV");
        if (!VoegRegelToe(lijst.ds(), code, r))
            return -1;
        ++gemaakt;
    }
    return gemaakt;
}

int AantalExtraBestellingen(const QString &code)
{
    return Telling(QryTelExtra, {code.toUpper()});
}

// Reads all extra orders and keeps those whose LEV equals the code after trimming and
// upper-casing. This code's record is cleared first. On failure, -1 comes back, with the lines
// posted so far present both in the list and in the record.
int VoegExtraBestellingenToe(const QString &code)
{
    const QuerySlot lijst(QryBestellijst, {code});
    const QuerySlot extra(QryExtraBestellingen);
    if (!lijst.ok() || !extra.ok())
        return -1;
    QList<ExtraBestelling> &opgenomen = opgenomenExtra()[code.toUpper()];
    opgenomen.clear();
    int gemaakt = 0;
    ZelkDataset &e = extra.ds();
    for (e.first(); !e.eof(); e.next()) {
        if (Veld(e, QStringLiteral("LEV")).trimmed().toUpper() != code.trimmed().toUpper())
            continue;
        BestelRegel r;
        r.levnr = Veld(e, "BESTELNR");
        r.omschr = Veld(e, "OMSCHR");
        r.aantal = Getal(e, "AANTAL");
        r.prijs = Getal(e, "STUKPR");
        if (!VoegRegelToe(lijst.ds(), code, r))
            return -1;
        opgenomen.append({r.omschr, r.levnr, r.aantal});
        ++gemaakt;
    }
    return gemaakt;
}

double GeschatTotaal(const QString &code)
{
    const QuerySlot lijst(QryBestellijst, {code});
    double totaal = 0;
    if (!lijst.ok())
        return 0;
    ZelkDataset &l = lijst.ds();
    for (l.first(); !l.eof(); l.next())
        totaal += Getal(l, "AANTAL") * Getal(l, "PRIJS");
    return totaal;
}

bool NooitMeerBestellen(int artikelnr)
{
    return VoerUit(QryNooitMeer, {QString::number(artikelnr)});
}

int TrekOrderNummer()
{
    // The number is raised and read in its own transaction, and only a positive number is
    // committed. Otherwise the user is told and 0 is returned, which VerwerkBestelling rejects.
    Transaction transactie(ModuleVerbinding());
    const int nummer =
        transactie.ok() ? VerhoogEnLeesNummer(QryVerhoogOrdernummer, QryLeesOrdernummer) : 0;
    if (nummer > 0 && transactie.commit())
        return nummer;
    meldingen().toon(QStringLiteral("Kon geen ordernummer krijgen"));
    return 0;
}

bool VerwerkBestelling(const QString &code, int ordernr, int bestelwijze)
{
    if (ordernr <= 0)
        return false;
    Transaction transactie(ModuleVerbinding());
    if (!transactie.ok())
        return false;
    QList<BestelRegel> regels;
    {
        const QuerySlot lijst(QryBestellijst, {code});
        if (!lijst.ok())
            return false;
        ZelkDataset &l = lijst.ds();
        for (l.first(); !l.eof(); l.next())
            regels.append({l.fieldByName(QStringLiteral("DATUM")).value().toDate(),
                           Veld(l, "LEVNR"), l.fieldByName(QStringLiteral("BRIMONR")).value(),
                           Veld(l, "OMSCHR"), Getal(l, "AANTAL"), Getal(l, "PRIJS")});
    }
    // Works on a copy so that each match can be removed; two identical lines then delete two
    // recorded extra orders, not the same one twice.
    QList<ExtraBestelling> extra = opgenomenExtra().value(code.toUpper());
    for (const BestelRegel &r : regels) {
        const qlonglong nr = r.brimonr.toLongLong();
        const QString aantal = QString::number(r.aantal, 'f', 2);
        bool ok = true;
        // Lines with no article number and no description are passed over.
        if (nr > 0) {
            const QString artikel = QString::number(nr);
            if (bestelwijze == AlleenSpoed)
                ok = VoerUit(QryBoekSpoed, {aantal, aantal, aantal, artikel});
            else if (bestelwijze == AlleenNormaal)
                ok = VoerUit(QryBoekNormaal, {aantal, artikel});
            else
                ok = VoerUit(QryBoekNormaalEnSpoed, {aantal, artikel});
        } else if (!r.omschr.isEmpty()) {
            // Only the extra orders this list took in; one taken by another list or added
            // since stays.
            for (qsizetype i = 0; i < extra.size(); ++i) {
                const ExtraBestelling &x = extra.at(i);
                if (x.omschr == r.omschr && x.bestelnr == r.levnr) {
                    ok = VoerUit(QryWisExtraBestelling, {code.toUpper(), x.omschr, x.bestelnr,
                                                         QString::number(x.aantal, 'g', 17)});
                    extra.removeAt(i);
                    break;
                }
            }
        }
        if (!ok)
            return false;
    }
    // The lines have no key of their own: they are written again with their number and position.
    if (!LeegBestellijst(code))
        return false;
    {
        const QuerySlot lijst(QryBestellijst, {code});
        if (!lijst.ok())
            return false;
        int item = 0;
        for (const BestelRegel &r : regels)
            if (!VoegRegelToe(lijst.ds(), code, r, ordernr, ++item))
                return false;
    }
    const QString nummer = QString::number(ordernr);
    // The record of extra orders is only dropped after this query and the commit both succeed, so
    // a failed run keeps the record.
    if (!VoerUit(QryOrdernummerNietLager, {nummer, nummer}) || !transactie.commit())
        return false;
    opgenomenExtra().remove(code.toUpper());
    return true;
}
