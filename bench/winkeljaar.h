/*
 * Every generated value is computed from its row index alone, so a fill gives the same data each
 * time and the generators can rebuild one another's rows: invoice lines rebuild their invoice
 * through factuurRegels, and project lines and appointments rebuild a project number through
 * projectRij. ZorgVoorWinkeljaar is the entry point. It asks isGevuld for the version row in BDATA
 * and only on a miss runs vulAlles. vulAlles creates the tables, fills them one after another
 * through vul and writes the version row last. Dates come from dag and verspreid, which map
 * indexes onto the days of the years ending with LaatsteJaar.
 */
#pragma once

// A busy shop's year, or several of them, generated into a database of its own on each test
// server and kept there: it is filled once, when the database is new or a fill was cut short, and
// every later run reads it as it is. Every table holds as many rows per year; the rows go in
// through the bare driver, a table in a few big transactions.
#include "artikelvulling.h"

#include "core/database/tabellenmaken.h"
#include "support/scratchdatabase.h"
#include "trade/verkoop/verkoopregels.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <functional>

// Row counts for one year. vulAlles multiplies each by the number of years, except the supplier
// count, which stays 300 for every size. The per-invoice, per-project and per-order counts are
// lines per parent row.
constexpr int JaarArtikelen = AantalArtikelen; // 100.000
constexpr int JaarKlanten = 5000;
constexpr int JaarLeveranciers = 300;
constexpr int JaarFacturen = 50000;
constexpr int JaarRegelsPerFactuur = 5; // 250.000 invoice lines
constexpr int JaarProjecten = 20000;
constexpr int JaarRegelsPerProject = 5; // 100.000 lines, and as many again in the history
constexpr int JaarVerkoopregels = 50000;
constexpr int JaarBestellingen = 200;
constexpr int JaarRegelsPerBestelling = 10;
constexpr int JaarKasboekingen = 20000;
constexpr int JaarUitgaven = 5000;
constexpr int JaarLogregels = 20000;
constexpr int JaarAfspraken = 5000;
constexpr int JaarNotities = 2000;
// The last year of the open data; the project history ends `jaren` years earlier.
constexpr int LaatsteJaar = 2026;

// Raised whenever the generated data changes, so that an older database is filled anew.
inline const QString JaarVersie = QStringLiteral("winkeljaar 2");

// The database of one size: a year, or `jaren` years with every table as many times as full.
inline QString JaarDatabase(int jaren)
{
    // For example, 1 gives "zelk_bench" and 3 gives "zelk_bench_x3".
    return jaren == 1 ? QStringLiteral("zelk_bench") : QStringLiteral("zelk_bench_x%1").arg(jaren);
}

namespace winkeljaar {

// The i-th of the days of `jaren` years that end with LaatsteJaar (or with `laatste`).
inline QDate dag(int i, int jaren, int laatste = LaatsteJaar)
{
    // The first of January of the first year: with jaren 2 and laatste 2026 this is 2025-01-01.
    const QDate begin(laatste - jaren + 1, 1, 1);
    // daysTo counts the real days, leap days included, so i wraps around to the first day after
    // the last one: 730 days in 2025–2026, so i = 730 gives 2025-01-01 again.
    return begin.addDays(i % begin.daysTo(QDate(laatste + 1, 1, 1)));
}

// The day of the i-th of `aantal` rows spread evenly over `jaren` years.
inline QDate verspreid(int i, int aantal, int jaren)
{
    // The 64-bit product keeps i * 365 * jaren from overflowing an int. Example with one year: row
    // 25000 of 50000 gives day 182, which is 2026-07-02. Because 365 days per year are used, the
    // last day of a leap year is never reached.
    return dag(int(qint64(i) * (365 * jaren) / aantal), jaren);
}

// Inserts `aantal` rows of one table, committing every `perTransactie` rows.
inline bool vul(QSqlDatabase db, const QString &tabel, const QStringList &kolommen, int aantal,
                const std::function<QVariantList(int)> &rij)
{
    // Rows per commit; every chunk gets its own transaction and its own prepared statement.
    constexpr int perTransactie = 25000;
    QStringList vraagtekens;
    // One positional placeholder per column, so the statement reads "insert into T (A, B) values
    // (?, ?)".
    for (qsizetype i = 0; i < kolommen.size(); ++i)
        vraagtekens << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabel, kolommen.join(QStringLiteral(", ")),
                                 vraagtekens.join(QStringLiteral(", ")));
    // With 60000 rows the chunks are 0–24999, 25000–49999 and 50000–59999; with 0 rows nothing is
    // executed and the result is true.
    for (int begin = 0; begin < aantal; begin += perTransactie) {
        Transaction transactie(db);
        // Prepared inside its transaction: Firebird binds a statement to the transaction it was
        // prepared in.
        QSqlQuery q(db);
        bool gelukt = q.prepare(sql);
        // The loop stops at the first failed prepare or exec, and std::min caps the last, shorter
        // chunk.
        for (int i = begin; gelukt && i < std::min(aantal, begin + perTransactie); ++i) {
            // The row function must return exactly one value per column, in column order, since
            // the values are bound by position.
            for (const QVariant &waarde : rij(i))
                q.addBindValue(waarde);
            gelukt = q.exec();
        }
        // The table name and the driver error go to stderr and the whole fill stops. Chunks
        // committed before stay in the database, but the version row is not written, so the next
        // run fills again.
        if (!gelukt) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tabel), qPrintable(q.lastError().text()));
            return false;
        }
        // A failed commit also stops the fill, without a message of its own.
        if (!transactie.commit())
            return false;
    }
    return true;
}

