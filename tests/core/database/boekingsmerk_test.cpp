#include "core/database/boekingsmerk.h"

#include "support/verkoopdbtest.h"

#include <QScopedValueRollback>

// A booking's mark tells afterwards whether its transaction was committed.
class BoekingsMerkTest : public VerkoopDbTest
{
protected:
    // Runs a booking that writes one KASSA row and commits or rolls back as asked.
    BoekingsMerk boek(bool vastleggen)
    {
        BoekingsMerk merk;
        EXPECT_TRUE(merk.maak());
        module->VoerUitInTransactie([&] {
            return merk.zet() && dmZelkDatabase->DoeDbQuery(QryKassa, kassaRij()) > 0 && vastleggen;
        });
        return merk;
    }
    static QStringList kassaRij() { return {"01-01-2026 10:00", "1", "Jan", "Contant", "x", "1"}; }
    int merken()
    {
        return waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt();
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

// Two windows of one login on one workstation (two tills on one PC, or Zelk started twice): the
// other window's bookings, made while this one's outcome was open, never make it look made.
TEST_P(BoekingsMerkTest, AnotherWindowOfTheSameLoginNeverMakesTheMarkLookMade)
{
    for (const bool vastleggen : {false, true}) {
        SCOPED_TRACE(vastleggen ? "this window's booking was made" : "it was not made");
        const BoekingsMerk merk = boek(vastleggen);
        {
            // The other window: a connection of its own, the same login and workstation.
            TdmZelkDatabase venster2;
            venster2.PauzeTussenPogingenMs = 1;
            ASSERT_EQ(venster2.Verbind(), 0);
            const QScopedValueRollback actief(dmZelkDatabase, &venster2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(BoekMetMerk(
                              [] { return dmZelkDatabase->DoeDbQuery(QryKassa, kassaRij()) > 0; }),
                          BoekUitkomst::Gemaakt);
        }
        EXPECT_EQ(merk.gemaakt(), vastleggen);
    }
    EXPECT_EQ(aantal("KASSA"), 5);
}

// A booking whose outcome is known leaves no mark behind; one whose outcome is open keeps it
// until it has been looked up.
TEST_P(BoekingsMerkTest, AMarkIsRemovedOnceTheOutcomeIsKnown)
{
    EXPECT_EQ(BoekMetMerk([] { return dmZelkDatabase->DoeDbQuery(QryKassa, kassaRij()) > 0; }),
              BoekUitkomst::Gemaakt);
    EXPECT_EQ(BoekMetMerk([] { return false; }), BoekUitkomst::NietGemaakt);
    EXPECT_EQ(merken(), 0);
    for (const bool vastleggen : {true, false}) {
        BoekingsMerk merk = boek(vastleggen);
        EXPECT_EQ(merken(), 1);
        EXPECT_EQ(ZoekUitkomstOp(merk),
                  vastleggen ? BoekUitkomst::Gemaakt : BoekUitkomst::NietGemaakt);
        EXPECT_EQ(merken(), 0);
        EXPECT_EQ(merk.naam(), QString());
    }
    EXPECT_EQ(aantal("KASSA"), 2);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(BoekingsMerkTest);
