// Processing of a 50-line counter sale as a cash invoice (sales rows, stock and turnover, invoice
// number, debtor record with its lines, cash booking) on each server, without printing. The
// tables are never emptied: the sales are timed with an empty sales list, then again after the
// lists have grown to 20,000 and 100,000 sales rows, and once more with 100,000 debtor records
// and 500,000 invoice lines beside them. Reports the time and the statements per line at each
// size and the ratio to the empty tables, and what opening the sales list costs for appending
// (as processing does) beside reading it whole.
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/sqltrace.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkdataset.h"
#include "support/scratchdatabase.h"
#include "support/verbindingnaarscratch.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int Regels = 50;
constexpr int Verkopen = 10; // timed per size; the median counts

class ZonderAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

QList<VerkoopRegel> maakArtikelen(const ScratchDatabase &scratch)
{
    QList<VerkoopRegel> regels;
    // Every fifth article is a set of one member.
    for (int i = 1; i <= Regels; ++i) {
        const bool set = i % 5 == 0;
        scratch.exec(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, MULTIART, VOORRAAD, "
                                    "OMZETTEL) values (%1, 'Artikel %1', '%2', 1000, 0)")
                         .arg(1000 + i)
                         .arg(set ? "T" : "F"));
        if (set)
            scratch.exec(QStringLiteral("insert into SETART (SETARTIKEL, ARTIKEL) values (%1, %2)")
                             .arg(1000 + i)
                             .arg(1000 + i - 1));
        VerkoopRegel r;
        r.artNr = QString::number(1000 + i);
        r.groep = 1;
        r.omschr = QStringLiteral("Artikel %1").arg(i);
        r.aantal = 2;
        r.inkoop = 3;
        r.verkoop = 4.95;
        r.korting = i % 2 ? 0 : 10;
        r.btw = 21;
        r.verkoopInc = r.verkoop * (1 - r.korting / 100) * 1.21;
        r.verkTotEx = r.aantal * r.verkoop * (1 - r.korting / 100);
        regels << r;
    }
    return regels;
}

// Adds rows to a table on the server itself, numbered from `van`; `kolommen` and `waarden` use
// the running number @n.
bool vul(const ScratchDatabase &scratch, const QString &tabel, const QString &kolommen,
         const QString &waarden, int van, int aantal)
{
    if (aantal <= 0)
        return true;
    QString sql;
    if (scratch.isMySQL()) {
        sql = QStringLiteral("insert into %1 (%2) select %3 from (select seq as n from "
                             "seq_%4_to_%5) r")
                  .arg(tabel, kolommen,
                       QString(waarden).replace(QStringLiteral("@n"), QStringLiteral("n")))
                  .arg(van)
                  .arg(van + aantal - 1);
    } else {
        sql = QStringLiteral("execute block as declare n integer = %4; begin while (n < %5) do "
                             "begin insert into %1 (%2) values (%3); n = n + 1; end end")
                  .arg(tabel, kolommen,
                       QString(waarden).replace(QStringLiteral("@n"), QStringLiteral(":n")))
                  .arg(van)
                  .arg(van + aantal);
    }
    // In a transaction of its own: Qt's Firebird driver leaves an execute block, which it takes
    // for a procedure call with a result, uncommitted otherwise.
    Transaction transactie(scratch.db());
    QString fout = scratch.exec(sql);
    if (fout.isEmpty() && !transactie.commit())
        fout = QStringLiteral("commit mislukt");
    if (!fout.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(tabel), qPrintable(fout));
    return fout.isEmpty();
}

int aantalRijen(const ScratchDatabase &scratch, const QString &tabel)
{
    QSqlQuery q(scratch.db());
    return q.exec(QStringLiteral("select count(*) from ") + tabel) && q.next() ? q.value(0).toInt()
                                                                               : -1;
}

// Opening the sales list as processing does (appending only) beside reading it whole, in ms.
double openVerkoop(TdmZelkDatabase &module, TdmZelkDatabase::Openwijze wijze)
{
    QElapsedTimer klok;
    klok.start();
    const int slot = module.DoeDbQuery(112, {}, wijze);
    // Reading the list whole, as appending to a list opened for reading does.
    if (slot > 0)
        module.Dataset(slot)->recordCount();
    module.Sluitquery(slot);
    return slot > 0 ? klok.nsecsElapsed() / 1e6 : -1;
}

struct Meting
{
    double msPerRegel = 0;
    double opdrachtenPerRegel = 0;
    bool fout = false;
};