// A three-digit code that wraps after 300 suppliers: i = 0 gives "001", 299 gives "300" and 300
// gives "001" again.
inline QString leverancierCode(int i)
{
    // Orders reuse this with their order index, so they cycle through the same suppliers as LEVER.
    return QStringLiteral("%1").arg(i % JaarLeveranciers + 1, 3, 10, QLatin1Char('0'));
}

// One of ten surnames, chosen by klant % 10, followed by the number: klant 23 gives "Visser 23".
inline QString klantNaam(int klant)
{
    static const char *const namen[] = {"Bakker", "Jansen",  "De Vries", "Visser", "Smit",
                                        "Mulder", "De Boer", "Bos",      "Dekker", "Meijer"};
    return QStringLiteral("%1 %2").arg(QLatin1String(namen[klant % 10])).arg(klant);
}

// `laatste` is the last year of the projects: the history holds the years before the open ones.
inline QVariantList projectRij(int i, int jaren, int laatste)
{
    // The index walks through the days, and volgnummer counts how many rounds it has made.
    const int dagen = 365 * jaren;
    const int volgnummer = i / dagen + 1;
    // Customers cycle over all customers of all years, from 1 upwards.
    const int klant = i % (JaarKlanten * jaren) + 1;
    // The number is the project's day as yyyyMMdd times 100 plus volgnummer. With one year, i =
    // 400 gives volgnummer 2 and day 35, so 2026020502. The numbers stay distinct while volgnummer
    // is below 100; at 20000 projects per 365 days it reaches 55. The history uses an earlier last
    // year, so its numbers differ from the open ones.
    const qlonglong nummer =
        dag(i % dagen, jaren, laatste).toString(QStringLiteral("yyyyMMdd")).toLongLong() * 100 +
        volgnummer;
    // In the order of ProjectKolommen; every 7th project is an "Offerte" and every 3rd is
    // "Gereed".
    return {nummer,
            i % 7 == 0 ? QStringLiteral("Offerte") : QStringLiteral("Consult"),
            QStringLiteral("BENCH"),
            QStringLiteral("Project %1").arg(i),
            klant,
            klantNaam(klant),
            i % 3 == 0 ? QStringLiteral("Gereed") : QStringLiteral("Wacht"),
            QStringLiteral("ORD-%1").arg(i),
            QStringLiteral("Werkzaamheden volgens afspraak.\r\nProject %1.").arg(i)};
}

inline QVariantList projectRegel(int i, int jaren, int laatste)
{
    // Five consecutive lines share one project, and the whole project row is rebuilt here just for
    // its number.
    const QVariantList project = projectRij(i / JaarRegelsPerProject, jaren, laatste);
    const int artikel = i * 7 % (JaarArtikelen * jaren) + 1;
    // Each line is dated on its project's day, at 09:00.
    return {QDateTime(dag(i / JaarRegelsPerProject % (365 * jaren), jaren, laatste), QTime(9, 0)),
            project.value(0),
            artikel,
            QStringLiteral("Artikel %1").arg(artikel),
            1.0 + i % 4,
            2.5 + i % 50,
            QStringLiteral("2"),
            laatste < LaatsteJaar ? QVariant(i / JaarRegelsPerProject + 1) : QVariant()};
}

