/*
 * Tests the cash functions without the page, under a fixed test clock. BoekKassaMutatie writes a
 * row with the amount as given. BoekKassaInvoer checks a typed amount, code and reason, then books
 * the signed amount. KassaTotaal sums the rows and MaakKassaLeeg empties the table. Further tests
 * cover what a failed insert reports, that a mutation cut at any statement leaves no booking mark
 * once it is settled, and the fixed-width text form of an amount.
 */
#include "core/algemeen/klok.h"
#include "support/onbekendecommit.h"
#include "support/snijpunt.h"
#include "support/verkoopdbtest.h"
#include "trade/kassa/kassa.h"

class KassaTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // A fixed moment with seconds and milliseconds, which lets the stored DATUMTIJD show that
        // only minutes are kept.
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 30, 987)));
    }
    void TearDown() override
    {
        // An empty value clears the test clock, so later tests run on real time.
        ZetTestTijd({});
        VerkoopDbTest::TearDown();
    }
};

TEST_P(KassaTest, MutationRowTotalAndReset)
{
    EXPECT_DOUBLE_EQ(KassaTotaal(), 0.0) << "empty register";
    ASSERT_TRUE(BoekKassaMutatie("Jan", "Contant", "Faktuur 12", 12.5));
    // The sign is taken as given here: 12.5 + (-3.25) = 9.25, the total checked below.
    ASSERT_TRUE(BoekKassaMutatie("Piet", "- Uitgaven", "Koffie", -3.25));

    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec("select DATUMTIJD, KASSANR, DOOR, CODE, WEGENS, BEDRAG from KASSA "
                       "where DOOR = 'Jan'") &&
                q.next());
    // The stored text holds day-month-year and hours:minutes; the clock's seconds and milliseconds
    // are dropped.
    EXPECT_EQ(q.value(0).toString().trimmed(), "07-03-2026 09:05");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(3).toString().trimmed(), "Contant");
    EXPECT_EQ(q.value(4).toString().trimmed(), "Faktuur 12");
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 12.5);

    EXPECT_NEAR(KassaTotaal(), 9.25, 1e-6);
    ASSERT_TRUE(MaakKassaLeeg());
    EXPECT_EQ(aantal("KASSA"), 0);
    EXPECT_DOUBLE_EQ(KassaTotaal(), 0.0);
    // Every database slot is back once booking, summing and emptying are done.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(KassaTest, ManualEntryChecksAndSignRule)
{
    struct Case
    {
        const char *naam;
        KassaInvoer invoer;
        KassaInvoerFout fout;
        double geboekt;
    };
    // Out codes negate a positive amount and plus codes keep the typed sign ("-3" under "+
    // Inkomsten" books -3). Refused cases add no row, so the row count grows only with the
    // accepted cases.
    const Case cases[] = {
        {"thousands point dropped, minus code books out",
         {"1.250,00", "- Uitgaven", "Huur"},
         KassaInvoerFout::Geen,
         -1250.0},
        {"a typed minus under a minus code is refused, not flipped",
         {"-20", "- Uitgaven", "Retour"},
         KassaInvoerFout::MinBijUitCode,
         0},
        {"a typed minus under a minus code, spaced",
         {" -3,00 ", "- Uitgaven", "Koffie"},
         KassaInvoerFout::MinBijUitCode,
         0},
        {"a typed minus under a plus code books out",
         {"-3", "+ Inkomsten", "Correctie"},
         KassaInvoerFout::Geen,
         -3.0},
        {"plus code keeps the amount",
         {"7,5", "+ Inkomsten", "Wisselgeld"},
         KassaInvoerFout::Geen,
         7.5},
        {"text that is no number counts as zero",
         {"tien", "+ Inkomsten", "x"},
         KassaInvoerFout::Bedrag,
         0},
        {"zero is refused", {"0,00", "+ Inkomsten", "x"}, KassaInvoerFout::Bedrag, 0},
        {"a point between groups of three is a thousands point",
         {"12.500", "+ Inkomsten", "Groot"},
         KassaInvoerFout::Geen,
         12500.0},
        {"a point before two digits is the decimal point",
         {"12.50", "+ Inkomsten", "Fooi"},
         KassaInvoerFout::Geen,
         12.5},
        {"a point out of place", {"1.23,50", "+ Inkomsten", "x"}, KassaInvoerFout::Bedrag, 0},
        {"an amount that can't keep its cents",
         {"123456789012345", "+ Inkomsten", "x"},
         KassaInvoerFout::Bedrag,
         0},
        {"the largest amount",
         {"999.999.999,99", "+ Inkomsten", "Maximum"},
         KassaInvoerFout::Geen,
         999999999.99},
        {"no code chosen", {"5", "", "x"}, KassaInvoerFout::Code, 0},
        {"no reason typed", {"5", "+ Inkomsten", ""}, KassaInvoerFout::Wegens, 0},
    };
    int geboekteRijen = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        double geboekt = 0;
        EXPECT_EQ(BoekKassaInvoer(c.invoer, &geboekt), c.fout);
        if (c.fout == KassaInvoerFout::Geen) {
            ++geboekteRijen;
            EXPECT_DOUBLE_EQ(geboekt, c.geboekt);
            // Each accepted case has its own reason, so the lookup by WEGENS finds exactly its
            // row.
            EXPECT_NEAR(waarde("select BEDRAG from KASSA where WEGENS = '" + c.invoer.wegens + "'")
                            .toDouble(),
                        c.geboekt, 1e-6);
        }
        EXPECT_EQ(aantal("KASSA"), geboekteRijen);
    }
    EXPECT_EQ(KassaInvoerMelding(KassaInvoerFout::Code), "Geen code ingevuld?");
    EXPECT_TRUE(KassaInvoerMelding(KassaInvoerFout::MinBijUitCode).startsWith("Bedrag: "));
}