Meting verwerk(const QList<VerkoopRegel> &regels)
{
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::ContantFaktuur;
    invoer.naam = QStringLiteral("Contant");
    ZonderAfdrukken afdrukken;
    int opdrachten = 0;
    const auto tel = QObject::connect(&SqlTrace::instance(), &SqlTrace::traced,
                                      [&opdrachten](const QString &regel) {
                                          if (!regel.startsWith(QLatin1String("Error")))
                                              ++opdrachten;
                                      });
    SqlTrace::instance().setActive(true);
    Meting m;
    std::vector<double> tijden;
    for (int i = 0; i < Verkopen; ++i) {
        QElapsedTimer klok;
        klok.start();
        VerkoopVerwerking verwerking(regels, afdrukken);
        m.fout = m.fout || verwerking.Verwerk(invoer) != 0;
        tijden.push_back(klok.nsecsElapsed() / 1e6 / Regels);
    }
    SqlTrace::instance().setActive(false);
    QObject::disconnect(tel);
    std::sort(tijden.begin(), tijden.end());
    m.msPerRegel = tijden[tijden.size() / 2];
    m.opdrachtenPerRegel = double(opdrachten) / Verkopen / Regels;
    return m;
}

void meetServer(ServerKind kind)
{
    ScratchDatabase scratch(kind);
    if (!scratch.ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(serverKindName(kind)),
                     qPrintable(scratch.error()));
        return;
    }
    QSqlDatabase db = scratch.db();
    MaakTabellen(db, scratch.isMySQL(), {});
    const QList<VerkoopRegel> regels = maakArtikelen(scratch);
    ZetVerbindingNaar(scratch);
    VulQueryCatalogus(scratch.isMySQL(), !scratch.isMySQL());
    TdmZelkDatabase module;
    module.PauzeTussenPogingenMs = 0;
    if (module.Verbind() != 0)
        return;

    const QString verkoopKolommen =
        QStringLiteral("DATUM, TIJD, VERKOPER, CONTANT, PIN, ARTNR, GROEP, AANTAL, INKOOP, "
                       "VERKOOP, VERKOOPINC");
    const QString verkoopWaarden =
        QStringLiteral("'24-01-02', '10:00', 'VUL', 'T', 'F', 1001, 1, 1, 3, 4.95, 5.99");
    struct Stap
    {
        const char *naam;
        int verkoop2, debit, faktuur;
    } stappen[] = {
        {"leeg", 0, 0, 0},
        {"20.000 VERKOOP2", 20000, 0, 0},
        {"100.000 VERKOOP2", 100000, 0, 0},
        {"+ 100.000 DEBIT, 500.000 FAKTUUR", 100000, 100000, 500000},
    };
    double leeg = 0;
    std::printf("%s\n%-34s %14s %14s %8s %10s %22s\n", qPrintable(serverKindName(kind)), "rijen",
                "ms per regel", "opdr. per regel", "ratio", "VERKOOP2", "open 112 toev./alles");
    for (const Stap &stap : stappen) {
        // Filler rows carry invoice numbers far above the ones the sales draw.
        const bool gevuld =
            vul(scratch, QStringLiteral("VERKOOP2"), verkoopKolommen, verkoopWaarden, 1,
                stap.verkoop2 - aantalRijen(scratch, QStringLiteral("VERKOOP2"))) &&
            vul(scratch, QStringLiteral("DEBIT"),
                QStringLiteral("FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, GEPRINT, "
                               "BETAALD, VERWERKT"),
                QStringLiteral("1000000 + @n, '2024-01-02', 0, 'Vul', 10, 12.1, 'T', 'T', 'F'"), 1,
                stap.debit - aantalRijen(scratch, QStringLiteral("DEBIT"))) &&
            vul(scratch, QStringLiteral("FAKTUUR"),
                QStringLiteral("FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, STUKPR, KORTING, TOTAAL, "
                               "BTWPERC, BTW, TOTAALINC"),
                QStringLiteral("1000000 + @n / 5, '     ', '1001', 'Vul', 1, 10, 0, 10, 21, "
                               "2.1, 12.1"),
                1, stap.faktuur - aantalRijen(scratch, QStringLiteral("FAKTUUR")));
        if (!gevuld)
            return;
        const Meting m = verwerk(regels);
        if (leeg == 0)
            leeg = m.msPerRegel;
        const double toevoegen = openVerkoop(module, TdmZelkDatabase::Openwijze::Toevoegen);
        const double lezen = openVerkoop(module, TdmZelkDatabase::Openwijze::Lezen);
        std::printf("%-34s %14.3f %14.1f %8.2f %10d %10.2f / %7.1f ms%s\n", stap.naam, m.msPerRegel,
                    m.opdrachtenPerRegel, m.msPerRegel / leeg,
                    aantalRijen(scratch, QStringLiteral("VERKOOP2")), toevoegen, lezen,
                    m.fout ? "  (een stap mislukte)" : "");
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    zetMeldingen(std::make_unique<GescripteMeldingen>());
    Loginnaam = QStringLiteral("BENCH");
    PCNaam = QStringLiteral("BENCHPC");
    for (ServerKind kind : {ServerKind::MariaDB, ServerKind::Firebird})
        meetServer(kind);
    return 0;
}
