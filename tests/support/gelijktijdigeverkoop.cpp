/*
 * Runs counter sales at the same time from child processes on one scratch database and checks that
 * none was lost or doubled. MaakVerkoopDatabase builds the schema and the articles.
 * StartVerkoopKind starts the test program again with the connection packed into an environment
 * variable; the child sees it through IsVerkoopKind and runs DraaiVerkoopKind, which logs in as
 * its own till and processes its sales. Once every child has finished, ControleerVerkopen compares
 * invoices, lines, cash bookings and stock with the total number of sales.
 */
#include "support/gelijktijdigeverkoop.h"

#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkconnection.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QProcessEnvironment>
#include <QSqlQuery>

#include <cstdio>

namespace {

// The variable carries eight newline-separated fields; when it is present, the process is a child.
const char *const KindVariabele = "ZELK_VERKOOPKIND";

struct Artikel
{
    int nr;
    double aantal; // per sale
    bool set;
};
// Article 1002 is a set of 1003 and 1004: each member goes down by the set line's quantity.
const Artikel Artikelen[] = {{1001, 1, false}, {1002, 2, true}};
const int SetLeden[] = {1003, 1004};

// Three lines: the two articles and one line typed by hand with no article number, so
// ControleerVerkopen expects three FAKTUUR and VERKOOP2 rows per sale. For article 1002, verkTotEx
// is 2 × 4.95 = 9.9.
QList<VerkoopRegel> VerkoopRegels()
{
    QList<VerkoopRegel> regels;
    for (const Artikel &a : Artikelen) {
        VerkoopRegel r;
        r.artNr = QString::number(a.nr);
        r.groep = 1;
        r.omschr = QStringLiteral("Artikel %1").arg(a.nr);
        r.aantal = a.aantal;
        r.inkoop = 2;
        r.verkoop = 4.95;
        r.btw = 21;
        r.verkoopInc = r.verkoop * 1.21;
        r.verkTotEx = r.aantal * r.verkoop;
        regels << r;
    }
    VerkoopRegel hand;
    hand.artNr = QString(); // typed by hand
    hand.omschr = QStringLiteral("Arbeid");
    hand.aantal = 1;
    hand.verkoop = 10;
    hand.btw = 21;
    hand.verkoopInc = 12.1;
    hand.verkTotEx = 10;
    regels << hand;
    return regels;
}

// Reports every print as done, so a sale never stops at a printer.
class ZonderAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

// Returns the first column of the first row, or an invalid QVariant when the query fails or
// returns nothing; ControleerVerkopen counts that as a mismatch.
QVariant waarde(const ScratchDatabase &scratch, const QString &sql)
{
    QSqlQuery q(scratch.db());
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

} // namespace

bool MaakVerkoopDatabase(const ScratchDatabase &scratch)
{
    QSqlDatabase db = scratch.db();
    // Any table that was skipped makes the whole setup fail.
    if (!MaakTabellen(db, scratch.isMySQL(), {}).overgeslagenTabellen.isEmpty())
        return false;
    bool ok = true;
    // Because ok short-circuits, no later insert runs once one has failed.
    const auto artikel = [&](int nr, bool set) {
        // MULTIART 'T' marks the set. Every article starts at GelijktijdigBeginvoorraad with a
        // turnover counter of 0, the values ControleerVerkopen works from.
        ok = ok && scratch
                       .exec(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, MULTIART, "
                                            "VOORRAAD, OMZETTEL) values (%1, 'Artikel %1', "
                                            "'%2', %3, 0)")
                                 .arg(nr)
                                 .arg(QLatin1String(set ? "T" : "F"))
                                 .arg(GelijktijdigBeginvoorraad))
                       .isEmpty();
    };
    for (const Artikel &a : Artikelen)
        artikel(a.nr, a.set);
    for (int lid : SetLeden) {
        artikel(lid, false);
        ok = ok && scratch
                       .exec(QStringLiteral("insert into SETART (SETARTIKEL, ARTIKEL) values "
                                            "(1002, %1)")
                                 .arg(lid))
                       .isEmpty();
    }
    // The invoice counter must start at 0, because the check expects invoice numbers 1 through the
    // number of sales.
    return ok &&
           waarde(scratch, QStringLiteral("select WAARDE from NUMMERS where NAAM = 'Faktuur'"))
                   .toInt() == 0;
}

