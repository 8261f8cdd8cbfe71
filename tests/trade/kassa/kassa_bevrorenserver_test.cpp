#include "support/bevrorenserver.h"
#include "support/eigenservers.h"
#include "support/verkoopdbtest.h"
#include "trade/kassa/kassa.h"

#include <memory>

namespace {

// A cash mutation typed on the cash page is a booking like a sale: when the answer to its commit
// is lost it says what the server holds, or that it is not known, and it is never booked twice.
class KassaBevrorenServerTest : public OpEigenServers<VerkoopDbTest>
{
protected:
    const KassaInvoer invoer{"12,50", "+ Inkomsten", "Fooi"};
};

TEST_P(KassaBevrorenServerTest, AMutationWhoseCommitGotNoAnswerSaysWhatTheServerHolds)
{
    KassaInvoerFout fout = KassaInvoerFout::Geen;
    {
        CommitTegenhouden tegen(TestServerPid(*scratch));
        fout = BoekKassaInvoer(invoer);
        ASSERT_TRUE(tegen.gebeurd()) << "the mutation was committed in a transaction";
        EXPECT_FALSE(tegen.wachtteTotOntdooid());
    }
    const int rijen = aantal("KASSA");
    ASSERT_LE(rijen, 1);
    EXPECT_EQ(fout, rijen == 1 ? KassaInvoerFout::Geen : KassaInvoerFout::Boeking);
    EXPECT_FALSE(KassaMutatieOpen());
    // Offered again, it is booked only when it was not.
    EXPECT_EQ(BoekKassaInvoer(invoer), KassaInvoerFout::Geen);
    EXPECT_EQ(aantal("KASSA"), rijen + 1);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// While the server stays away the mutation is not known; once it answers, the next action (or the
// page's timer) finds out the truth, and the same mutation offered again is booked exactly once.
TEST_P(KassaBevrorenServerTest, AMutationNotKnownIsLookedUpAgainOnceTheServerAnswers)
{
    std::unique_ptr<Bevriezing> bevroren;
    Transaction::setCommitHooks(
        [&] {
            if (!bevroren)
                bevroren = std::make_unique<Bevriezing>(pid_t(TestServerPid(*scratch)));
        },
        {});
    const KassaInvoerFout fout = BoekKassaInvoer(invoer);
    Transaction::setCommitHooks({}, {});
    ASSERT_TRUE(bevroren);
    EXPECT_FALSE(bevroren->ontdooid) << "the look-up waited until the server answered again";
    EXPECT_EQ(fout, KassaInvoerFout::Onbekend);
    EXPECT_TRUE(KassaMutatieOpen());
    // Still frozen: the next action books nothing and still says not known.
    EXPECT_EQ(BoekKassaInvoer(invoer), KassaInvoerFout::Onbekend);
    bevroren.reset();

    const KassaInvoerFout daarna = BoekKassaInvoer(invoer);
    EXPECT_TRUE(daarna == KassaInvoerFout::AlGeboekt || daarna == KassaInvoerFout::Geen);
    EXPECT_EQ(aantal("KASSA"), 1) << "booked exactly once";
    EXPECT_FALSE(KassaMutatieOpen());
    EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(), 0);
}

ZELK_ON_BOTH_SERVERS(KassaBevrorenServerTest);

} // namespace