// Shared by PROJECT and HPROJECT; the order must match the list that projectRij returns.
const QStringList ProjectKolommen = {
    QStringLiteral("NUMMER"), QStringLiteral("SOORT"),   QStringLiteral("DOOR"),
    QStringLiteral("OMSCHR"), QStringLiteral("KLANTNR"), QStringLiteral("KLANTNAAM"),
    QStringLiteral("STATUS"), QStringLiteral("ORDERNR"), QStringLiteral("OPM")};
// Shared by PROJART and HPROJART; the order must match the list that projectRegel returns.
const QStringList ProjectRegelKolommen = {QStringLiteral("DATUM"),   QStringLiteral("NUMMER"),
                                          QStringLiteral("ARTNR"),   QStringLiteral("OMSCHR"),
                                          QStringLiteral("AANTAL"),  QStringLiteral("VERKPREX"),
                                          QStringLiteral("BTWCODE"), QStringLiteral("FAKTUURNR")};

inline QList<VerkoopRegel> factuurRegels(int factuur, int jaren)
{
    QList<VerkoopRegel> regels;
    for (int r = 0; r < JaarRegelsPerFactuur; ++r) {
        const int artikel =
            int((qint64(factuur) * JaarRegelsPerFactuur + r) * 13 % (JaarArtikelen * jaren)) + 1;
        VerkoopRegel regel;
        regel.artNr = QString::number(artikel);
        regel.omschr = QStringLiteral("Artikel %1").arg(artikel);
        regel.aantal = 1 + r;
        regel.verkoop = 1.0 + artikel % 100;
        regel.btw = 21;
        regel.verkTotEx = regel.aantal * regel.verkoop;
        regel.verkoopInc = regel.verkoop * 1.21;
        regels << regel;
    }
    return regels;
}

// A customer's memo as a shop keeps one: a few lines of agreements and history.
inline QString klantMemo(int klant)
{
    // The "customer since" year runs from 2000 to 2024, following klant % 25.
    return QStringLiteral("Vaste klant sinds %1.\r\nBetaalt op rekening, 14 dagen.\r\n"
                          "Afspraken: levering aan de achterdeur, bellen vooraf (%2).\r\n"
                          "Laatste bezoek: offerte keuken, nog geen antwoord.")
        .arg(2000 + klant % 25)
        .arg(klantNaam(klant));
}

