/*
 * Runs the maintenance work behind the maintenance frame without any window. The VAT and currency
 * updates pass every row of the live article list through one helper that opens the catalogue
 * query, calls a per-row step and reports progress. Both updates collect the rows that failed to
 * post, so MislukteArtikelenTekst can name them. The table check runs a fixed list of catalogue
 * queries and turns each non-empty result into a titled block of remark lines. RepareerTabel
 * rewrites the SQL of one shared catalogue entry before it runs that entry, and ReparatieInOrde
 * judges the message it returns.
 */
#include "core/admin/onderhoud/onderhoud.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/prijsberekening.h"
#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/db/zelkdataset.h"

namespace {

constexpr int QueryArtikelenLive = 57;
constexpr int QueryRepareer = 290;

// Runs `perRij` on every row of the live article list; the number of rows, -1 without a list.
int doorAlleArtikelen(const TVoortgang &voortgang, const std::function<void(ZelkDataset &)> &perRij)
{
    // Without a database perRij never runs, so the callers return their result structs with every
    // count at zero.
    if (!dmZelkDatabase)
        return -1;
    const int slot = dmZelkDatabase->DoeDbQuery(QueryArtikelenLive, {});
    // A slot of zero or less means the query could not be opened; nothing has to be closed then.
    if (slot <= 0)
        return -1;
    ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
    // The total is taken once, before the walk, so progress reads as (1, 120), (2, 120) and so on
    // up to (120, 120).
    const int totaal = ds.recordCount();
    int gedaan = 0;
    // perRij may edit and post the current row; the walk goes on with the next row whatever the
    // outcome was.
    for (ds.first(); !ds.eof(); ds.next()) {
        perRij(ds);
        if (voortgang)
            voortgang(++gedaan, totaal);
    }
    dmZelkDatabase->Sluitquery(slot);
    return totaal;
}

// Posts the row being edited; a row that can't be saved is cancelled, so the run goes on with
// the next one, and noted.
bool bewaarRij(ZelkDataset &ds, TMislukteArtikelen &mislukt)
{
    if (ds.post())
        return true;
    // The number is read before the cancel, while the row is still the one being edited.
    const QString nummer = ds.fieldByName(QStringLiteral("NR")).asString().trimmed();
    // Cancelling gives up this row's changes so the next row can be put into edit.
    ds.cancel();
    ++mislukt.aantal;
    mislukt.nummers << nummer;
    return false;
}

constexpr int GenoemdeNummers = 20; // more failed rows are counted, not all named

} // namespace

QString MislukteArtikelenTekst(const TMislukteArtikelen &mislukt)
{
    // With no failures the result is empty, so a caller can append it to its message without
    // checking.
    if (mislukt.aantal <= 0)
        return {};
    // At most GenoemdeNummers numbers are named. For example, 23 failures show 20 numbers followed
    // by ", ...", while the count still says 23.
    QString nummers = mislukt.nummers.mid(0, GenoemdeNummers).join(QStringLiteral(", "));
    if (mislukt.nummers.size() > GenoemdeNummers)
        nummers += QStringLiteral(", ...");
    return QStringLiteral("\n\rNiet bijgewerkt (opslaan mislukt): ") +
           QString::number(mislukt.aantal) + QStringLiteral(" artikelen: ") + nummers;
}

TBTWBijwerking BijwerkenBTW(const TVoortgang &voortgang)
{
    TBTWBijwerking uitkomst;
    // The date is taken once, so every row of the run gets the same PRIJSDATUM even when the run
    // passes midnight.
    const QDate vandaag = Nu().date();
    doorAlleArtikelen(voortgang, [&](ZelkDataset &ds) {
        bool getal = false;
        // The code is read as trimmed text. "3 " gives 3, while "" or "x" leaves getal false and
        // the row is skipped.
        const int code =
            ds.fieldByName(QStringLiteral("BTWCODE")).asString().trimmed().toInt(&getal);
        // This bound keeps the index into BTWTarieven inside its AantalBTWTarieven entries.
        if (!getal || code < 0 || code >= AantalBTWTarieven) {
            ++uitkomst.overgeslagen;
            return;
        }
        const double verkoop = ds.fieldByName(QStringLiteral("VERKOOP")).asFloat();
        ds.edit();
        ds.fieldByName(QStringLiteral("VERKOOPINC"))
            .setValue((BTWTarieven[size_t(code)] + 1) * verkoop);
        ds.fieldByName(QStringLiteral("PRIJSDATUM")).setValue(vandaag);
        // A row is counted as updated only once its post succeeds; a failed one lands in mislukt
        // instead.
        if (bewaarRij(ds, uitkomst.mislukt))
            ++uitkomst.bijgewerkt;
    });
    return uitkomst;
}

TValutaBijwerking BijwerkenValutaKoersen(const TVoortgang &voortgang)
{
    TValutaBijwerking uitkomst;
    doorAlleArtikelen(voortgang, [&](ZelkDataset &ds) {
        const QString valuta = ds.fieldByName(QStringLiteral("INKVALUTA")).asString();
        // Rows in the base currency are left alone and are not counted anywhere.
        if (valuta == Valuta[0])
            return;
        ds.edit();
        BerekenPrijzen(ds);
        if (!bewaarRij(ds, uitkomst.mislukt))
            return;
        // A row with an empty currency is counted both in zonderInkoopvaluta and in herberekend.
        if (valuta.isEmpty())
            ++uitkomst.zonderInkoopvaluta;
        ++uitkomst.herberekend;
    });
    return uitkomst;
}

