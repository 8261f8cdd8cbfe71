#include "support/bevrorenserver.h"
#include "support/eigenservers.h"
#include "support/geenafdrukken.h"
#include "support/verkoopdbtest.h"
#include "support/verkoopregel.h"
#include "trade/verkoop/openverkoop.h"
#include "trade/verkoop/verkoopverwerking.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <functional>
#include <memory>

namespace {

// A whole sale answers within half a minute however many steps it has, when the server freezes
// as its first commit goes out and stays frozen longer: once the server has been found silent,
// no later step waits for it all over again. The shop's own time-out, tries and pauses.
class VerkoopGrensBevrorenServerTest : public OpEigenServers<VerkoopDbTest>
{
protected:
    VerkoopGrensBevrorenServerTest() { serverTimeoutSeconden = zelkServerTimeoutSeconds; }
};

TEST_P(VerkoopGrensBevrorenServerTest, ASaleFrozenAtItsFirstCommitAnswersWithinHalfAMinute)
{
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values (1001, 'Boor', 10, 0)");
    db->PauzeTussenPogingenMs = 2000;
    GeenAfdrukken afdrukken;
    VerkoopVerwerking verwerking({Regel("1001", "Boor", 2, 100, 0, 21)}, afdrukken);
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::ContantFaktuur;
    invoer.naam = QStringLiteral("Contant");
    std::unique_ptr<Bevriezing> bevroren;
    Transaction::setCommitHooks(
        [&] {
            if (!bevroren)
                bevroren = std::make_unique<Bevriezing>(pid_t(TestServerPid(*scratch)), 30);
        },
        {});
    const int fouten = verwerking.Verwerk(invoer);
    Transaction::setCommitHooks({}, {});
    ASSERT_TRUE(bevroren) << "no commit was sent";
    const bool ontdooid = bevroren->ontdooid;
    bevroren.reset();
    EXPECT_FALSE(ontdooid) << "the sale answered only after the server answered again";
    EXPECT_NE(fouten, 0);
}

ZELK_ON_BOTH_SERVERS(VerkoopGrensBevrorenServerTest);

// A step of a sale whose commit got no answer (the server held still just before the commit
// went out, thawed once the guard had cut it) is looked up before it is reported: the step says
// what the server holds, and nothing is booked twice.
class VerkoopBevrorenServerTest : public OpEigenServers<VerkoopDbTest>
{
};

TEST_P(VerkoopBevrorenServerTest, AStepWhoseCommitGotNoAnswerSaysWhatTheServerHolds)
{
    struct Case
    {
        const char *naam;
        std::function<bool(VerkoopVerwerking &)> stap;
        const char *stand; // what the step writes, read back
        const char *gemaakt;
        const char *nietGemaakt;
    };
    const Case cases[] = {
        {"the sales rows",
         [](VerkoopVerwerking &v) { return v.WerkVerkoopBestandBij(false, false); },
         "select count(*) from VERKOOP2", "1", "0"},
        {"the stock", [](VerkoopVerwerking &v) { return v.WerkArtikelBestandBij(); },
         "select VOORRAAD from ARTIKEL2 where NR = 1001", "8.000", "10.000"},
        {"the invoice",
         [](VerkoopVerwerking &v) {
             int faktNr = 0;
             return v.WerkDebiteurenBestandBij(faktNr, 12, "", "Bakker", false) && faktNr == 1;
         },
         "select count(*) from DEBIT where FAKTNR = 1", "1", "0"},
        {"the cash register",
         [](VerkoopVerwerking &v) { return v.WerkKassabij(QStringLiteral("Contant")); },
         "select count(*) from KASSA", "1", "0"},
    };
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values (1001, 'Boor', 10, 0)");
    GeenAfdrukken afdrukken;
    VerkoopVerwerking verwerking({Regel("1001", "Boor", 2, 100, 0, 21)}, afdrukken);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        meldingen().getoond.clear();
        bool gemeld = false;
        {
            CommitTegenhouden tegen(TestServerPid(*scratch));
            gemeld = c.stap(verwerking);
            ASSERT_TRUE(tegen.gebeurd());
            EXPECT_FALSE(tegen.wachtteTotOntdooid());
        }
        const std::string stand = rijen(c.stand);
        EXPECT_TRUE(stand == c.gemaakt || stand == c.nietGemaakt) << stand;
        EXPECT_EQ(gemeld, stand == c.gemaakt) << "reported as what the server holds: " << stand;
        EXPECT_EQ(verwerking.Onbekend(), 0);
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
}

// While the server stays away the step can't be looked up: it is reported as not known, never
// as not booked.
TEST_P(VerkoopBevrorenServerTest, AStepThatCannotBeLookedUpIsReportedAsNotKnown)
{
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values (1001, 'Boor', 10, 0)");
    GeenAfdrukken afdrukken;
    VerkoopVerwerking verwerking({Regel("1001", "Boor", 2, 100, 0, 21)}, afdrukken);
    std::unique_ptr<Bevriezing> bevroren;
    Transaction::setCommitHooks(
        [&] {
            if (!bevroren)
                bevroren = std::make_unique<Bevriezing>(pid_t(TestServerPid(*scratch)));
        },
        {});
    const bool gemeld = verwerking.WerkVerkoopBestandBij(true, false);
    Transaction::setCommitHooks({}, {});
    ASSERT_TRUE(bevroren);
    EXPECT_FALSE(bevroren->ontdooid) << "the look-up waited until the server answered again";
    bevroren.reset();
    EXPECT_FALSE(gemeld);
    EXPECT_EQ(verwerking.Onbekend(), FoutVerkoop);
    EXPECT_EQ(VerwerkMelding(FoutVerkoop, verwerking.Onbekend()).split("\n\r").mid(2, 1),
              QStringList{"Verkoopbestand: onbekend of bijgewerkt"});
}

// A sale with a step not known is kept; once the server answers, that step is looked up again and
// the sale's outcome is what the server holds.
TEST_P(VerkoopBevrorenServerTest, AStepNotKnownIsLookedUpAgainOnceTheServerAnswers)
{
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values (1001, 'Boor', 10, 0)");
    GeenAfdrukken afdrukken;
    VerkoopVerwerking verwerking({Regel("1001", "Boor", 2, 100, 0, 21)}, afdrukken);
    ASSERT_TRUE(verwerking.WerkVerkoopBestandBij(true, false));
    std::unique_ptr<Bevriezing> bevroren;
    Transaction::setCommitHooks(
        [&] {
            if (!bevroren)
                bevroren = std::make_unique<Bevriezing>(pid_t(TestServerPid(*scratch)));
        },
        {});
    EXPECT_FALSE(verwerking.WerkArtikelBestandBij());
    Transaction::setCommitHooks({}, {});
    ASSERT_TRUE(bevroren);
    ASSERT_EQ(verwerking.OnbekendeStappen().size(), 1);
    HoudOpenVerkoop(FoutArtikel, FoutVerkoop | FoutArtikel, verwerking.OnbekendeStappen());
    EXPECT_EQ(KijkOpenVerkoopNa(), std::nullopt) << "the server still can't say";
    EXPECT_TRUE(VerkoopOpen());
    EXPECT_FALSE(bevroren->ontdooid) << "the look-up waited until the server answered again";
    bevroren.reset();

    const auto uitkomst = KijkOpenVerkoopNa();
    ASSERT_TRUE(uitkomst);
    EXPECT_FALSE(VerkoopOpen());
    const std::string voorraad = rijen("select VOORRAAD from ARTIKEL2 where NR = 1001");
    ASSERT_TRUE(voorraad == "8.000" || voorraad == "10.000") << voorraad;
    EXPECT_EQ(uitkomst->fouten, voorraad == "8.000" ? 0 : int(FoutArtikel));
    EXPECT_FALSE(uitkomst->nietsGeboekt) << "the sales rows were booked";
    EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(), 0);
}

// Switching a booked sale between PIN and cash is a booking too: when the answer to its commit is
// lost it says what the server holds, so the clerk never switches it back by repeating it.
TEST_P(VerkoopBevrorenServerTest, APinSwitchWhoseCommitGotNoAnswerSaysWhatTheServerHolds)
{
    voerUit("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, PIN, ARTNR, GROEP, AANTAL, "
            "INKOOP, VERKOOP, VERKOOPINC) values ('26-03-07', '10:10', 'Jan', 'T', 'F', 1, 1, 1, "
            "1, 2, 2.42)");
    bool gewisseld = false;
    bool onbekend = true;
    {
        CommitTegenhouden tegen(TestServerPid(*scratch));
        gewisseld = WisselPinContant("26-03-07", "10:10", "Jan", false, &onbekend);
        ASSERT_TRUE(tegen.gebeurd());
    }
    const std::string pin = rijen("select PIN from VERKOOP2");
    EXPECT_EQ(gewisseld, pin == "T") << pin;
    EXPECT_FALSE(onbekend);
}

ZELK_ON_BOTH_SERVERS(VerkoopBevrorenServerTest);

} // namespace
