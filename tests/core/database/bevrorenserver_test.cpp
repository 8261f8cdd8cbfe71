#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/clientsocket.h"
#include "platform/db/guardseams.h"
#include "platform/db/serverprobe.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"
#include "platform/report/report.h"
#include "trade/gedeeld/datasetbron.h"

#include "support/bevrorenserver.h"
#include "support/bewaardetoestand.h"
#include "support/bredelijst.h"
#include "support/dbtest.h"
#include "support/langestatement.h"
#include "support/peilingen.h"
#include "support/verbindingnaarscratch.h"

namespace {

// A server that stops answering (here one frozen with SIGSTOP), one that is stopped and started
// again, and one whose answer to a commit never comes. Freezing a server would stall every other
// test on it: this runs only where scripts/test-frozen-server.sh has started a private pair of
// servers and says so.
class BevrorenServerTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        DatabaseTest::SetUp();
        ZetVerbindingNaar(*scratch);
        MaxQueryNr = 338;
        ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE T (A INTEGER)")), QString());
        Zet(301, 1, QStringLiteral("select * from T order by A"));
        Zet(302, 3, QStringLiteral("insert into T values (1)"));
        Zet(303, 1, QStringLiteral("select count(*) from T"));
        db.PauzeTussenPogingenMs = 1;
        db.ServerTimeoutSeconden = 2;
        ASSERT_EQ(db.Verbind(), 0) << db.VerbindFout.toStdString();
        pid = TestServerPid(*scratch);
        ASSERT_GT(pid, 0);
    }
    static void Zet(int nr, int soort, const QString &sql)
    {
        QueryCatalogus[nr].Soort = soort;
        QueryCatalogus[nr].Params = 0;
        QueryCatalogus[nr].SQL = sql;
    }
    bool MaakWacht() const { return ::MaakWacht(*scratch); }
    QString Wacht(int seconden) const { return ::Wacht(*scratch, seconden); }
    int Aantal()
    {
        const int slot = db.DoeDbQuery(303, {});
        const int n = slot > 0 ? db.Dataset(slot)->value(0).toInt() : -1;
        db.Sluitquery(slot);
        return n;
    }

    // The server's own number for the program's session: the same number, the same session.
    qint64 Sessie()
    {
        Zet(307, 1,
            scratch->isMySQL() ? QStringLiteral("select connection_id()")
                               : QStringLiteral("select current_connection from rdb$database"));
        const int slot = db.DoeDbQuery(307, {});
        const qint64 n = slot > 0 ? db.Dataset(slot)->value(0).toLongLong() : -1;
        db.Sluitquery(slot);
        return n;
    }
    QSqlDatabase Verbinding() const { return QSqlDatabase::database(db.Verbindingsnaam(), false); }
    // The scratch database's values, with the fixture's time-out.
    ZelkConnectionParams Waarden() const
    {
        return {scratch->protocol(),     scratch->host(), scratch->port(),
                scratch->database(),     scratch->user(), scratch->password(),
                db.ServerTimeoutSeconden};
    }

    // Books statement 302 while the server holds back the answer to its commit: it did not end
    // before the server thawed, and its outcome is not known; `rijen` (0 or 1) is what it left.
    void BoekZonderAntwoord(int &rijen)
    {
        bool gemaakt = false;
        {
            CommitTegenhouden tegen(pid);
            gemaakt = db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; });
            ASSERT_TRUE(tegen.gebeurd());
            EXPECT_FALSE(tegen.wachtteTotOntdooid()) << "the commit waited for the server to thaw";
        }
        EXPECT_FALSE(gemaakt);
        EXPECT_TRUE(db.CommitOnbekend());
        rijen = Aantal();
        EXPECT_TRUE(rijen == 0 || rijen == 1) << rijen;
    }

    // Reads statement 301 on `met` while the server is frozen (thawed after `ontdooiNa` seconds at
    // the latest): it ends with the runner's message, before the server thaws.
    void LeesBevroren(TdmZelkDatabase &met, int ontdooiNa = 60)
    {
        int slot = -1;
        bool ontdooid = false;
        {
            Bevriezing bevroren{pid_t(pid), ontdooiNa};
            slot = met.DoeDbQuery(301, {});
            ontdooid = bevroren.ontdooid;
        }
        EXPECT_EQ(slot, 0);
        EXPECT_FALSE(ontdooid) << "the read waited until the server answered again";
        EXPECT_EQ(toestand.meldingen->getoond,
                  QStringList{QStringLiteral("Fout in verbinding met server bij query 301")});
    }

    BewaardeToestand toestand;
    TdmZelkDatabase db;
    qint64 pid = 0;
};