const QList<TControle> &Bestandscontroles()
{
    // The list is built once; its order is the order of the blocks in the check's output.
    static const QList<TControle> controles = {
        {252,
         QStringLiteral(
             "Bestand LEVER: NAPW gegevens niet compleet bij de volgende leverancier(s):"),
         QStringLiteral("kort"), QStringLiteral("lang")},
        {253,
         QStringLiteral("Bestand KLANTEN: NAPW gegevens niet compleet bij de volgende klant(en):"),
         QStringLiteral("klantnr"), QStringLiteral("naam")},
        {254,
         QStringLiteral("Bestand Artikel2: Prijzen vreemd, geen groep of ontbrekende omschrijving "
                        "bij artikel(en):"),
         QStringLiteral("nr"), QStringLiteral("omschr")},
        {255, QStringLiteral("Bestand Artikel2: Artikel(en) met negatieve voorraad:"),
         QStringLiteral("nr"), QStringLiteral("omschr")},
        {256,
         QStringLiteral(
             "Bestand Artikel2: Setprijzen hoger dan totaalprijs artikelen bij setartikelen:"),
         QStringLiteral("nr"), QStringLiteral("setprijs")},
        {257, QStringLiteral("Bestand PROJECT: Geen klantnummer bekend bij project(en):"),
         QStringLiteral("nummer"), QStringLiteral("omschr")},
        {258,
         QStringLiteral(
             "Bestand PROJECT: prijsverschil tussen project en artikelbestand bij project(en):"),
         QStringLiteral("nummer"), QStringLiteral("artnr")},
    };
    return controles;
}

TControleUitkomst ControleerBestanden(const QList<TControle> &controles,
                                      const std::function<void()> &stap)
{
    static const QString streep(30, QLatin1Char('-'));
    TControleUitkomst uitkomst;
    for (const TControle &c : controles) {
        if (stap)
            stap();
        // Without a database the slot stays 0 and the check is skipped like a failed statement.
        const int slot = dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(c.query, {}) : 0;
        if (slot <= 0)
            continue;
        ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
        // By the row count: a first row with an empty key must not hide the rest.
        if (ds.recordCount() > 0) {
            // The title block is written as soon as there are rows. For check 256 it can therefore
            // stand without any remark under it.
            uitkomst.regels << streep << c.titel << streep;
            for (ds.first(); !ds.eof(); ds.next()) {
                const QString sleutel = ds.fieldByName(c.sleutel).asString();
                QString regel;
                // Check 256 makes a remark only when totaalprijs is below setprijs. Setprijs 50
                // and totaalprijs 45 give a line; 50 and 55 give none. Every other check turns
                // each row into a "key: value" line.
                if (c.query == 256) {
                    const ZelkField &set = ds.fieldByName(QStringLiteral("setprijs"));
                    const ZelkField &totaal = ds.fieldByName(QStringLiteral("totaalprijs"));
                    if (totaal.asFloat() < set.asFloat())
                        regel = sleutel + QStringLiteral(": setprijs: ") + set.asString() +
                                QStringLiteral(", totaalprijs artikelen: ") + totaal.asString();
                } else {
                    regel = sleutel + QStringLiteral(": ") + ds.fieldByName(c.waarde).asString();
                }
                if (!regel.isEmpty()) {
                    uitkomst.regels << regel;
                    ++uitkomst.opmerkingen;
                }
            }
            // A blank line separates one check's block from the next.
            uitkomst.regels << QStringLiteral(" ");
        }
        dmZelkDatabase->Sluitquery(slot);
    }
    return uitkomst;
}

QString RepareerTabel(const QString &tabel)
{
    if (tabel.isEmpty() || !dmZelkDatabase)
        return QStringLiteral("??");
    // The name comes from the server's own table list; quoted all the same.
    QueryCatalogus[QueryRepareer].SQL =
        QStringLiteral("Repair table `") +
        QString(tabel).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
    // The rewritten SQL stays in catalogue entry QueryRepareer after this call.
    const int slot = dmZelkDatabase->DoeDbQuery(QueryRepareer, {});
    if (slot <= 0)
        return QStringLiteral("??");
    ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
    QString melding = QStringLiteral("??");
    if (ds.recordCount() > 0) {
        // The server may answer with several rows; the last row's message is the one taken.
        ds.last();
        melding = ds.fieldByName(QStringLiteral("Msg_Text")).asString().trimmed();
    }
    dmZelkDatabase->Sluitquery(slot);
    return melding;
}

bool ReparatieInOrde(const QString &melding)
{
    // Only the exact text "OK" counts as fine; the engine's note is matched anywhere in the
    // message, ignoring case.
    return melding == QLatin1String("OK") ||
           melding.contains(QLatin1String("doesn't support repair"), Qt::CaseInsensitive);
}
