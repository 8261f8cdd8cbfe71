#pragma once

// A busy shop's year, generated into a database of its own on each test server and kept there:
// it is filled once, when the database is new or a fill was cut short, and every later run reads
// it as it is. The rows go in through the bare driver, a table in a few big transactions.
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

// Raised whenever the generated data changes, so that an older database is filled anew.
inline const QString JaarVersie = QStringLiteral("winkeljaar 1");
inline const QString JaarDatabase = QStringLiteral("zelk_bench");

namespace winkeljaar {

inline QDate dag(int i, int jaar = 2026)
{
    return QDate(jaar, 1, 1).addDays(i % 365);
}

// Inserts `aantal` rows of one table, committing every `perTransactie` rows.
inline bool vul(QSqlDatabase db, const QString &tabel, const QStringList &kolommen, int aantal,
                const std::function<QVariantList(int)> &rij)
{
    constexpr int perTransactie = 25000;
    QStringList vraagtekens;
    for (qsizetype i = 0; i < kolommen.size(); ++i)
        vraagtekens << QStringLiteral("?");
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabel, kolommen.join(QStringLiteral(", ")),
                                 vraagtekens.join(QStringLiteral(", ")));
    for (int begin = 0; begin < aantal; begin += perTransactie) {
        Transaction transactie(db);
        // Prepared inside its transaction: Firebird binds a statement to the transaction it was
        // prepared in.
        QSqlQuery q(db);
        bool gelukt = q.prepare(sql);
        for (int i = begin; gelukt && i < std::min(aantal, begin + perTransactie); ++i) {
            for (const QVariant &waarde : rij(i))
                q.addBindValue(waarde);
            gelukt = q.exec();
        }
        if (!gelukt) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tabel), qPrintable(q.lastError().text()));
            return false;
        }
        if (!transactie.commit())
            return false;
    }
    return true;
}

inline QString leverancierCode(int i)
{
    return QStringLiteral("%1").arg(i % JaarLeveranciers + 1, 3, 10, QLatin1Char('0'));
}

inline QString klantNaam(int klant)
{
    static const char *const namen[] = {"Bakker", "Jansen",  "De Vries", "Visser", "Smit",
                                        "Mulder", "De Boer", "Bos",      "Dekker", "Meijer"};
    return QStringLiteral("%1 %2").arg(QLatin1String(namen[klant % 10])).arg(klant);
}

