#include "support/bevrorenserver.h"
#include "support/verkoopdbtest.h"
#include "support/verkoopregel.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <functional>

namespace {

// No documents are printed here.
class GeenAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

// A step of a sale whose commit got no answer (the server held still just before the commit
// went out, thawed once the guard had cut it) is looked up before it is reported: the step says
// what the server holds, and nothing is booked twice. Holding the server still would stall every
// other test: this runs only on the private servers of scripts/test-frozen-server.sh.
class VerkoopBevrorenServerTest : public VerkoopDbTest
{
protected:
    VerkoopBevrorenServerTest() { serverTimeoutSeconden = 2; }
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        VerkoopDbTest::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            VerkoopDbTest::TearDown();
    }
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
        {"the sales rows", [](VerkoopVerwerking &v) { return v.WerkVerkoopBestandBij(false, false); },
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

ZELK_ON_BOTH_SERVERS(VerkoopBevrorenServerTest);

} // namespace
