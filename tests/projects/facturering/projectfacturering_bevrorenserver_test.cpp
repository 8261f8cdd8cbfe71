#include "projectfaktureringtest.h"
#include "support/bevrorenserver.h"

namespace {

// A project invoice whose commit got no answer (the server held still just before the commit
// went out, thawed once the guard had cut it) is looked up before anything is said: made, it is
// the invoice with its lines marked; not made, nothing is booked. Runs only on the private
// servers of scripts/test-frozen-server.sh.
class ProjectFaktureringBevrorenServerTest : public ProjectFaktureringTest
{
protected:
    ProjectFaktureringBevrorenServerTest() { serverTimeoutSeconden = 2; }
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        ProjectFaktureringTest::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            ProjectFaktureringTest::TearDown();
    }
};

TEST_P(ProjectFaktureringBevrorenServerTest, AnInvoiceWhoseCommitGotNoAnswerIsReportedAsWhatHappened)
{
    ProjectFaktuur f;
    bool gemaakt = false;
    {
        CommitTegenhouden tegen(TestServerPid(*scratch));
        gemaakt = MaakFaktuurGereed(f, BetalingDebiteur, 5, false);
        ASSERT_TRUE(tegen.gebeurd());
        EXPECT_FALSE(tegen.wachtteTotOntdooid());
    }
    EXPECT_EQ(gemaakt, aantal("DEBIT") == 1);
    if (gemaakt) {
        EXPECT_EQ(f.faktNr, 1);
        EXPECT_EQ(rijen("select FAKTNR, PROJECTNUMMER, BEDRAGINC from DEBIT"), "1|5|29.10");
        EXPECT_EQ(marks(5), "Arbeid|1|\nBoormachine|1|");
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    } else {
        EXPECT_EQ(aantal("DEBIT") + aantal("FAKTUUR") + aantal("VERKOOP2"), 0);
        EXPECT_EQ(marks(5), "Arbeid|null|\nBoormachine|null|");
        EXPECT_EQ(meldingen().getoond,
                  QStringList{"De faktuur kon niet worden gemaakt; er is niets geboekt."});
    }
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(ProjectFaktureringBevrorenServerTest);

} // namespace
