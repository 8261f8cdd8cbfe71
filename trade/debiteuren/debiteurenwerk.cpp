/*
 * Carries out debtor-record work through the database module: rewriting an invoice's line rows,
 * deleting flagged invoices with their lines, marking all records processed and summing amounts.
 * Every change made of several statements runs inside BoekMetMerkGemeld, whose lambda returns
 * false to abandon the booking; callers turn its outcome into their own result. A rebuild first
 * reads the whole text image through LeesFaktuurTekstbeeld, may adjust line totals to the booked
 * amounts, then clears the old lines and appends the new ones through a slot opened for adding.
 */
#include "trade/debiteuren/debiteurenwerk.h"

#include "core/algemeen/meldingen.h"
#include "core/database/boekingsmerk.h"
#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/text/dutchnumbers.h"

namespace {
constexpr int QryFaktuurRegelsLive = 65;
constexpr int QryTotaalAlle = 71;
constexpr int QryTotaalOnbetaald = 72;
constexpr int QryVerwijderBetaalde = 73;
constexpr int QryVerwijderVerwerkte = 74;
constexpr int QryVerwijderGeprinte = 75;
constexpr int QryVerwijderDeze = 76;
constexpr int QryAllesVerwerkt = 77;
constexpr int QryFaktuurRegelsOpschonen = 78;
constexpr int QryToonBetaalde = 265;
constexpr int QryToonVerwerkte = 266;
constexpr int QryToonGeprinte = 267;

// True only when the database module exists and the query returns a positive value; zero or below
// counts as failure.
bool voerUit(int nr, const QStringList &parameters = {})
{
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(nr, parameters) > 0;
}

// Appends one line record to the open dataset. A field that refuses its value, or a failed post,
// cancels the pending record so the dataset is not left half-inserted, and false is returned.
bool voegRegelToe(ZelkDataset &ds, int faktNr, const FaktuurBeeldRegel &r)
{
    if (!ds.append())
        return false;
    const std::pair<const char *, QVariant> velden[] = {
        {"FAKTNR", faktNr},   {"DATUM", r.datum},     {"ARTNR", r.artNr},
        {"OMSCHR", r.omschr}, {"OMSCHR2", r.omschr2}, {"AANTAL", r.aantal},
        {"STUKPR", r.stukpr}, {"KORTING", r.korting}, {"BTWPERC", r.btwPerc},
        {"TOTAAL", r.totaal}, {"BTW", r.btw},         {"TOTAALINC", r.totaalInc},
    };
    // Fields are set in the order of the table above; the first refusal stops the loop.
    for (const auto &[naam, waarde] : velden) {
        ZelkField &veld = ds.fieldByName(QLatin1String(naam));
        // Texts are cut to their column (a long order number of a collective image) and written
        // as '' rather than NULL, as the counter sale writes them.
        QVariant tekst;
        if (waarde.typeId() == QMetaType::QString) {
            const QString t = waarde.toString();
            // A column length of 0 or less counts as unlimited and keeps the text whole; a
            // 60-character text for a 50-character column keeps its first 50.
            tekst = veld.length() > 0 ? t.left(veld.length()) : t;
            // A null QString becomes an empty, non-null one.
            if (tekst.toString().isNull())
                tekst = QString(QLatin1String(""));
        }
        // tekst is only valid for string values; every other value is written as it came.
        if (!veld.setValue(tekst.isValid() ? tekst : waarde)) {
            ds.cancel();
            return false;
        }
    }
    if (ds.post())
        return true;
    ds.cancel();
    return false;
}

// The flagged invoices' lines, then the flagged records themselves.
bool verwijderGemarkeerde(int toonNr, int verwijderNr, const QString &welke)
{
    if (!dmZelkDatabase)
        return false;
    // The flagged numbers are read and their slot released before any delete runs. Non-positive
    // numbers are skipped, so temporary records keep their lines. Any failing statement returns
    // false and abandons the booking; only the outcome Gemaakt counts as success.
    return BoekMetMerkGemeld(
               [&] {
                   QStringList nummers;
                   {
                       const QuerySlot lijst(toonNr);
                       if (!lijst.ok())
                           return false;
                       ZelkDataset &ds = lijst.ds();
                       for (int rij = 0; rij < ds.recordCount(); ++rij) {
                           const int nr = ds.valueAt(rij, 0).toInt();
                           if (nr > 0)
                               nummers << QString::number(nr);
                       }
                   }
                   for (const QString &nr : std::as_const(nummers))
                       if (!voerUit(QryFaktuurRegelsOpschonen, {nr}))
                           return false;
                   return voerUit(verwijderNr);
               },
               QStringLiteral("de %1 fakturen zijn verwijderd").arg(welke)) ==
           BoekUitkomst::Gemaakt;
}

// The image shows unit prices and line totals in whole cents: the totals worked out from them
// again can fall a cent beside the booking. Within the image's rounding they are taken so that
// the invoice adds up to what was booked; when no such amounts exist they stay as read.
void stemAf(QList<FaktuurBeeldRegel> &regels, const GeboekteBedragen &geboekt)
{
    QList<FaktuurRegelBedragen> bedragen;
    QList<double> getoond;
    for (const FaktuurBeeldRegel &r : std::as_const(regels)) {
        bedragen.append({r.btwPerc, r.totaal, r.stukpr, r.totaalInc});
        getoond.append(r.beeldTotaal);
    }
    // Two exits leave the lines as read: a true answer from AfrondingVan, and a false one from
    // StemAfOpGeboekteTotalen.
    if (AfrondingVan(bedragen, BTWTarieven, geboekt))
        return;
    if (!StemAfOpGeboekteTotalen(bedragen, getoond, geboekt.ex, geboekt.inc, BTWTarieven))
        return;
    // Only the ex-VAT total is taken from the adjusted amounts; VAT and total incl. are recomputed
    // from it, while unit price and beeldTotaal stay as read.
    for (qsizetype i = 0; i < regels.size(); ++i) {
        FaktuurBeeldRegel &r = regels[i];
        r.totaal = bedragen[i].totaal;
        WerkBtwBij(r);
    }
}

double som(int nr)
{
    return QuerySlot(nr).eersteWaarde().toDouble();
}
} // namespace

