#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/serverprobe.h"
#include "platform/db/sqltrace.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"

#include "support/bewaardetoestand.h"
#include "support/bredelijst.h"
#include "support/dbtest.h"
#include "support/langestatement.h"
#include "support/tcpdoorgever.h"
#include "support/verbindingnaarscratch.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The server ends a session of the program while the program still counts on it: the next action
// opens a new one, but never in the middle of a transaction, and whatever the old session was
// doing is over (or known not to be) before anything is read on the new one.
class HerverbindenTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ZetVerbindingNaar(*scratch);
        MaxQueryNr = 338;
        ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE T (A INTEGER)")), QString());
        Zet(301, 3, QStringLiteral("insert into T values (1)"));
        Zet(302, 1, QStringLiteral("select count(*) from T"));
        db.PauzeTussenPogingenMs = 1;
        db.ServerTimeoutSeconden = 2;
        ASSERT_EQ(db.Verbind(), 0) << db.VerbindFout.toStdString();
    }
    static void Zet(int nr, int soort, const QString &sql)
    {
        QueryCatalogus[nr].Soort = soort;
        QueryCatalogus[nr].Params = 0;
        QueryCatalogus[nr].SQL = sql;
    }
    ZelkConnectionParams Waarden(const QString &gebruiker, const QString &wachtwoord) const
    {
        return {scratch->protocol(), scratch->host(), scratch->port(), scratch->database(),
                gebruiker,           wachtwoord,      2};
    }
    int Aantal()
    {
        const int slot = db.DoeDbQuery(302, {});
        const int n = slot > 0 ? db.Dataset(slot)->value(0).toInt() : -1;
        db.Sluitquery(slot);
        return n;
    }
    // The id the server knows a connection's session by.
    qint64 Sessie(const QString &verbinding) const
    {
        QSqlQuery q(QSqlDatabase::database(verbinding, false));
        const bool gelezen =
            q.exec(scratch->isMySQL() ? QStringLiteral("select connection_id()")
                                      : QStringLiteral("select current_connection from "
                                                       "rdb$database")) &&
            q.next();
        return gelezen ? q.value(0).toLongLong() : 0;
    }
    // Ends a session from the fixture's own connection, as an administrator would.
    QString Beeindig(qint64 sessie) const
    {
        return scratch->exec(
            (scratch->isMySQL() ? QStringLiteral("KILL CONNECTION %1")
                                : QStringLiteral("delete from mon$attachments where "
                                                 "mon$attachment_id = %1"))
                .arg(sessie));
    }
    // Whether the server still has the session, asked on a connection of its own (Firebird's
    // monitoring tables hold still for the length of a transaction).
    bool NogDaar(qint64 sessie)
    {
        const QString beheer = QStringLiteral("herverbinden_beheer");
        const bool open = openZelkConnection(Waarden(scratch->user(), scratch->password()),
                                             beheer)
                              .isEmpty();
        EXPECT_TRUE(open);
        QSqlQuery q(QSqlDatabase::database(beheer, false));
        const bool gelezen =
            open &&
            q.exec((scratch->isMySQL()
                        ? QStringLiteral("select count(*) from information_schema.processlist "
                                         "where id = %1")
                        : QStringLiteral("select count(*) from mon$attachments where "
                                         "mon$attachment_id = %1"))
                       .arg(sessie)) &&
            q.next();
        EXPECT_TRUE(gelezen) << q.lastError().text().toStdString();
        const bool daar = gelezen && q.value(0).toInt() > 0;
        q = QSqlQuery();
        closeZelkConnection(beheer);
        return daar;
    }

    // A user with every right on the scratch database's tables and nothing more; dropped at the
    // end of the test.
    void MaakGewoneGebruiker(const QStringList &tabellen)
    {
        gewoon = QStringLiteral("ZELKGEWOON%1").arg(QRandomGenerator::global()->bounded(1000000));
        QStringList sql;
        if (scratch->isMySQL()) {
            sql << QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'")
                       .arg(gewoon, gewoonWachtwoord)
                << QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'127.0.0.1'")
                       .arg(scratch->database(), gewoon);
        } else {
            sql << QStringLiteral("create user %1 password '%2' using plugin Srp")
                       .arg(gewoon, gewoonWachtwoord);
            for (const QString &tabel : tabellen)
                sql << QStringLiteral("grant all on %1 to %2").arg(tabel, gewoon);
        }
        for (const QString &opdracht : std::as_const(sql))
            ASSERT_EQ(scratch->exec(opdracht), QString()) << opdracht.toStdString();
    }
    // Who the program logs in as: the administrator and the ordinary user made above, and
    // whether each may end a session of its own.
    struct Gebruiker
    {
        const char *naam;
        QString gebruiker, wachtwoord;
        bool magBeeindigen;
    };
    std::vector<Gebruiker> Gebruikers() const
    {
        return {{"the administrator", scratch->user(), scratch->password(), true},
                // MariaDB lets every user end a session of its own.
                {"an ordinary user", gewoon, gewoonWachtwoord, scratch->isMySQL()}};
    }
    void TearDown() override
    {
        closeZelkConnection(programma);
        if (!gewoon.isEmpty()) {
            EXPECT_EQ(scratch->exec(scratch->isMySQL()
                                        ? QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(gewoon)
                                        : QStringLiteral("drop user %1 using plugin Srp")
                                              .arg(gewoon)),
                      QString());
        }
        DatabaseTest::TearDown();
    }

    BewaardeToestand toestand;
    TdmZelkDatabase db;
    QString gewoon;
    const QString gewoonWachtwoord = QStringLiteral("gewoon1");
    // A connection of the program's own kind beside the module's.
    const QString programma = QStringLiteral("herverbinden_programma");
};

