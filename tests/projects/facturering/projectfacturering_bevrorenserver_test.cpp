#include "projectfaktureringtest.h"
#include "support/bevrorenserver.h"
#include "support/eigenservers.h"

namespace {

// A project invoice whose commit got no answer (the server held still just before the commit
// went out, thawed once the guard had cut it) is looked up before anything is said: made, it is
// the invoice with its lines marked; not made, nothing is booked.
class ProjectFaktureringBevrorenServerTest : public OpEigenServers<ProjectFaktureringTest>
{
};

TEST_P(ProjectFaktureringBevrorenServerTest,
       AnInvoiceWhoseCommitGotNoAnswerIsReportedAsWhatHappened)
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