inline QVariantList projectRij(int i, int jaar)
{
    const int opDag = i % 365;
    const int volgnummer = i / 365 + 1;
    const int klant = i % JaarKlanten + 1;
    const qlonglong nummer =
        dag(opDag, jaar).toString(QStringLiteral("yyyyMMdd")).toLongLong() * 100 + volgnummer;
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

inline QVariantList projectRegel(int i, int jaar)
{
    const QVariantList project = projectRij(i / JaarRegelsPerProject, jaar);
    const int artikel = i * 7 % JaarArtikelen + 1;
    return {QDateTime(dag(i / JaarRegelsPerProject % 365, jaar), QTime(9, 0)),
            project.value(0),
            artikel,
            QStringLiteral("Artikel %1").arg(artikel),
            1.0 + i % 4,
            2.5 + i % 50,
            QStringLiteral("2"),
            jaar < 2026 ? QVariant(i / JaarRegelsPerProject + 1) : QVariant()};
}

const QStringList ProjectKolommen = {
    QStringLiteral("NUMMER"), QStringLiteral("SOORT"),   QStringLiteral("DOOR"),
    QStringLiteral("OMSCHR"), QStringLiteral("KLANTNR"), QStringLiteral("KLANTNAAM"),
    QStringLiteral("STATUS"), QStringLiteral("ORDERNR"), QStringLiteral("OPM")};
const QStringList ProjectRegelKolommen = {QStringLiteral("DATUM"),   QStringLiteral("NUMMER"),
                                          QStringLiteral("ARTNR"),   QStringLiteral("OMSCHR"),
                                          QStringLiteral("AANTAL"),  QStringLiteral("VERKPREX"),
                                          QStringLiteral("BTWCODE"), QStringLiteral("FAKTUURNR")};

inline QList<VerkoopRegel> factuurRegels(int factuur)
{
    QList<VerkoopRegel> regels;
    for (int r = 0; r < JaarRegelsPerFactuur; ++r) {
        const int artikel = (factuur * JaarRegelsPerFactuur + r) * 13 % JaarArtikelen + 1;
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

inline bool vulAlles(QSqlDatabase db, bool isMySQL)
{
    const auto stap = [](const char *wat, bool gelukt, QElapsedTimer &klok) {
        std::fprintf(stderr, "  %-28s %s %6.1f s\n", wat, gelukt ? "ok  " : "FOUT",
                     klok.restart() / 1000.0);
        return gelukt;
    };
    QElapsedTimer klok;
    klok.start();
    // A new Firebird database reports the drops of tables it never had; those don't count.
    const TabellenMaakResultaat tabellen = MaakTabellen(db, isMySQL, {});
    if (!stap("tabellen", tabellen.overgeslagenTabellen.isEmpty(), klok))
        return false;
    if (!stap("artikelen", vulArtikelen(db, JaarArtikelen), klok))
        return false;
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
    const bool klanten =
        vul(db, QStringLiteral("KLANTEN"),
            {QStringLiteral("KLANTNR"), QStringLiteral("VOORL"), QStringLiteral("NAAM"),
             QStringLiteral("STRAAT"), QStringLiteral("WOONPLAATS"), QStringLiteral("POSTCODE"),
             QStringLiteral("TELNR"), QStringLiteral("MEMO")},
            JaarKlanten,
            [](int i) -> QVariantList {
                return {i + 1,
                        QStringLiteral("A.B."),
                        klantNaam(i + 1),
                        QStringLiteral("Dorpsstraat %1").arg(i % 200 + 1),
                        QStringLiteral("Ede"),
                        QStringLiteral("6711AA"),
                        QStringLiteral("0318-123456"),
                        QStringLiteral("Vaste klant.")};
            }) &&
        vul(db, QStringLiteral("KLANTENX"), {QStringLiteral("KLANTNR"), QStringLiteral("EMAIL")},
            JaarKlanten, [](int i) -> QVariantList {
                return {i + 1, QStringLiteral("klant%1@example.com").arg(i + 1)};
            });
    if (!stap("klanten", klanten, klok))
        return false;
    const bool facturen =
        vul(db, QStringLiteral("DEBIT"),
            {QStringLiteral("FAKTNR"), QStringLiteral("DATUM"), QStringLiteral("KLANTNR"),
             QStringLiteral("NAAM"), QStringLiteral("BEDRAGEX"), QStringLiteral("BEDRAGINC"),
             QStringLiteral("GEPRINT"), QStringLiteral("BETAALD"), QStringLiteral("FAKTUUR"),
             QStringLiteral("ORDERNR"), QStringLiteral("AANMANING"), QStringLiteral("VERWERKT")},
            JaarFacturen,
            [](int i) -> QVariantList {
                const QList<VerkoopRegel> regels = factuurRegels(i);
                double ex = 0;
                for (const VerkoopRegel &r : regels)
                    ex += r.verkTotEx;
                const int klant = i % JaarKlanten + 1;
                return {i + 1,
                        dag(i * 365 / JaarFacturen),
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
            JaarFacturen * JaarRegelsPerFactuur, [](int i) -> QVariantList {
                const int factuur = i / JaarRegelsPerFactuur;
                const VerkoopRegel r = factuurRegels(factuur).value(i % JaarRegelsPerFactuur);
                return {factuur + 1,
                        dag(factuur * 365 / JaarFacturen).toString(QStringLiteral("dd-MM")),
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
    if (!stap("facturen", facturen, klok))
        return false;
    const bool projecten =
        vul(db, QStringLiteral("PROJECT"), ProjectKolommen, JaarProjecten,
            [](int i) { return projectRij(i, 2026); }) &&
        vul(db, QStringLiteral("PROJART"), ProjectRegelKolommen,
            JaarProjecten * JaarRegelsPerProject, [](int i) { return projectRegel(i, 2026); }) &&
        vul(db, QStringLiteral("HPROJECT"), ProjectKolommen, JaarProjecten,
            [](int i) { return projectRij(i, 2025); }) &&
        vul(db, QStringLiteral("HPROJART"), ProjectRegelKolommen,
            JaarProjecten * JaarRegelsPerProject, [](int i) { return projectRegel(i, 2025); });
    if (!stap("projecten en historie", projecten, klok))
        return false;
    const bool verkoop =
        vul(db, QStringLiteral("VERKOOP2"),
            {QStringLiteral("DATUM"), QStringLiteral("TIJD"), QStringLiteral("VERKOPER"),
             QStringLiteral("CONTANT"), QStringLiteral("ARTNR"), QStringLiteral("GROEP"),
             QStringLiteral("AANTAL"), QStringLiteral("INKOOP"), QStringLiteral("VERKOOP"),
             QStringLiteral("VERKOOPINC"), QStringLiteral("PIN")},
            JaarVerkoopregels, [](int i) -> QVariantList {
                const int artikel = i * 17 % JaarArtikelen + 1;
                return {dag(i * 365 / JaarVerkoopregels).toString(QStringLiteral("yy-MM-dd")),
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
    const bool bestellingen =
        vul(db, QStringLiteral("BESTEL"),
            {QStringLiteral("BESTELNR"), QStringLiteral("ITEM"), QStringLiteral("DATUM"),
             QStringLiteral("LEVERKODE"), QStringLiteral("LEVNR"), QStringLiteral("BRIMONR"),
             QStringLiteral("OMSCHR"), QStringLiteral("AANTAL"), QStringLiteral("PRIJS"),
             QStringLiteral("GELEVERD")},
            JaarBestellingen * JaarRegelsPerBestelling, [](int i) -> QVariantList {
                const int order = i / JaarRegelsPerBestelling;
                const int artikel = i * 31 % JaarArtikelen + 1;
                return {order + 1,
                        i % JaarRegelsPerBestelling + 1,
                        dag(order),
                        leverancierCode(order),
                        QStringLiteral("L-%1").arg(artikel),
                        artikel,
                        QStringLiteral("Artikel %1").arg(artikel),
                        1.0 + i % 12,
                        3.5 + artikel % 40,
                        0.0};
            });
    if (!stap("bestellingen", bestellingen, klok))
        return false;
    // Written last: a database without this row was never filled to the end.
    QSqlQuery klaar(db);
    klaar.prepare(QStringLiteral("insert into BDATA (Veldnaam, Waarde) values ('Benchmark', ?)"));
    klaar.addBindValue(JaarVersie);
    return klaar.exec();
}

inline bool isGevuld(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select Waarde from BDATA where Veldnaam = 'Benchmark'")) &&
           q.next() && q.value(0).toString() == JaarVersie;
}

} // namespace winkeljaar

// The year's database on one server, filled when it is not (yet) complete.
inline bool ZorgVoorWinkeljaar(const ScratchDatabase &database)
{
    QSqlDatabase db = database.db();
    if (winkeljaar::isGevuld(db))
        return true;
    std::fprintf(stderr, "%s: een druk winkeljaar vullen in %s...\n",
                 qPrintable(serverKindName(database.kind())), qPrintable(database.database()));
    return winkeljaar::vulAlles(db, database.isMySQL());
}