TEST_P(BevrorenServerTest, AStatementEndsWithTheConnectionMessage)
{
    LeesBevroren(db);
}

// However long the server stays frozen, a read answers within half a minute with the runner's
// message: with the shop's own time-out, tries and pauses, and the server frozen for longer.
TEST_P(BevrorenServerTest, AReadOnAFrozenServerAnswersWithinHalfAMinute)
{
    TdmZelkDatabase winkel;
    winkel.ServerTimeoutSeconden = zelkServerTimeoutSeconds;
    ASSERT_EQ(winkel.Verbind(), 0);
    LeesBevroren(winkel, 30);
}

// Exchanges outside the runner are guarded too, each connection on its own watch: on a frozen
// server they end instead of waiting for it to thaw.
TEST_P(BevrorenServerTest, EveryExchangeIsGuardedOnItsOwnConnection)
{
    const ZelkConnectionParams waarden = Waarden();
    const QString eigen = QStringLiteral("zelk_eigen_verbinding");
    ASSERT_EQ(openZelkConnection(waarden, eigen), QString());
    struct Geval
    {
        const char *wat;
        std::function<void()> doe;
    };
    const Geval gevallen[] = {
        {"a statement while another connection holds a guard",
         [&] {
             const ServerWait buiten(QSqlDatabase::database(eigen, false));
             EXPECT_EQ(db.DoeDbQuery(301, {}), 0);
         }},
        {"making the tables",
         [&] {
             QSqlDatabase verbinding = QSqlDatabase::database(eigen, false);
             EXPECT_GT(MaakTabellen(verbinding, scratch->isMySQL(), QString()).mislukt, 0);
         }},
        {"listing the tables",
         [&] {
             QStringList namen;
             db.GeefTabelnamen(namen);
         }},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        bool ontdooid = false;
        {
            Bevriezing bevroren{pid_t(pid)};
            geval.doe();
            ontdooid = bevroren.ontdooid;
        }
        EXPECT_FALSE(ontdooid) << "waited until the server answered again";
        ASSERT_TRUE(reopenZelkConnection(eigen).isEmpty());
        EXPECT_EQ(Aantal(), 0);
    }
    closeZelkConnection(eigen);
}

// A list whose server stops answering while it is read is an error, never a shorter list: the
// runner's message, and no report printed from the rows read so far. Once the server answers
// again the list reads its rows anew.
TEST_P(BevrorenServerTest, AListCutOffWhileItIsReadSaysSo)
{
    constexpr int rijen = 3000;
    ASSERT_EQ(MaakBredeLijst(*scratch, rijen), QString());
    Zet(305, 1, QStringLiteral("select * from L order by A"));
    const int slot = db.DoeDbQuery(305, {});
    ASSERT_GT(slot, 0);
    ZelkDataset &ds = *db.Dataset(slot);
    DatasetBron bron(ds);
    Report rapport;
    rapport.rows = &bron;
    rapport.detail.height = 5;
    rapport.detail.add<ReportField>(QRectF(0, 0, 50, 5), QStringLiteral("A"));
    int gelezen = 0;
    bool afgedrukt = false;
    {
        Bevriezing bevroren{pid_t(pid)};
        gelezen = ds.recordCount();
        afgedrukt = !rapport.render().pages.empty();
    }
    // Cut off, or read whole before the server froze.
    if (gelezen < rijen) {
        EXPECT_TRUE(ds.incomplete());
        EXPECT_FALSE(afgedrukt);
        EXPECT_EQ(toestand.meldingen->getoond,
                  QStringList{QStringLiteral("Fout in verbinding met server bij query 305")});
    } else {
        EXPECT_FALSE(ds.incomplete());
        EXPECT_TRUE(afgedrukt);
        EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    }
    EXPECT_EQ(Aantal(), 0);
    EXPECT_EQ(ds.recordCount(), rijen);
    EXPECT_FALSE(ds.incomplete());
    EXPECT_TRUE(!rapport.render().pages.empty());
    db.Sluitquery(slot);
}