// The session is ended after the transaction's first statement, and a second statement finds it
// gone: the first is undone with the session, and no later step of the transaction runs on a new
// session outside it. The first action after the transaction opens a new session and works
// (Firebird's driver used to keep the lost transaction, and no new one could start), and a list
// held open reads its rows anew.
TEST_P(HerverbindenTest, ASessionLostInsideATransactionIsNotOpenedAgainInsideIt)
{
    constexpr int rijen = 600;
    ASSERT_EQ(MaakBredeLijst(*scratch, rijen), QString());
    Zet(303, 1, QStringLiteral("select * from L order by A"));
    ZelkDataset *lijst = nullptr;

    // Each step answers what it said when it failed; empty when it ran.
    struct Geval
    {
        const char *naam;
        std::function<QString()> stap;
    };
    const auto melding = [&](bool gelukt) {
        return gelukt ? QString() : toestand.meldingen->getoond.join(QLatin1Char('\n'));
    };
    const Geval gevallen[] = {
        {"a statement of the runner", [&] { return melding(db.DoeDbQuery(301, {}) > 0); }},
        {"a select of the runner",
         [&] {
             const int slot = db.DoeDbQuery(302, {});
             db.Sluitquery(slot);
             return melding(slot > 0);
         }},
        {"a statement run on a slot's own dataset",
         [&] {
             db.ZetSQL(19, {QStringLiteral("insert into T values (1)")});
             return db.VoerUitEnSluit(19);
         }},
        {"a list held open reads on",
         [&] {
             lijst->recordCount();
             return lijst->incomplete() ? lijst->lastError() : QString();
         }},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const int slot = db.DoeDbQuery(303, {});
        ASSERT_GT(slot, 0);
        lijst = db.Dataset(slot);
        ASSERT_TRUE(lijst->setRecNo(10));
        const qint64 sessie = Sessie(db.Verbindingsnaam());
        ASSERT_GT(sessie, 0);
        bool opgemerkt = false;
        QString fout;
        const bool geboekt = db.VoerUitInTransactie([&] {
            if (db.DoeDbQuery(301, {}) <= 0)
                return false;
            EXPECT_EQ(Beeindig(sessie), QString());
            opgemerkt = db.DoeDbQuery(301, {}) == 0;
            fout = geval.stap();
            return fout.isEmpty();
        });
        EXPECT_TRUE(opgemerkt) << "the statement after the loss ran";
        EXPECT_FALSE(fout.isEmpty()) << "the rest of the transaction ran on a new session";
        EXPECT_FALSE(geboekt);
        EXPECT_FALSE(db.CommitOnbekend());
        toestand.meldingen->getoond.clear();

        EXPECT_EQ(Aantal(), 0) << "the next statement found no way back, or rows of the "
                                  "transaction were kept";
        EXPECT_EQ(lijst->recordCount(), rijen);
        EXPECT_FALSE(lijst->incomplete()) << lijst->lastError().toStdString();
        EXPECT_EQ(lijst->fieldByName(QStringLiteral("A")).asInteger(), 10);
        EXPECT_TRUE(db.VoerUitInTransactie([&] { return db.DoeDbQuery(301, {}) > 0; }));
        EXPECT_EQ(Aantal(), 1);
        EXPECT_EQ(toestand.meldingen->getoond, QStringList());
        db.Sluitquery(slot);
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from T")), QString());
    }
}

