#include "core/database/boekingsmerk.h"

#include "support/onbekendecommit.h"
#include "support/snijpunt.h"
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
    static bool boekKassa() { return dmZelkDatabase->DoeDbQuery(QryKassa, kassaRij()) > 0; }
    // A mark written some minutes ago by the server's clock, or (negative) without a time, as an
    // older version wrote it.
    void oudMerk(const QString &naam, int minuten)
    {
        const QString datum =
            minuten < 0 ? QStringLiteral("null")
            : IsMySQL   ? QStringLiteral("current_timestamp - interval %1 minute").arg(minuten)
                        : QStringLiteral("dateadd(-%1 minute to current_timestamp)").arg(minuten);
        voerUit(QStringLiteral("insert into NUMMERS (naam, waarde, datum, door, pc) values "
                               "('%1', 0, %2, 'Jan', 'KASSA1')")
                    .arg(naam, datum));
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

// A server that crashed loses its last commits, the mark's with the booking's that came after it:
// once it answers again, a mark that is gone means the booking was not made, never that it is not
// known for good. And a booking is never made without its mark.
TEST_P(BoekingsMerkTest, AMarkLostInACrashMeansTheBookingWasNotMade)
{
    for (const bool vastleggen : {true, false}) {
        SCOPED_TRACE(vastleggen ? "committed before the crash" : "rolled back before the crash");
        BoekingsMerk merk = boek(vastleggen);
        // What the server holds after the crash: neither the mark nor the booking.
        voerUit(QStringLiteral("delete from NUMMERS where naam = '%1'").arg(merk.naam()));
        voerUit("delete from KASSA");
        EXPECT_EQ(merk.gemaakt(), false);
        EXPECT_EQ(ZoekUitkomstOp(merk), BoekUitkomst::NietGemaakt);
        EXPECT_EQ(merk.naam(), QString());
    }

    BoekingsMerk merk;
    ASSERT_TRUE(merk.maak());
    voerUit(QStringLiteral("delete from NUMMERS where naam = '%1'").arg(merk.naam()));
    EXPECT_FALSE(module->VoerUitInTransactie([&] { return merk.zet() && boekKassa(); }));
    EXPECT_EQ(aantal("KASSA"), 0) << "a booking was made without its mark";
    EXPECT_EQ(merken(), 0);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// The network cut inside a booking after its mark was written: the booking is not made, and its
// mark, which the server can't take now, is kept until it can: at the next booking, at a look-up
// that finds an outcome, or when the database module closes. Nothing of it is said to the clerk.
TEST_P(BoekingsMerkTest, AMarkThatCouldNotBeRemovedIsKeptAndRemovedLater)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    RuimMerkenOp(); // what an earlier test left queued
    enum Later { VolgendeBoeking, Nakijken, Sluiten };
    const std::pair<const char *, Later> gevallen[] = {
        {"at the next booking", VolgendeBoeking},
        {"at a look-up that finds an outcome", Nakijken},
        {"when the module closes", Sluiten}, // last: the module goes
    };
    for (const auto &[naam, later] : gevallen) {
        SCOPED_TRACE(naam);
        // A booking made before, whose outcome is looked up only afterwards.
        std::optional<BoekingsMerk> eerder;
        if (later == Nakijken)
            eerder = boek(true);
        const BoekUitkomst uitkomst = BoekMetMerk([&] {
            netwerk.verbreek();
            return boekKassa();
        });
        EXPECT_EQ(uitkomst, BoekUitkomst::NietGemaakt);
        ASSERT_EQ(MerkenTeWissen().size(), 1) << "kept for later, not forgotten";
        ASSERT_TRUE(NaSnedeWeerVerbonden(netwerk, *module));
        QStringList opServer = MerkenOpServer(scratch->db());
        if (eerder)
            EXPECT_TRUE(opServer.removeOne(eerder->naam()));
        EXPECT_EQ(opServer, MerkenTeWissen());
        m->getoond.clear();
        switch (later) {
        case VolgendeBoeking:
            EXPECT_EQ(BoekMetMerk(boekKassa), BoekUitkomst::Gemaakt);
            break;
        case Nakijken:
            EXPECT_EQ(ZoekUitkomstOp(*eerder), BoekUitkomst::Gemaakt);
            break;
        case Sluiten:
            db.reset();
            break;
        }
        EXPECT_EQ(merken(), 0);
        EXPECT_EQ(MerkenTeWissen(), QStringList());
        EXPECT_EQ(m->getoond, QStringList());
    }
    EXPECT_EQ(aantal("KASSA"), 2);
}

// Writing the mark failed: the booking is not made, and the mark is queued for removal all the
// same, as its insert may have been made although no answer came.
TEST_P(BoekingsMerkTest, AMarkWhoseWritingFailedIsQueuedForRemoval)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    RuimMerkenOp(); // what an earlier test left queued
    netwerk.weiger(true);
    EXPECT_EQ(BoekMetMerk(boekKassa), BoekUitkomst::NietGemaakt);
    EXPECT_EQ(MerkenTeWissen().size(), 1);
    netwerk.weiger(false);
    EXPECT_EQ(BoekMetMerk(boekKassa), BoekUitkomst::Gemaakt);
    EXPECT_EQ(MerkenTeWissen(), QStringList());
    EXPECT_EQ(merken(), 0);
}