// A statement a live server works on far longer than any time-out finishes with its result.
TEST_P(BevrorenServerTest, ASlowStatementOnALiveServerFinishesWithItsResult)
{
    constexpr int seconden = 25;
    ASSERT_TRUE(MaakWacht());
    Zet(304, 1, Wacht(seconden));
    const int slot = db.DoeDbQuery(304, {});
    ASSERT_GT(slot, 0);
    EXPECT_EQ(db.Dataset(slot)->fieldByName(QStringLiteral("KLAAR")).asInteger(), 7);
    db.Sluitquery(slot);
    EXPECT_EQ(Aantal(), 0) << "the connection did not stay usable";
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
}

// A statement that changes data and got no answer may have been carried out: it is not run again
// on a connection opened anew, however soon the server answers again.
TEST_P(BevrorenServerTest, AChangeWhoseAnswerWasLostIsNotRunAgain)
{
    ASSERT_TRUE(MaakWacht());
    Zet(306, 3, QStringLiteral("insert into T (A) ") + Wacht(2));
    const QString naam = db.Verbindingsnaam();
    std::thread vriezer([&] {
        // Held still while the server works on the insert, thawed once the guard cut it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(pid_t(pid), SIGSTOP);
        for (int i = 0; i < 1200 && !serverWaitCut(naam); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(pid_t(pid), SIGCONT);
    });
    const int slot = db.DoeDbQuery(306, {});
    vriezer.join();
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(toestand.meldingen->getoond,
              QStringList{QStringLiteral("Fout in verbinding met server bij query 306")});
    EXPECT_LE(Aantal(), 1) << "the insert was run again";
}

// Between two actions the server stops and starts again: the next statement, the next booking and
// a list a page held open all work on a connection opened anew, the list on its current row.
TEST_P(BevrorenServerTest, AfterARestartTheNextActionsWork)
{
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into T values (?)"), 600,
                            [](int i) { return QVariantList{i}; }),
              QString());
    const int lijst = db.DoeDbQuery(301, {});
    ASSERT_GT(lijst, 0);
    ZelkDataset &ds = *db.Dataset(lijst);
    ASSERT_TRUE(ds.setRecNo(10));

    ASSERT_TRUE(HerstartTestServer(*scratch));
    EXPECT_EQ(Aantal(), 600);
    EXPECT_TRUE(db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; }));
    EXPECT_EQ(ds.recordCount(), 601);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("A")).asInteger(), 10);
    EXPECT_FALSE(ds.incomplete());
    db.Sluitquery(lijst);

    ASSERT_TRUE(HerstartTestServer(*scratch));
    EXPECT_TRUE(db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; }));
    EXPECT_EQ(Aantal(), 602);

    // A statement run on a slot's dataset itself, as the SQL console runs one.
    ASSERT_TRUE(HerstartTestServer(*scratch));
    db.ZetSQL(19, {QStringLiteral("select count(*) from T")});
    ASSERT_TRUE(db.Dataset(19)->open()) << db.Dataset(19)->lastError().toStdString();
    EXPECT_EQ(db.Dataset(19)->value(0).toInt(), 602);
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
}