// A session whose connection was cut while the server still works for it (here: it waits for a
// row another connection holds) is ended when the connection is opened again, before anything is
// read. A user who may not end sessions (an ordinary Firebird user may not delete from
// MON$ATTACHMENTS) waits for it to go by itself once the server sees its client gone, or the
// connection accounts for it.
TEST_P(HerverbindenTest, OpeningAgainEndsTheOldSessionBeforeAnythingReads)
{
    ASSERT_EQ(scratch->exec(QStringLiteral("insert into T values (1)")), QString());
    MaakGewoneGebruiker({QStringLiteral("T")});

    for (const Gebruiker &geval : Gebruikers()) {
        SCOPED_TRACE(geval.naam);
        ASSERT_EQ(openZelkConnection(Waarden(geval.gebruiker, geval.wachtwoord), programma),
                  QString());
        QSqlDatabase verbinding = QSqlDatabase::database(programma, false);
        const qint64 sessie = Sessie(programma);
        ASSERT_GT(sessie, 0);

        // The fixture's connection holds the row; the program's session waits for it (up to the
        // lock time-out) when its connection is cut.
        QSqlDatabase houder = scratch->db();
        ASSERT_TRUE(houder.transaction());
        ASSERT_TRUE(QSqlQuery(houder).exec(QStringLiteral("update T set A = 3")));
        const ConnectionCut snijd(verbinding);
        std::thread snijder([&] {
            // Cut while the update waits for the row, as the server shows.
            EXPECT_TRUE(LooptOpServer(*scratch, QStringLiteral("update T set A = 2"), 30));
            snijd();
        });
        {
            QSqlQuery wijzig(verbinding);
            EXPECT_FALSE(wijzig.exec(QStringLiteral("update T set A = 2")));
            EXPECT_TRUE(noteConnectionError(programma, wijzig.lastError()))
                << wijzig.lastError().text().toStdString();
        }
        snijder.join();

        ASSERT_EQ(reopenZelkConnection(programma), QString());
        const bool nogDaar = NogDaar(sessie);
        if (geval.magBeeindigen) {
            EXPECT_FALSE(nogDaar) << "the old session was not ended before reading";
        }
        EXPECT_EQ(zelkEarlierSessionsEnded(programma), !nogDaar);

        // What the old session did was never committed.
        ASSERT_TRUE(houder.rollback());
        bool beeindigd = false;
        for (int i = 0; i < 200 && !(beeindigd = zelkEarlierSessionsEnded(programma)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(beeindigd);
        QSqlQuery lees(QSqlDatabase::database(programma, false));
        ASSERT_TRUE(lees.exec(QStringLiteral("select A from T")) && lees.next());
        EXPECT_EQ(lees.value(0).toInt(), 1);
        lees = QSqlQuery();
        verbinding = QSqlDatabase();
        closeZelkConnection(programma);
    }
}

// The network between the program and the server is lost while the program's session holds work
// of a transaction: the server goes on holding the session, as it has not heard that its client
// went. Opening the connection again ends that session before anything is read. A user who may
// not end it (an ordinary Firebird user may not delete from MON$ATTACHMENTS) finds the refusal in
// the trace, and the connection accounts for the session until the server lets it go: no look-up
// takes what it reads for final before then.
TEST_P(HerverbindenTest, ASessionTheServerStillHoldsIsEndedOrAccountedFor)
{
    MaakGewoneGebruiker({QStringLiteral("T")});
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_GT(netwerk.poort(), 0);
    QStringList trace;
    SqlTrace::instance().setActive(true);
    const auto traceVerbinding = QObject::connect(
        &SqlTrace::instance(), &SqlTrace::traced, [&](const QString &regel) { trace << regel; });

    for (const Gebruiker &geval : Gebruikers()) {
        SCOPED_TRACE(geval.naam);
        trace.clear();
        ZelkConnectionParams waarden = Waarden(geval.gebruiker, geval.wachtwoord);
        waarden.host = QStringLiteral("127.0.0.1");
        waarden.port = netwerk.poort();
        ASSERT_EQ(openZelkConnection(waarden, programma), QString());
        QSqlDatabase verbinding = QSqlDatabase::database(programma, false);
        const qint64 sessie = Sessie(programma);
        ASSERT_GT(sessie, 0);
        ASSERT_TRUE(verbinding.transaction());
        ASSERT_TRUE(QSqlQuery(verbinding).exec(QStringLiteral("insert into T values (5)")));

        netwerk.verbreek();
        {
            QSqlQuery lees(verbinding);
            EXPECT_FALSE(lees.exec(QStringLiteral("select count(*) from T")));
            EXPECT_TRUE(noteConnectionError(programma, lees.lastError()))
                << lees.lastError().text().toStdString();
        }
        ASSERT_EQ(reopenZelkConnection(programma), QString());
        const bool nogDaar = NogDaar(sessie);
        EXPECT_EQ(nogDaar, !geval.magBeeindigen) << "the old session was not ended";
        EXPECT_EQ(zelkEarlierSessionsEnded(programma), !nogDaar);
        if (!geval.magBeeindigen) {
            EXPECT_TRUE(trace.join(QLatin1Char('\n')).contains(QLatin1String("MON$ATTACHMENTS")))
                << "the refusal was swallowed: " << trace.join(QLatin1Char('\n')).toStdString();
        }

        // Once the server hears its client has gone, the session ends without its work.
        netwerk.laatServerGaan();
        bool beeindigd = false;
        for (int i = 0; i < 100 && !(beeindigd = zelkEarlierSessionsEnded(programma)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(beeindigd);
        QSqlQuery lees(QSqlDatabase::database(programma, false));
        ASSERT_TRUE(lees.exec(QStringLiteral("select count(*) from T where A = 5")) && lees.next());
        EXPECT_EQ(lees.value(0).toInt(), 0) << "the old session's work was committed";
        lees = QSqlQuery();
        verbinding = QSqlDatabase();
        closeZelkConnection(programma);
    }
    QObject::disconnect(traceVerbinding);
    SqlTrace::instance().setActive(false);
}

ZELK_ON_BOTH_SERVERS(HerverbindenTest);

} // namespace