std::unique_ptr<QProcess> StartVerkoopKind(const ScratchDatabase &scratch, const QString &programma,
                                           const QStringList &argumenten, int nummer, int verkopen)
{
    auto kind = std::make_unique<QProcess>();
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    // DraaiVerkoopKind splits these fields back in this order, so no field may contain a newline.
    omgeving.insert(QString::fromLatin1(KindVariabele),
                    QStringList{scratch.protocol(), scratch.host(), QString::number(scratch.port()),
                                scratch.database(), scratch.user(), scratch.password(),
                                QString::number(nummer), QString::number(verkopen)}
                        .join(QLatin1Char('\n')));
    // The offscreen platform lets the child run without a display.
    omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind->setProcessEnvironment(omgeving);
    // What the workstation said comes with the test's report of what failed.
    kind->setProcessChannelMode(QProcess::MergedChannels);
    // start() does not wait; the caller waits for the process to finish and reads its exit code
    // and output.
    kind->start(programma, argumenten);
    return kind;
}

bool IsVerkoopKind()
{
    return qEnvironmentVariableIsSet(KindVariabele);
}

int DraaiVerkoopKind()
{
    // Any count other than eight fields gives exit code -1 without connecting.
    const QStringList delen = qEnvironmentVariable(KindVariabele).split(QLatin1Char('\n'));
    if (delen.size() != 8)
        return -1;
    // Scripted answers replace the message boxes, and each message shown is kept in getoond.
    auto gescript = std::make_unique<GescripteMeldingen>();
    GescripteMeldingen *meldingen = gescript.get();
    zetMeldingen(std::move(gescript));
    Verbinding.Protocol = delen[0];
    Verbinding.Host = delen[1];
    Verbinding.Port = delen[2];
    Verbinding.Database = delen[3];
    Verbinding.Login = delen[4];
    Verbinding.Password = delen[5];
    IsMySQL = zelkServerKind(delen[0]) == ZelkServerKind::MySQL;
    IsFirebird = !IsMySQL;
    // Each child gets a login and PC name of its own; child number 3, for example, is KASSA3.
    Loginnaam = QStringLiteral("KASSA") + delen[6];
    PCNaam = Loginnaam;
    // The query catalogue has to match the server kind before the module connects.
    VulQueryCatalogus(IsMySQL, IsFirebird);
    TdmZelkDatabase module;
    if (module.Verbind() != 0) {
        std::fprintf(stderr, "%s: geen verbinding: %s\n", qPrintable(Loginnaam),
                     qPrintable(module.VerbindFout));
        return -1;
    }

    const QList<VerkoopRegel> regels = VerkoopRegels();
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::ContantFaktuur;
    invoer.naam = QStringLiteral("Contant");
    ZonderAfdrukken afdrukken;
    int mislukt = 0;
    const int verkopen = delen[7].toInt();
    for (int i = 0; i < verkopen; ++i) {
        // Each sale gets a fresh VerkoopVerwerking over the same lines.
        VerkoopVerwerking verwerking(regels, afdrukken);
        const int fouten = verwerking.Verwerk(invoer);
        if (fouten != 0) {
            ++mislukt;
            std::fprintf(stderr, "%s: verkoop %d, fouten %d\n", qPrintable(Loginnaam), i, fouten);
        }
    }
    for (const QString &tekst : std::as_const(meldingen->getoond))
        std::fprintf(stderr, "%s: %s\n", qPrintable(Loginnaam), qPrintable(tekst));
    zetMeldingen(nullptr);
    // The exit code is the number of failed sales plus the number of messages shown, so it is 0
    // only when every sale went through without a message; one failed sale that showed one message
    // gives 2.
    return mislukt + int(meldingen->getoond.size());
}