// A server that dies (killed, its machine's power cut) never takes the program with it: a
// statement it was working on ends with the runner's message, one sent to it afterwards as well,
// and once a server runs again on the same data the program goes on.
TEST_P(BevrorenServerTest, AServerThatDiesEndsTheStatementNeverTheProgram)
{
    ASSERT_TRUE(MaakWacht());
    Zet(304, 1, Wacht(30));
    for (const bool bezig : {true, false}) {
        SCOPED_TRACE(bezig ? "killed during a statement" : "killed between two statements");
        toestand.meldingen->getoond.clear();
        const qint64 server = TestServerPid(*scratch);
        ASSERT_GT(server, 0);
        std::thread doder([&] {
            if (bezig)
                EXPECT_TRUE(LooptOpServer(*scratch, Wacht(30).left(20), 30));
            ::kill(pid_t(server), SIGKILL);
        });
        if (!bezig)
            doder.join();
        const int nr = bezig ? 304 : 303;
        EXPECT_EQ(db.DoeDbQuery(nr, {}), 0);
        if (bezig)
            doder.join();
        EXPECT_EQ(toestand.meldingen->getoond,
                  QStringList{QStringLiteral("Fout in verbinding met server bij query %1").arg(nr)});
        ASSERT_TRUE(HerstartTestServer(*scratch));
        EXPECT_EQ(Aantal(), 0) << "the program did not go on once the server ran again";
    }
}

// A long list a page holds open while the server restarts reads on where it was, on a connection
// opened anew: every row once, in order, and nothing said. On Firebird the driver fetches the rows
// from the server as they are read, so the loss is met in the middle of the list.
TEST_P(BevrorenServerTest, AListHeldOpenAcrossARestartReadsOnWhole)
{
    constexpr int rijen = 3002;
    constexpr int gelezen = 1000;
    ASSERT_EQ(MaakBredeLijst(*scratch, rijen), QString());
    Zet(305, 1, QStringLiteral("select * from L order by A"));
    const int lijst = db.DoeDbQuery(305, {});
    ASSERT_GT(lijst, 0);
    ZelkDataset &ds = *db.Dataset(lijst);
    ASSERT_TRUE(ds.setRecNo(gelezen - 1));

    ASSERT_TRUE(HerstartTestServer(*scratch));
    EXPECT_EQ(ds.recordCount(), rijen);
    EXPECT_FALSE(ds.incomplete()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.recNo(), gelezen - 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("A")).asInteger(), gelezen - 1);
    for (int rij = 0; rij < ds.recordCount(); ++rij) {
        ASSERT_TRUE(ds.setRecNo(rij));
        ASSERT_EQ(ds.fieldByName(QStringLiteral("A")).asInteger(), rij);
    }
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    EXPECT_EQ(Aantal(), 0) << "the connection did not stay usable";
    db.Sluitquery(lijst);
}

// The server is held still with the commit on its way: the outcome is unknown, not failed, nothing
// is run again and nothing is said; once the connection is back, the rows tell what happened and
// stay so.
TEST_P(BevrorenServerTest, ACommitWithoutAnAnswerHasAnUnknownOutcome)
{
    int n = -1;
    ASSERT_NO_FATAL_FAILURE(BoekZonderAntwoord(n));
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    // Once the session that held the commit has gone from the server, nothing can change it.
    bool beeindigd = false;
    for (int i = 0; i < 300 && !(beeindigd = zelkEarlierSessionsEnded(db.Verbindingsnaam())); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(beeindigd) << "the session of the lost commit stayed on the server";
    EXPECT_EQ(Aantal(), n) << "the lost commit changed its outcome after it was read";

    EXPECT_TRUE(db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; }));
    EXPECT_FALSE(db.CommitOnbekend());
    EXPECT_EQ(Aantal(), n + 1);
}

// The client library's abort shut off for a test: only the shut-down of the connection's socket
// ends a wait, as when the abort misses one.
class ZonderAfbreken
{
public:
    ZonderAfbreken() { GuardSeams::setLibraryAbort(false); }
    ~ZonderAfbreken() { GuardSeams::setLibraryAbort(true); }
    ZonderAfbreken(const ZonderAfbreken &) = delete;
    ZonderAfbreken &operator=(const ZonderAfbreken &) = delete;
};

// An exchange that the client library's abort would leave waiting still ends before the server
// thaws: the cut shuts the connection's socket down. A commit (which once waited on
// Firebird for good after its cut), then a read on the connection opened again.
TEST_P(BevrorenServerTest, AnExchangeTheAbortMissesEndsWhenItsSocketIsShutDown)
{
    ASSERT_TRUE(clientSocketOf(db.Verbindingsnaam()).isValid());
    const ZonderAfbreken zonder;
    int n = -1;
    ASSERT_NO_FATAL_FAILURE(BoekZonderAntwoord(n));
    ASSERT_TRUE(clientSocketOf(db.Verbindingsnaam()).isValid()) << "not found again on reopening";
    LeesBevroren(db);
}

