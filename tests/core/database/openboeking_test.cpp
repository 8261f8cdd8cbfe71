#include "core/database/openboeking.h"

#include "support/onbekendecommit.h"
#include "support/snijpunt.h"
#include "support/verkoopdbtest.h"

class OpenBoekingTest : public VerkoopDbTest
{
protected:
    bool heeftMerk(const BoekingsMerk &merk)
    {
        return waarde(QStringLiteral("select count(*) from NUMMERS where naam = '%1'")
                          .arg(merk.naam()))
                   .toInt() > 0;
    }
};

// A booking of two steps, the first found made while the second can't be looked up yet: the first
// is not asked again (its mark is gone once known), and counts once the second is known.
TEST_P(OpenBoekingTest, AStepFoundMadeEarlierCountsOnceTheLastStepIsKnown)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    BoekingsMerk gemaakt;
    ASSERT_TRUE(gemaakt.maak());
    ASSERT_TRUE(module->VoerUitInTransactie([&] { return gemaakt.zet(); }));
    BoekingsMerk later;
    ASSERT_TRUE(later.maak());

    OpenBoeking<QString> open;
    open.houd(QStringLiteral("Verkoop één "), {OnbekendeStap{1, gemaakt}, OnbekendeStap{4, later}});
    {
        // The network is cut at the second step's look-up: the first step's read and the removal
        // of its mark come before it.
        const SnijBijStatement snij(netwerk, *module, 3);
        EXPECT_FALSE(open.kijkNa());
        ASSERT_TRUE(snij.gebeurd());
    }
    EXPECT_TRUE(open.open());
    EXPECT_FALSE(heeftMerk(gemaakt)) << "the first step was found out and its mark removed";
    EXPECT_TRUE(heeftMerk(later));

    ASSERT_TRUE(NaSnedeWeerVerbonden(netwerk, *module));
    const auto uitkomst = open.kijkNa();
    ASSERT_TRUE(uitkomst);
    EXPECT_EQ(uitkomst->gemaakteStappen, 1);
    EXPECT_EQ(uitkomst->gegevens, QStringLiteral("Verkoop één "));
    EXPECT_FALSE(open.open());
    EXPECT_FALSE(open.kijkNa());
}

// A booking its owner gives up, or replaces by another, is no longer looked up: its marks go, but
// for a mark the booking that replaces it still holds.
TEST_P(OpenBoekingTest, AMarkGivenUpOrReplacedIsRemoved)
{
    BoekingsMerk a, b, c;
    for (BoekingsMerk *merk : {&a, &b, &c})
        ASSERT_TRUE(merk->maak());
    OpenBoeking<int> open;
    open.houd(1, {OnbekendeStap{1, a}, OnbekendeStap{2, b}});
    open.houd(2, {OnbekendeStap{1, b}, OnbekendeStap{2, c}});
    EXPECT_FALSE(heeftMerk(a)) << "replaced";
    EXPECT_TRUE(heeftMerk(b)) << "held again";
    EXPECT_TRUE(heeftMerk(c));
    open.houd(3, c);
    EXPECT_FALSE(heeftMerk(b));
    EXPECT_TRUE(heeftMerk(c));
    open.vergeet();
    EXPECT_FALSE(open.open());
    EXPECT_FALSE(heeftMerk(c)) << "given up";
    EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(), 0);
    EXPECT_EQ(MerkenTeWissen(), QStringList());
    EXPECT_EQ(m->getoond, QStringList());
}

ZELK_ON_BOTH_SERVERS(OpenBoekingTest);