QStringList ControleerVerkopen(const ScratchDatabase &scratch, int verkopen)
{
    QStringList fouten;
    const auto verwacht = [&](const QString &wat, const QString &sql, double getal) {
        const QVariant v = waarde(scratch, sql);
        // The comparison is exact, so amounts must come out as whole numbers.
        if (!v.isValid() || v.toDouble() != getal)
            fouten << QStringLiteral("%1: %2 in plaats van %3").arg(wat, v.toString()).arg(getal);
    };
    const int regels = int(VerkoopRegels().size());
    verwacht(QStringLiteral("facturen"), QStringLiteral("select count(*) from DEBIT"), verkopen);
    verwacht(QStringLiteral("verschillende factuurnummers"),
             QStringLiteral("select count(distinct FAKTNR) from DEBIT"), verkopen);
    // With verkopen distinct numbers, a lowest of 1 and a highest of verkopen, the invoices are
    // numbered without gaps.
    verwacht(QStringLiteral("laagste factuurnummer"),
             QStringLiteral("select min(FAKTNR) from DEBIT"), 1);
    verwacht(QStringLiteral("hoogste factuurnummer"),
             QStringLiteral("select max(FAKTNR) from DEBIT"), verkopen);
    verwacht(QStringLiteral("nummer Faktuur"),
             QStringLiteral("select WAARDE from NUMMERS where NAAM = 'Faktuur'"), verkopen);
    verwacht(QStringLiteral("factuurregels"), QStringLiteral("select count(*) from FAKTUUR"),
             verkopen * regels);
    // Every invoice must have exactly as many lines as a sale has, no fewer and no more.
    verwacht(QStringLiteral("facturen met al hun regels"),
             QStringLiteral("select count(*) from DEBIT d where (select count(*) from FAKTUUR f "
                            "where f.FAKTNR = d.FAKTNR) = %1")
                 .arg(regels),
             verkopen);
    verwacht(QStringLiteral("verkoopregels"), QStringLiteral("select count(*) from VERKOOP2"),
             verkopen * regels);
    verwacht(QStringLiteral("kassaboekingen"), QStringLiteral("select count(*) from KASSA"),
             verkopen);
    // The cash booking's WEGENS reads 'Faktuur <number>'; MySQL builds that text with concat,
    // Firebird with ||.
    verwacht(
        QStringLiteral("kassaboekingen die een factuur noemen"),
        QStringLiteral("select count(*) from KASSA k where exists (select 1 from DEBIT d where "
                       "k.WEGENS = %1)")
            .arg(scratch.isMySQL() ? QStringLiteral("concat('Faktuur ', d.FAKTNR)")
                                   : QStringLiteral("'Faktuur ' || d.FAKTNR")),
        verkopen);
    // With 10 sales, article 1001 ends at the starting stock minus 10 with a counter of 10, and
    // 1002 ends at the starting stock minus 20 with a counter of 20.
    const auto voorraad = [&](int nr, double perVerkoop) {
        verwacht(QStringLiteral("voorraad %1").arg(nr),
                 QStringLiteral("select VOORRAAD from ARTIKEL2 where NR = %1").arg(nr),
                 GelijktijdigBeginvoorraad - perVerkoop * verkopen);
        verwacht(QStringLiteral("omzetteller %1").arg(nr),
                 QStringLiteral("select OMZETTEL from ARTIKEL2 where NR = %1").arg(nr),
                 perVerkoop * verkopen);
    };
    for (const Artikel &a : Artikelen)
        voorraad(a.nr, a.aantal);
    // The set members go down by the quantity of the set 1002, Artikelen[1].
    for (int lid : SetLeden)
        voorraad(lid, Artikelen[1].aantal);
    return fouten;
}
