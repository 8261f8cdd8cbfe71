#include "core/database/boekingsmerk.h"

#include "support/verkoopdbtest.h"

// A booking's mark tells afterwards whether its transaction was committed.
class BoekingsMerkTest : public VerkoopDbTest
{
protected:
    // Runs a booking that writes one KASSA row and commits or rolls back as asked.
    BoekingsMerk boek(bool vastleggen)
    {
        BoekingsMerk merk;
        module->VoerUitInTransactie([&] {
            return merk.zet() &&
                   module->DoeDbQuery(QryKassa,
                                      {"01-01-2026 10:00", "1", "Jan", "Contant", "x", "1"}) > 0 &&
                   vastleggen;
        });
        return merk;
    }
    static constexpr int QryKassa = 111;
};

TEST_P(BoekingsMerkTest, TheMarkSaysWhetherTheBookingWasCommitted)
{
    struct Case
    {
        const char *naam;
        int eerder; // bookings of this workstation before
        bool vastleggen;
    };
    const Case cases[] = {
        {"the first booking, committed", 0, true},
        {"the first booking, rolled back", 0, false},
        {"a later booking, committed", 2, true},
        {"a later booking, rolled back", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        voerUit("delete from NUMMERS where naam like 'Boeking %'");
        voerUit("delete from KASSA");
        for (int i = 0; i < c.eerder; ++i)
            ASSERT_EQ(boek(true).gemaakt(), true);
        const BoekingsMerk merk = boek(c.vastleggen);
        EXPECT_EQ(aantal("KASSA"), c.eerder + (c.vastleggen ? 1 : 0));
        EXPECT_EQ(merk.gemaakt(), c.vastleggen);
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
}

// Each user on each workstation has a counter of its own, so another's bookings never make one
// look made.
TEST_P(BoekingsMerkTest, AnotherWorkstationsBookingsLeaveTheMarkAsItWas)
{
    const BoekingsMerk merk = boek(false);
    PCNaam = QStringLiteral("KASSA2");
    boek(true);
    Loginnaam = QStringLiteral("Piet");
    PCNaam = QStringLiteral("KASSA1");
    boek(true);
    Loginnaam = QStringLiteral("Jan");
    EXPECT_EQ(merk.gemaakt(), false);
    EXPECT_EQ(rijen("select door, pc from NUMMERS where naam like 'Boeking %' order by pc"),
              "Piet|KASSA1\nJan|KASSA2");
}

ZELK_ON_BOTH_SERVERS(BoekingsMerkTest);