// One probe that gets no answer is not a dead server: while the server answers every other probe,
// a statement it works on runs to its end, however often one probe is lost. The server is held
// still until a probe has gone unanswered, then thawed, twice over.
TEST_P(BevrorenServerTest, OneLostProbeInARowDoesNotCutAnExchange)
{
    constexpr int seconden = 14;
    ASSERT_TRUE(MaakWacht());
    Zet(304, 1, Wacht(seconden));
    const qint64 sessie = Sessie();
    std::unique_ptr<Bevriezing> bevroren;
    int bevriezingen = 0;
    const Peilingen peilingen([&](bool beantwoord) {
        if (!beantwoord)
            bevroren.reset();
        else if (!bevroren && bevriezingen < 2 && ++bevriezingen)
            bevroren = std::make_unique<Bevriezing>(pid_t(pid));
    });
    const int slot = db.DoeDbQuery(304, {});
    bevroren.reset();
    EXPECT_EQ(peilingen.verloren, 2) << "the server was not held still as meant";
    ASSERT_GT(slot, 0) << "cut by lost probes that were not in a row";
    EXPECT_EQ(db.Dataset(slot)->fieldByName(QStringLiteral("KLAAR")).asInteger(), 7);
    db.Sluitquery(slot);
    EXPECT_EQ(db.MaxPogingen, 1) << "cut, and run again on a connection opened anew";
    EXPECT_EQ(Sessie(), sessie) << "the connection was opened anew";
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
}

