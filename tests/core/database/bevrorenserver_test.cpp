#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include "support/bevrorenserver.h"
#include "support/bewaardetoestand.h"
#include "support/dbtest.h"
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
    int Aantal()
    {
        const int slot = db.DoeDbQuery(303, {});
        const int n = slot > 0 ? db.Dataset(slot)->value(0).toInt() : -1;
        db.Sluitquery(slot);
        return n;
    }

    BewaardeToestand toestand;
    TdmZelkDatabase db;
    qint64 pid = 0;
};

TEST_P(BevrorenServerTest, AStatementEndsWithTheConnectionMessage)
{
    int slot = -1;
    bool ontdooid = false;
    {
        Bevriezing bevroren{pid_t(pid)};
        slot = db.DoeDbQuery(301, {});
        ontdooid = bevroren.ontdooid;
    }
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(ontdooid) << "the statement waited until the server answered again";
    EXPECT_EQ(toestand.meldingen->getoond,
              QStringList{QStringLiteral("Fout in verbinding met server bij query 301")});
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
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
}

// The server is held still with the commit on its way: the outcome is unknown, not failed, nothing
// is run again and nothing is said; once the connection is back, the rows tell what happened and
// stay so.
TEST_P(BevrorenServerTest, ACommitWithoutAnAnswerHasAnUnknownOutcome)
{
    bool gemaakt = false;
    {
        CommitTegenhouden tegen(pid);
        gemaakt = db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; });
        EXPECT_TRUE(tegen.gebeurd());
        EXPECT_FALSE(tegen.wachtteTotOntdooid()) << "the commit waited for the server to thaw";
    }
    EXPECT_FALSE(gemaakt);
    EXPECT_TRUE(db.CommitOnbekend());
    EXPECT_EQ(toestand.meldingen->getoond, QStringList());
    const int n = Aantal();
    EXPECT_TRUE(n == 0 || n == 1) << n;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(Aantal(), n) << "the lost commit changed its outcome after it was read";

    EXPECT_TRUE(db.VoerUitInTransactie([&] { return db.DoeDbQuery(302, {}) > 0; }));
    EXPECT_FALSE(db.CommitOnbekend());
    EXPECT_EQ(Aantal(), n + 1);
}

ZELK_ON_BOTH_SERVERS(BevrorenServerTest);

} // namespace