inline bool vulAlles(QSqlDatabase db, bool isMySQL, int jaren)
{
    // Prints each step with ok or FOUT and the seconds since the previous step, since restart
    // returns the elapsed time and starts the clock again. The result is passed through so that
    // every step can stop the fill.
    const auto stap = [](const char *wat, bool gelukt, QElapsedTimer &klok) {
        std::fprintf(stderr, "  %-28s %s %6.1f s\n", wat, gelukt ? "ok  " : "FOUT",
                     klok.restart() / 1000.0);
        return gelukt;
    };
    // Everything is scaled by the number of years, except the suppliers.
    const int artikelen = JaarArtikelen * jaren;
    const int klanten = JaarKlanten * jaren;
    const int facturen = JaarFacturen * jaren;
    const int verkoopregels = JaarVerkoopregels * jaren;
    const int bestellingen = JaarBestellingen * jaren;
    QElapsedTimer klok;
    klok.start();
    // A new Firebird database reports the drops of tables it never had; those don't count.
    const TabellenMaakResultaat tabellen = MaakTabellen(db, isMySQL, {});
    if (!stap("tabellen", tabellen.overgeslagenTabellen.isEmpty(), klok))
        return false;
    if (!stap("artikelen", vulArtikelen(db, artikelen), klok))
        return false;
    // LEVER and LEVERX share the KORT code, so every extension row matches a supplier. The &&
    // skips LEVERX when LEVER fails.
    const bool leveranciers =
        vul(db, QStringLiteral("LEVER"),
            {QStringLiteral("KORT"), QStringLiteral("LANG"), QStringLiteral("ADRES1"),
             QStringLiteral("POSTCODE"), QStringLiteral("PLAATS"), QStringLiteral("TEL")},
            JaarLeveranciers,
            [](int i) -> QVariantList {
                return {leverancierCode(i),
                        QStringLiteral("Groothandel %1").arg(i + 1),
                        QStringLiteral("Industrieweg %1").arg(i + 1),
                        QStringLiteral("1234AB"),
                        QStringLiteral("Zwolle"),
                        QStringLiteral("038-1234567")};
            }) &&
        vul(db, QStringLiteral("LEVERX"), {QStringLiteral("KORT"), QStringLiteral("EMAIL")},
            JaarLeveranciers, [](int i) -> QVariantList {
                return {leverancierCode(i), QStringLiteral("verkoop%1@example.com").arg(i + 1)};
            });
    if (!stap("leveranciers", leveranciers, klok))
        return false;
    // KLANTENX gets one row per customer with the same number as in KLANTEN.
    const bool klantenGevuld =
        vul(db, QStringLiteral("KLANTEN"),
            {QStringLiteral("KLANTNR"), QStringLiteral("VOORL"), QStringLiteral("NAAM"),
             QStringLiteral("STRAAT"), QStringLiteral("WOONPLAATS"), QStringLiteral("POSTCODE"),
             QStringLiteral("TELNR"), QStringLiteral("MEMO")},
            klanten,
            [](int i) -> QVariantList {
                return {i + 1,
                        QStringLiteral("A.B."),
                        klantNaam(i + 1),
                        QStringLiteral("Dorpsstraat %1").arg(i % 200 + 1),
                        QStringLiteral("Ede"),
                        QStringLiteral("6711AA"),
                        QStringLiteral("0318-123456"),
                        klantMemo(i + 1)};
            }) &&
        vul(db, QStringLiteral("KLANTENX"), {QStringLiteral("KLANTNR"), QStringLiteral("EMAIL")},
            klanten, [](int i) -> QVariantList {
                return {i + 1, QStringLiteral("klant%1@example.com").arg(i + 1)};
            });
    if (!stap("klanten", klantenGevuld, klok))
        return false;
    const bool facturenGevuld =
        vul(db, QStringLiteral("DEBIT"),
            {QStringLiteral("FAKTNR"), QStringLiteral("DATUM"), QStringLiteral("KLANTNR"),
             QStringLiteral("NAAM"), QStringLiteral("BEDRAGEX"), QStringLiteral("BEDRAGINC"),
             QStringLiteral("GEPRINT"), QStringLiteral("BETAALD"), QStringLiteral("FAKTUUR"),
             QStringLiteral("ORDERNR"), QStringLiteral("AANMANING"), QStringLiteral("VERWERKT")},
            facturen,
            [=](int i) -> QVariantList {
                // The lines are rebuilt to total the invoice. The amount including VAT is the
                // total times 1.21, and every 10th invoice has BETAALD set to "F".
                const QList<VerkoopRegel> regels = factuurRegels(i, jaren);
                double ex = 0;
                for (const VerkoopRegel &r : regels)
                    ex += r.verkTotEx;
                // Invoices cycle over the customers: invoice 5000 goes to customer 1 again in a
                // one-year database.
                const int klant = i % klanten + 1;
                return {i + 1,
                        verspreid(i, facturen, jaren),
                        klant,
                        klantNaam(klant),
                        ex,
                        ex * 1.21,
                        QStringLiteral("T"),
                        i % 10 == 0 ? QStringLiteral("F") : QStringLiteral("T"),
                        FaktuurTekstbeeld(regels),
                        QStringLiteral("Order %1").arg(i),
                        0,
                        QStringLiteral("F")};
            }) &&
        vul(db, QStringLiteral("FAKTUUR"),
            {QStringLiteral("FAKTNR"), QStringLiteral("DATUM"), QStringLiteral("ARTNR"),
             QStringLiteral("OMSCHR"), QStringLiteral("AANTAL"), QStringLiteral("STUKPR"),
             QStringLiteral("KORTING"), QStringLiteral("TOTAAL"), QStringLiteral("BTWPERC"),
             QStringLiteral("BTW"), QStringLiteral("TOTAALINC")},
            facturen * JaarRegelsPerFactuur, [=](int i) -> QVariantList {
                // Line i is line i % 5 of invoice i / 5, so the invoice's five lines are rebuilt
                // for each line.
                const int factuur = i / JaarRegelsPerFactuur;
                const VerkoopRegel r =
                    factuurRegels(factuur, jaren).value(i % JaarRegelsPerFactuur);
                // DATUM holds only day and month, taken from the invoice's own spread date; VAT is
                // at a fixed 21%, matching btw.
                return {factuur + 1,
                        verspreid(factuur, facturen, jaren).toString(QStringLiteral("dd-MM")),
                        r.artNr,
                        r.omschr,
                        r.aantal,
                        r.verkoop,
                        0.0,
                        r.verkTotEx,
                        r.btw,
                        r.verkTotEx * 0.21,
                        r.verkTotEx * 1.21};
            });
    if (!stap("facturen", facturenGevuld, klok))
        return false;
    const int projecten = JaarProjecten * jaren;
    // With two years the open projects cover 2025–2026 and the history ends at 2024, so it covers
    // 2023–2024.
    const int historie = LaatsteJaar - jaren; // the history holds the years before
    // The history holds exactly as many projects and lines as the open tables.
    const bool projectenGevuld =
        vul(db, QStringLiteral("PROJECT"), ProjectKolommen, projecten,
            [=](int i) { return projectRij(i, jaren, LaatsteJaar); }) &&
        vul(db, QStringLiteral("PROJART"), ProjectRegelKolommen, projecten * JaarRegelsPerProject,
            [=](int i) { return projectRegel(i, jaren, LaatsteJaar); }) &&
        vul(db, QStringLiteral("HPROJECT"), ProjectKolommen, projecten,
            [=](int i) { return projectRij(i, jaren, historie); }) &&
        vul(db, QStringLiteral("HPROJART"), ProjectRegelKolommen, projecten * JaarRegelsPerProject,
            [=](int i) { return projectRegel(i, jaren, historie); });
    if (!stap("projecten en historie", projectenGevuld, klok))
        return false;
    const bool verkoop =
        vul(db, QStringLiteral("VERKOOP2"),
            {QStringLiteral("DATUM"), QStringLiteral("TIJD"), QStringLiteral("VERKOPER"),
             QStringLiteral("CONTANT"), QStringLiteral("ARTNR"), QStringLiteral("GROEP"),
             QStringLiteral("AANTAL"), QStringLiteral("INKOOP"), QStringLiteral("VERKOOP"),
             QStringLiteral("VERKOOPINC"), QStringLiteral("PIN")},
            verkoopregels, [=](int i) -> QVariantList {
                // Articles step by 17. The date is stored as "yy-MM-dd" text and the time cycles
                // through 8 hours from 09:00. The purchase price, 0.5 + (a % 100) / 2, is half of
                // the sale price 1 + a % 100. Every other line is paid by PIN.
                const int artikel = i * 17 % artikelen + 1;
                return {verspreid(i, verkoopregels, jaren).toString(QStringLiteral("yy-MM-dd")),
                        QTime(9, 0).addSecs(i % 28800).toString(QStringLiteral("hh:mm:ss")),
                        QStringLiteral("BENCH"),
                        QStringLiteral("T"),
                        artikel,
                        0,
                        1.0,
                        0.5 + artikel % 100 / 2.0,
                        1.0 + artikel % 100,
                        (1.0 + artikel % 100) * 1.21,
                        i % 2 == 0 ? QStringLiteral("T") : QStringLiteral("F")};
            });
    if (!stap("verkoopregels", verkoop, klok))
        return false;
    const bool bestellingenGevuld =
        vul(db, QStringLiteral("BESTEL"),
            {QStringLiteral("BESTELNR"), QStringLiteral("ITEM"), QStringLiteral("DATUM"),
             QStringLiteral("LEVERKODE"), QStringLiteral("LEVNR"), QStringLiteral("BRIMONR"),
             QStringLiteral("OMSCHR"), QStringLiteral("AANTAL"), QStringLiteral("PRIJS"),
             QStringLiteral("GELEVERD")},
            bestellingen * JaarRegelsPerBestelling, [=](int i) -> QVariantList {
                // Row i is item i % 10 + 1 of order i / 10. Each order takes its supplier from its
                // order index, and nothing is delivered yet.
                const int order = i / JaarRegelsPerBestelling;
                const int artikel = i * 31 % artikelen + 1;
                return {order + 1,
                        i % JaarRegelsPerBestelling + 1,
                        verspreid(order, bestellingen, jaren),
                        leverancierCode(order),
                        QStringLiteral("L-%1").arg(artikel),
                        artikel,
                        QStringLiteral("Artikel %1").arg(artikel),
                        1.0 + i % 12,
                        3.5 + artikel % 40,
                        0.0};
            });
    if (!stap("bestellingen", bestellingenGevuld, klok))
        return false;
    // The cash register: the takings of the cash sales and now and then money in or out.
    const int kasboekingen = JaarKasboekingen * jaren;
    const bool kassa = vul(
        db, QStringLiteral("KASSA"),
        {QStringLiteral("DATUMTIJD"), QStringLiteral("KASSANR"), QStringLiteral("DOOR"),
         QStringLiteral("CODE"), QStringLiteral("WEGENS"), QStringLiteral("BEDRAG")},
        kasboekingen, [=](int i) -> QVariantList {
            // The time steps by 97 seconds inside an 8-hour day from 09:00, and is stored as
            // "dd-MM-yyyy hh:mm" text.
            const QDateTime moment(verspreid(i, kasboekingen, jaren),
                                   QTime(9, 0).addSecs(i * 97 % 28800));
            // Every 20th booking is a fixed 250 taken to the bank; the others are sales of 2.5 to
            // 121.5.
            const bool verkoop = i % 20 != 0;
            return {moment.toString(QStringLiteral("dd-MM-yyyy hh:mm")),
                    1,
                    QStringLiteral("BENCH"),
                    verkoop ? QStringLiteral("Verkoop") : QStringLiteral("-Opname"),
                    verkoop ? QStringLiteral("Kassabon %1").arg(i + 1)
                            : QStringLiteral("Naar de bank"),
                    verkoop ? 2.5 + i % 120 : 250.0};
        });
    if (!stap("kasboekingen", kassa, klok))
        return false;
    const int uitgaven = JaarUitgaven * jaren;
    const bool uitgavenGevuld = vul(
        db, QStringLiteral("UITGAVEN"),
        {QStringLiteral("NR"), QStringLiteral("DATUM"), QStringLiteral("OMSCHR"),
         QStringLiteral("CATEGORIE"), QStringLiteral("EXBTW"), QStringLiteral("BTW"),
         QStringLiteral("INCLBTW"), QStringLiteral("VIA")},
        uitgaven, [=](int i) -> QVariantList {
            static const char *const categorieen[] = {"Inkoop", "Huur", "Energie", "Auto",
                                                      "Kantoor"};
            // Amounts ex VAT run from 10 to 509, at 21% VAT. The categories cycle through five,
            // and every third expense is paid from the cash register.
            const double ex = 10.0 + i % 500;
            return {i + 1,
                    verspreid(i, uitgaven, jaren),
                    QStringLiteral("Uitgave %1").arg(i + 1),
                    QLatin1String(categorieen[i % std::size(categorieen)]),
                    ex,
                    ex * 0.21,
                    ex * 1.21,
                    i % 3 == 0 ? QStringLiteral("Kas") : QStringLiteral("Bank")};
        });
    if (!stap("uitgaven", uitgavenGevuld, klok))
        return false;
    // The log: logins, logouts and the actions the program notes, as day numbers.
    const int logregels = JaarLogregels * jaren;
    const bool log = vul(
        db, QStringLiteral("LOG"),
        {QStringLiteral("DATUMTIJD"), QStringLiteral("DOOR"), QStringLiteral("COMPUTER"),
         QStringLiteral("BETREFT"), QStringLiteral("ACTIE")},
        logregels, [=](int i) -> QVariantList {
            static const char *const acties[] = {"Ingelogd", "Uitgelogd na 02:15", "Faktuur gemaakt",
                                                 "Project verplaatst naar history"};
            const QDate d = verspreid(i, logregels, jaren);
            // Days counted from 1899-12-30 plus the fraction of a day. The time is 08:00 plus i *
            // 37 % 36000 seconds, so it falls between 08:00 and 18:00. Row 0 of a one-year
            // database, 2026-01-01 at 08:00, gives 46023.333.
            const double dagnummer =
                QDate(1899, 12, 30).daysTo(d) + (8.0 * 3600 + i * 37 % 36000) / 86400.0;
            return {dagnummer,
                    i % 4 == 0 ? QStringLiteral("ADMIN") : QStringLiteral("BENCH"),
                    QStringLiteral("KASSA%1").arg(i % 3 + 1),
                    i % 2 == 0 ? QStringLiteral("Login") : QStringLiteral("Actie"),
                    QLatin1String(acties[i % std::size(acties)])};
        });
    if (!stap("log", log, klok))
        return false;
    const int afspraken = JaarAfspraken * jaren;
    const bool agenda = vul(
        db, QStringLiteral("AGENDA"),
        {QStringLiteral("STARTDATUM"), QStringLiteral("EINDDATUM"), QStringLiteral("FUSER"),
         QStringLiteral("PROJECT"), QStringLiteral("KLANT"), QStringLiteral("AFHANDEL"),
         QStringLiteral("PRIVE"), QStringLiteral("TEKST")},
        afspraken, [=](int i) -> QVariantList {
            // Appointments end 0 to 2 days after they start. They refer to an existing open
            // project, through its rebuilt number, and to a customer that cycles over all
            // customers; every 4th stays open.
            const QDate d = verspreid(i, afspraken, jaren);
            return {d,
                    d.addDays(i % 3),
                    QStringLiteral("BENCH"),
                    projectRij(i % (JaarProjecten * jaren), jaren, LaatsteJaar).value(0),
                    i % klanten + 1,
                    i % 4 == 0 ? QStringLiteral("Open") : QStringLiteral("Klaar"),
                    0,
                    QStringLiteral("Afspraak %1: monteur langs voor onderhoud.").arg(i + 1)};
        });
    if (!stap("agenda", agenda, klok))
        return false;
    const int notities = JaarNotities * jaren;
    const bool notitiesGevuld = vul(
        db, QStringLiteral("NOTITIES"),
        {QStringLiteral("DATUM"), QStringLiteral("TIJD"), QStringLiteral("DOOR"),
         QStringLiteral("PAGINA"), QStringLiteral("OMSCHR"), QStringLiteral("TEKST")},
        notities, [=](int i) -> QVariantList {
            static const char *const paginas[] = {"Klanten", "Artikel", "Projecten", "Kassa",
                                                  "Overige"};
            // The time steps by 613 seconds inside the day from 09:00 and is stored as "hh:mm"
            // text.
            return {verspreid(i, notities, jaren),
                    QTime(9, 0).addSecs(i * 613 % 28800).toString(QStringLiteral("hh:mm")),
                    QStringLiteral("BENCH"),
                    QLatin1String(paginas[i % std::size(paginas)]),
                    QStringLiteral("Notitie %1").arg(i + 1),
                    QStringLiteral("Gebeld met de leverancier over de levering.\r\n"
                                   "Komt volgende week; klant is ingelicht (%1).")
                        .arg(i + 1)};
        });
    if (!stap("notities", notitiesGevuld, klok))
        return false;
    // Written last: a database without this row was never filled to the end.
    QSqlQuery klaar(db);
    klaar.prepare(QStringLiteral("insert into BDATA (Veldnaam, Waarde) values ('Benchmark', ?)"));
    klaar.addBindValue(JaarVersie);
    // The fill counts as complete only when this insert succeeds.
    return klaar.exec();
}

inline bool isGevuld(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select Waarde from BDATA where Veldnaam = 'Benchmark'")) &&
           q.next() && q.value(0).toString() == JaarVersie;
}

} // namespace winkeljaar

// The database of `jaren` years on one server, filled when it is not (yet) complete.
inline bool ZorgVoorWinkeljaar(const ScratchDatabase &database, int jaren)
{
    QSqlDatabase db = database.db();
    // A complete database of the current version is used as it is, without being touched.
    if (winkeljaar::isGevuld(db))
        return true;
    std::fprintf(stderr, "%s: %d jaar van een drukke winkel vullen in %s...\n",
                 qPrintable(serverKindName(database.kind())), jaren,
                 qPrintable(database.database()));
    // The progress lines of the steps follow this message on stderr.
    return winkeljaar::vulAlles(db, database.isMySQL(), jaren);
}