TEST_P(KassaTest, FailedInsertReportsFailure)
{
    // With the table dropped both inserts fail, and each shows the same server error once.
    voerUit("drop table KASSA");
    EXPECT_FALSE(BoekKassaMutatie("Jan", "Contant", "Contant", 1));
    EXPECT_EQ(BoekKassaInvoer({"5", "+ Inkomsten", "x"}), KassaInvoerFout::Boeking);
    EXPECT_EQ(meldingen().getoond, QStringList(2, "Fout in verbinding met server bij query 111"));
    EXPECT_EQ(KassaInvoerMelding(KassaInvoerFout::Boeking), "Kon kassabestand niet bijwerken");
}

// A mutation cut off at any of its statements leaves no booking mark behind once what became of
// it is known and the clerk books again.
TEST_P(KassaTest, AMutationCutAnywhereLeavesNoMark)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    // The helper is given how to run one booking, how to tell whether a mutation is still open,
    // and how to look it up again.
    ElkSnijpuntLaatGeenMerken(netwerk, *module, scratch->db(),
                              {.voorbereiden = [] {},
                               .actie =
                                   [] {
                                       BoekKassaInvoer({"12,50", "+ Inkomsten", "Fooi"});
                                   },
                               .open = [] { return KassaMutatieOpen(); },
                               .kijkNa = [] { KijkOpenKassaMutatieNa(); }});
}

ZELK_ON_BOTH_SERVERS(KassaTest);

TEST(KassaBedrag, TravelsFixedWidthWithPoint)
{
    // The width is always twelve, with two decimals, a decimal point and no grouping; 1234567.891
    // rounds to 1234567.89.
    EXPECT_EQ(KassaBedragTekst(12.5), "       12.50");
    EXPECT_EQ(KassaBedragTekst(-1250), "    -1250.00");
    EXPECT_EQ(KassaBedragTekst(1234567.891), "  1234567.89");
}