Herbouw VervangFaktuurRegels(int faktNr, const QList<FaktuurBeeldRegel> &regels)
{
    if (!dmZelkDatabase || faktNr <= 0)
        return Herbouw::Mislukt;
    const QString nummer = QString::number(faktNr);
    // Tells a slot that could not be opened apart from a write that failed, since both make the
    // booking fail.
    bool geopend = true;
    const BoekUitkomst uitkomst = BoekMetMerkGemeld(
        [&] {
            // The line table is opened for adding before the old lines are cleared, so a failure
            // to open touches nothing.
            const int slot = dmZelkDatabase->DoeDbQuery(QryFaktuurRegelsLive, {nummer},
                                                        TdmZelkDatabase::Openwijze::Toevoegen);
            if (slot <= 0) {
                geopend = false;
                return false;
            }
            bool ok = voerUit(QryFaktuurRegelsOpschonen, {nummer});
            // ok is chained: a failed clear-out appends no line at all, and the loop stops after
            // the first failing append.
            for (const FaktuurBeeldRegel &r : regels)
                if (!(ok = ok && voegRegelToe(*dmZelkDatabase->Dataset(slot), faktNr, r)))
                    break;
            // Closed whatever the writes did; the returned ok decides whether the booking is kept.
            dmZelkDatabase->Sluitquery(slot);
            return ok;
        },
        QStringLiteral("de regels van faktuur %1 zijn hersteld").arg(faktNr));
    if (uitkomst == BoekUitkomst::Onbekend)
        return Herbouw::Onbekend;
    // A failed append with the slot opened gives Mislukt; a slot that never opened gives
    // NietGeopend.
    return uitkomst == BoekUitkomst::Gemaakt ? Herbouw::Herbouwd
           : geopend                         ? Herbouw::Mislukt
                                             : Herbouw::NietGeopend;
}