// The probe that would cut an exchange comes back only after that exchange has ended (the server
// answered meanwhile): no cut reaches the connection, neither while it stands idle nor during the
// next statement, and the session goes on as it was.
TEST_P(BevrorenServerTest, ACutNeverReachesAnExchangeThatHasEndedNorTheNextStatement)
{
    ASSERT_TRUE(MaakWacht());
    const QString naam = db.Verbindingsnaam();
    for (const bool volgende : {false, true}) {
        SCOPED_TRACE(volgende ? "during the next statement" : "while the connection stands idle");
        const qint64 sessie = Sessie();
        ASSERT_GT(sessie, 0);
        std::atomic<int> stap = 1;
        std::atomic<bool> teruggegeven = false;
        auto bevroren = std::make_unique<Bevriezing>(pid_t(pid));
        const Peilingen peilingen([&](bool beantwoord) {
            if (beantwoord || peilingen.verloren != 2)
                return;
            // The second lost probe in a row: held until the exchange it was for has ended.
            bevroren.reset();
            while (stap < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::seconds(1));
            teruggegeven = true;
        });
        Zet(304, 1, Wacht(1));
        const int eerste = db.DoeDbQuery(304, {});
        stap = 2;
        ASSERT_GT(eerste, 0) << "the first statement was cut";
        db.Sluitquery(eerste);
        if (volgende) {
            Zet(304, 1, Wacht(4));
            const int tweede = db.DoeDbQuery(304, {});
            EXPECT_TRUE(teruggegeven);
            ASSERT_GT(tweede, 0) << "the cut reached the next statement";
            EXPECT_EQ(db.Dataset(tweede)->fieldByName(QStringLiteral("KLAAR")).asInteger(), 7);
            db.Sluitquery(tweede);
        } else {
            while (!teruggegeven)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(serverWaitCut(naam)) << "the idle connection was cut";
        EXPECT_EQ(Sessie(), sessie) << "the connection was opened anew";
        EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    }
}

// Held at the moment the watchdog has decided to cut an exchange, just before the cut, for as
// long as the test's function runs (once).
class VoorDeSnede
{
public:
    explicit VoorDeSnede(std::function<void()> bij)
    {
        GuardSeams::setCutHook([this, bij = std::move(bij)] {
            if (!m_gebeurd.exchange(true))
                bij();
        });
    }
    ~VoorDeSnede() { GuardSeams::setCutHook({}); }
    VoorDeSnede(const VoorDeSnede &) = delete;
    VoorDeSnede &operator=(const VoorDeSnede &) = delete;

    bool gebeurd() const { return m_gebeurd; }

private:
    std::atomic<bool> m_gebeurd = false;
};

// Once the guard has decided to cut an exchange, that exchange can't end before it is cut: the
// cut never reaches the statement after it. The server is thawed the moment the cut is decided,
// and the cut held back until the next statement (a change, never run again once cut) runs on
// the server, or for five seconds when it can't begin, as it must not.
TEST_P(BevrorenServerTest, ACutDecidedNeverReachesTheNextStatement)
{
    ASSERT_TRUE(MaakWacht());
    Zet(306, 3, QStringLiteral("insert into T (A) ") + Wacht(2));
    std::mutex mutex;
    std::condition_variable begonnen;
    bool volgende = false;
    auto bevroren = std::make_unique<Bevriezing>(pid_t(pid));
    const VoorDeSnede snede([&] {
        bevroren.reset();
        std::unique_lock lock(mutex);
        if (begonnen.wait_for(lock, std::chrono::seconds(5), [&] { return volgende; }))
            LooptOpServer(*scratch, QStringLiteral("insert into T"), 5);
    });
    db.DoeDbQuery(301, {});
    ASSERT_TRUE(snede.gebeurd()) << "the statement on the frozen server was not cut";
    toestand.meldingen->getoond.clear();
    {
        const std::lock_guard lock(mutex);
        volgende = true;
    }
    begonnen.notify_all();
    EXPECT_GT(db.DoeDbQuery(306, {}), 0) << "the cut reached the next statement";
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    EXPECT_EQ(Aantal(), 1);
}

// A wait nested in another on the same connection (a statement run inside a longer exchange)
// leaves the outer one guarded when it ends: the server freezing after it is still found out.
TEST_P(BevrorenServerTest, ANestedWaitLeavesTheOuterExchangeGuardedWhenItEnds)
{
    const QSqlDatabase verbinding = Verbinding();
    bool uitgevoerd = true;
    bool ontdooid = false;
    {
        const ServerWait buiten(verbinding);
        EXPECT_EQ(Aantal(), 0); // guarded on its own, nested in the outer wait
        Bevriezing bevroren{pid_t(pid)};
        QSqlQuery kaal(verbinding); // no guard of its own
        uitgevoerd = kaal.exec(QStringLiteral("select count(*) from T"));
        ontdooid = bevroren.ontdooid;
    }
    EXPECT_FALSE(ontdooid) << "the outer exchange waited until the server answered again";
    EXPECT_FALSE(uitgevoerd);
    EXPECT_EQ(Aantal(), 0) << "the connection did not come back";
}

// The probe's own connection is bounded too: on a frozen server its connect ends at its own
// time-out, and a statement on the connection it kept open from an earlier probe ends when the
// connection is cut (as the watchdog cuts it once the probe has had its time, and as this test
// does after two time-outs). Neither waits for the server to answer again, and once it does the
// probe connects anew.
TEST_P(BevrorenServerTest, TheProbesOwnConnectionIsBoundedOnAFrozenServer)
{
    const ZelkConnectionParams waarden = Waarden();
    for (const bool alOpen : {false, true}) {
        SCOPED_TRACE(alOpen ? "a statement on its open connection" : "a connect");
        ServerProbe peiling(waarden);
        if (alOpen) {
            ASSERT_TRUE(peiling.ask());
        }
        bool beantwoord = true;
        bool ontdooid = false;
        {
            Bevriezing bevroren{pid_t(pid)};
            std::thread snijder([&peiling] {
                std::this_thread::sleep_for(std::chrono::seconds(2 * 2));
                peiling.cut();
            });
            beantwoord = peiling.ask();
            ontdooid = bevroren.ontdooid;
            snijder.join();
        }
        EXPECT_FALSE(beantwoord);
        EXPECT_FALSE(ontdooid) << "the probe waited until the server answered again";
        EXPECT_TRUE(peiling.ask()) << "the probe did not connect anew";
    }
}

ZELK_ON_BOTH_SERVERS(BevrorenServerTest);

} // namespace