// A booking whose outcome could not be found out and that no one will look up (its caller took no
// mark to look it up with) leaves no mark once its old session is gone.
TEST_P(BoekingsMerkTest, AMarkNoOneWillLookUpIsRemoved)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    RuimMerkenOp(); // what an earlier test left queued
    for (const auto afloop : {OnbekendeCommit::Gemaakt, OnbekendeCommit::NietGemaakt}) {
        SCOPED_TRACE(afloop == OnbekendeCommit::Gemaakt ? "made" : "not made");
        {
            OnbekendeCommit onbekend(netwerk, afloop);
            EXPECT_EQ(BoekMetMerk(boekKassa), BoekUitkomst::Onbekend);
            ASSERT_TRUE(onbekend.gebeurd());
        }
        ASSERT_TRUE(NaSnedeWeerVerbonden(netwerk, *module));
        EXPECT_EQ(MerkenOpServer(scratch->db()), MerkenTeWissen());
        EXPECT_EQ(BoekMetMerk(boekKassa), BoekUitkomst::Gemaakt);
        EXPECT_EQ(merken(), 0);
    }
}

// At start-up the marks of bookings whose owner has ended go: those written more than a week ago.
// A recent mark, the mark of another window's booking running meanwhile, and a mark an older
// version wrote without a time (it is timed now, and goes a week later) stay, as does every other
// row of NUMMERS.
TEST_P(BoekingsMerkTest, MarksOfEndedOwnersAreSweptAtStartUp)
{
    constexpr int week = MerkBewaarDagen * 24 * 60;
    oudMerk("Boeking 00000000000A", week + 1);
    oudMerk("Boeking 0000000000B ", 30 * 24 * 60);
    oudMerk("Boeking 00000000000C", week - 1);
    oudMerk("Boeking 00000000000D", 0);
    oudMerk("Boeking 00000000000E", -1);
    voerUit("insert into NUMMERS (naam, waarde, datum) values ('Boekingen', 3, '2020-01-01')");
    const QStringList blijven{"Boeking 00000000000C", "Boeking 00000000000D",
                              "Boeking 00000000000E"};
    // Another window of the same login starts while this window's booking runs, its mark set
    // inside the transaction still open.
    TdmZelkDatabase venster2;
    venster2.PauzeTussenPogingenMs = 1;
    ASSERT_EQ(venster2.Verbind(), 0);
    int gewist = -1;
    QStringList tijdensBoeking;
    EXPECT_EQ(BoekMetMerk([&] {
                  {
                      const QScopedValueRollback ander(dmZelkDatabase, &venster2);
                      gewist = RuimVerlatenMerkenOp();
                  }
                  tijdensBoeking = MerkenOpServer(scratch->db());
                  return boekKassa();
              }),
              BoekUitkomst::Gemaakt);
    EXPECT_EQ(gewist, 2);
    for (const QString &naam : blijven)
        EXPECT_TRUE(tijdensBoeking.removeOne(naam)) << naam.toStdString();
    EXPECT_EQ(tijdensBoeking.size(), 1) << "the running booking's own mark";
    EXPECT_EQ(aantal("KASSA"), 1);

    EXPECT_EQ(RuimVerlatenMerkenOp(), 0);
    QStringList over = MerkenOpServer(scratch->db());
    over.sort();
    EXPECT_EQ(over, blijven);
    EXPECT_EQ(aantal("NUMMERS where naam like 'Boeking %' and datum is null"), 0);
    EXPECT_EQ(aantal("NUMMERS where naam = 'Boekingen'"), 1);
    EXPECT_EQ(m->getoond, QStringList());
}

// Housekeeping: a sweep that fails (the server out of reach) puts nothing in front of the clerk.
TEST_P(BoekingsMerkTest, ASweepThatFailsSaysNothing)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    oudMerk("Boeking 00000000000A", MerkBewaarDagen * 24 * 60 + 1);
    netwerk.weiger(true);
    EXPECT_EQ(RuimVerlatenMerkenOp(), 0);
    EXPECT_EQ(m->getoond, QStringList());
    netwerk.weiger(false);
    EXPECT_EQ(RuimVerlatenMerkenOp(), 1);
}

ZELK_ON_BOTH_SERVERS(BoekingsMerkTest);