Herbouw HerbouwFaktuurRegels(int faktNr, const QString &beeld, QString *fout,
                             std::optional<GeboekteBedragen> geboekt)
{
    auto regels = LeesFaktuurTekstbeeld(beeld, fout);
    if (!regels)
        return Herbouw::Onleesbaar;
    // A collective image is never adjusted: its lines carry VAT amounts in the price and total
    // fields, as leesVerzamel fills them.
    if (geboekt && !IsVerzamelBeeld(beeld))
        stemAf(*regels, *geboekt);
    // The image was parsed in full before this call, so an unreadable line never reaches the
    // database.
    return VervangFaktuurRegels(faktNr, *regels);
}

bool VerwijderBetaaldeFakturen()
{
    return verwijderGemarkeerde(QryToonBetaalde, QryVerwijderBetaalde, QStringLiteral("betaalde"));
}
bool VerwijderVerwerkteFakturen()
{
    return verwijderGemarkeerde(QryToonVerwerkte, QryVerwijderVerwerkte,
                                QStringLiteral("verwerkte"));
}
bool VerwijderGeprinteFakturen()
{
    return verwijderGemarkeerde(QryToonGeprinte, QryVerwijderGeprinte, QStringLiteral("geprinte"));
}

// The lines are cleared before the record, in one booking; a non-positive number never reaches the
// database.
bool VerwijderDezeFaktuur(int faktNr)
{
    if (!dmZelkDatabase || faktNr <= 0)
        return false;
    const QString nummer = QString::number(faktNr);
    return BoekMetMerkGemeld(
               [&] {
                   return voerUit(QryFaktuurRegelsOpschonen, {nummer}) &&
                          voerUit(QryVerwijderDeze, {nummer});
               },
               QStringLiteral("faktuur %1 is verwijderd").arg(faktNr)) == BoekUitkomst::Gemaakt;
}

bool MarkeerFakturenVerwerkt()
{
    // A single statement outside any booking; its positive result is the success.
    return voerUit(QryAllesVerwerkt);
}

double TotaalBedragAlleFakturen()
{
    return som(QryTotaalAlle);
}
double TotaalBedragOnbetaaldeFakturen()
{
    return som(QryTotaalOnbetaald);
}

QString TotalenDebiteurenTekst(double alle, double onbetaald)
{
    // Lines are separated by "\n\r"; both amounts go through the same "%10.2n" format so they line
    // up under each other.
    return QStringLiteral("Totalen debiteuren incl BTW:\n\r\n\rALLE Fakturen:     € ") +
           formatSpec(QStringLiteral("%10.2n"), alle) + QStringLiteral("\n\r") +
           QStringLiteral("waarvan onbetaald: € ") +
           formatSpec(QStringLiteral("%10.2n"), onbetaald);
}

bool ControleerDebiteurWijziging(const ZelkDataset &debiteur)
{
    // Rights are checked first, so a user without them gets that message even with an over-long
    // order number.
    if (!HeeftRecht(RechtPositie::Debiteuren, QLatin1Char('3'))) {
        meldingen().toon(QStringLiteral("Onvoldoende rechten om debiteuren te wijzigen."),
                         MeldingSoort::Fout);
        return false;
    }
    const ZelkField *order = debiteur.findField(QStringLiteral("ORDERNR"));
    // A missing ORDERNR field passes; with the limit of 80 an 81-character number is refused.
    if (order && order->asString().size() > DebiteurOrdernrLengte) {
        meldingen().toon(QStringLiteral("Het ordernummer mag hoogstens %1 tekens lang zijn.")
                             .arg(DebiteurOrdernrLengte),
                         MeldingSoort::Waarschuwing);
        return false;
    }
    return true;
}
