/*
 * Tests the VAT return: BtwPercentageNaam's rate labels, and BerekenBtwAangifte with
 * BtwAangifteTekst over invoices and expenses written straight into the database. The fixture
 * saves BTWTarieven in SetUp and swaps in a known table, then restores the saved one in TearDown,
 * so each test sees 9 % and 21 % as the configured rates whatever the settings held. The helpers
 * faktuur, regel and uitgave each insert one invoice head, invoice line or expense. A test adds
 * heads before their lines and calls BerekenBtwAangifte again after each change, and the later
 * call sees the new rows.
 */
#include "core/instellingen/bedrijfsinstellingen.h"
#include "support/verkoopdbtest.h"
#include "trade/uitgaven/btwaangifte.h"

#include <gtest/gtest.h>

namespace {

TEST(BtwAangifte, NamesTheRateWithoutTrailingZeros)
{
    EXPECT_EQ(BtwPercentageNaam(21), "21%");
    EXPECT_EQ(BtwPercentageNaam(9), "9%");
    EXPECT_EQ(BtwPercentageNaam(5.5), "5,5%");
    EXPECT_EQ(BtwPercentageNaam(19.5), "19,5%");
}

class BtwAangifteTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // Kept so TearDown can put the table back; the rates are fractions here, 0.21 for what the
        // return reports as 21 %.
        bewaard = BTWTarieven;
        BTWTarieven = {0, 0.09, 0.21, 0};
    }
    void TearDown() override
    {
        BTWTarieven = bewaard;
        VerkoopDbTest::TearDown();
    }
    void faktuur(int faktNr, const char *datum)
    {
        voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                               "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) values "
                               "(%1, '%2', 1, 'Klant', 0, 0, 'F', 'F', 'F', '', 0)")
                    .arg(faktNr)
                    .arg(QLatin1String(datum)));
    }
    void regel(int faktNr, double perc, double totaal)
    {
        // QString::arg fills the lowest-numbered marker left each time, so the four calls go to %1
        // to %4 whatever their place in the text, and both %3 take totaal: STUKPR equals TOTAAL,
        // and BTW is totaal times the rate over 100, e.g. 100 at 21 gives 21.
        voerUit(QStringLiteral("insert into FAKTUUR (FAKTNR, ARTNR, OMSCHR, AANTAL, STUKPR, "
                               "BTWPERC, TOTAAL, BTW) values (%1, '1', 'x', 1, %3, %2, %3, %4)")
                    .arg(faktNr)
                    .arg(perc)
                    .arg(totaal)
                    .arg(totaal * perc / 100));
    }
    void uitgave(int nr, const char *datum, double ex, double btw)
    {
        // INCLBTW is written as the sum, e.g. 40 ex and 8.4 VAT stored as 48.4.
        voerUit(QStringLiteral("insert into UITGAVEN (NR, DATUM, OMSCHR, EXBTW, BTW, INCLBTW) "
                               "values (%1, '%2', 'x', %3, %4, %5)")
                    .arg(nr)
                    .arg(QLatin1String(datum))
                    .arg(ex)
                    .arg(btw)
                    .arg(ex + btw));
    }
    std::array<double, AantalBTWTarieven> bewaard{};
};

TEST_P(BtwAangifteTest, SumsPerConfiguredRateAndListsOtherRatesOnTheirOwnLines)
{
    const QDate van(2026, 1, 1);
    const QDate tot(2026, 3, 31);
    // An empty period still yields a return, with nothing to pay and a profit of zero.
    auto leeg = BerekenBtwAangifte(van, tot);
    ASSERT_TRUE(leeg);
    EXPECT_DOUBLE_EQ(leeg->TeBetalen(), 0);
    EXPECT_TRUE(BtwAangifteTekst(*leeg).contains("Winst =       0,00"));

    faktuur(1, "2026-02-01");
    regel(1, 21, 100);
    regel(1, 9, 50);
    regel(1, 0, 10);
    // 19,5 % is not in BTWTarieven, so it must land in overige and not in hoog or laag.
    regel(1, 19.5, 200);
    faktuur(2, "2026-04-01"); // after the period
    regel(2, 21, 1000);
    faktuur(-1, "2026-02-01"); // temporary record
    // Its 1000 at 21 % must stay out of hoog.omzet, which remains 100.
    regel(-1, 21, 1000);
    // The end date is inclusive: these 8,40 count as input VAT, while the expense of the next day
    // does not.
    uitgave(1, "2026-03-31", 40, 8.4); // on the end date
    uitgave(2, "2026-04-01", 500, 105);

    const auto a = BerekenBtwAangifte(van, tot);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->hoog.omzet, 100);
    EXPECT_DOUBLE_EQ(a->hoog.btw, 21);
    EXPECT_DOUBLE_EQ(a->laag.omzet, 50);
    EXPECT_DOUBLE_EQ(a->laag.btw, 4.5);
    EXPECT_DOUBLE_EQ(a->omzetNul, 10);
    ASSERT_EQ(a->overige.size(), 1);
    EXPECT_DOUBLE_EQ(a->overige[0].percentage, 19.5);
    EXPECT_DOUBLE_EQ(a->overige[0].omzet, 200);
    EXPECT_DOUBLE_EQ(a->uitgavenEx, 40);
    EXPECT_DOUBLE_EQ(a->voorbelasting, 8.4);
    // VAT on turnover 21 + 4,50 + 39 (19,5 % of 200) less 8,40 input VAT gives 56,10; Winst is all
    // turnover, 360, less the 40 of expenses.
    EXPECT_NEAR(a->TeBetalen(), 21 + 4.5 + 39 - 8.4, 1e-9);
    EXPECT_NEAR(a->Winst(), 100 + 50 + 10 + 200 - 40, 1e-9);

    const QString tekst = BtwAangifteTekst(*a);
    // Lines end in \n\r in that order, amounts are right-aligned with a decimal comma, and the 0 %
    // rate gets no VAT line.
    EXPECT_EQ(tekst, QStringLiteral("Leveringen / diensten belast met 21%:     100,00\n\r"
                                    "BTW 21%:      21,00\n\r"
                                    "Leveringen / diensten belast met 9%:      50,00\n\r"
                                    "BTW 9%:       4,50\n\r"
                                    "Leveringen / diensten belast met 0%:      10,00\n\r"
                                    "Leveringen / diensten belast met 19,5%:     200,00\n\r"
                                    "BTW 19,5%:      39,00\n\r"
                                    "Voorbelasting:       8,40\n\r\n\r"
                                    "Te betalen / ontvangen:      56,10\n\r\n\r"
                                    "Totaal Uitgaven =      40,00\n\r"
                                    "Winst =     320,00"));

    // Input VAT above the VAT on turnover: to receive.
    uitgave(3, "2026-01-15", 1000, 210);
    // 210 + 8,40 of input VAT against 64,50 on turnover gives −153,90.
    EXPECT_LT(BerekenBtwAangifte(van, tot)->TeBetalen(), 0);
}

// A day with a counter invoice at 21 % and a collective invoice of one moved project: 206,85 at
// 21 % (VAT 43,44), 3,32 at 9 % (VAT 0,30) and 10,00 exempt, together 220,17 ex VAT.
TEST_P(BtwAangifteTest, CountsACollectiveInvoiceAtItsRealRatesAndEachInvoiceAsPrinted)
{
    const QDate dag(2026, 2, 16);
    faktuur(1, "2026-02-16");
    regel(1, 21, 245.6625); // together 491,325: the invoice prints 491,32 and VAT 103,18
    regel(1, 21, 245.6625);
    faktuur(2, "2026-02-16");
    // The head carries project number 2026021502, the number the PROJART rows below hold in EXTRA
    // with a trailing '!'.
    voerUit("update DEBIT set PROJECTNUMMER = 2026021502, FAKTUUR = 'Verzamel\r\nORD-1' "
            "where FAKTNR = 2");
    // The single line holds 43.44 and 0.30, the VAT per rate from the comment above, 43.74 their
    // sum and 263.91 = 220.17 + 43.74; its BTWPERC is 0.
    voerUit("insert into FAKTUUR (FAKTNR, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, KORTING, "
            "TOTAAL, BTWPERC, BTW, TOTAALINC) values (2, '0', 'ORD-1', '2026021501', 0, 43.44, 0, "
            "0.30, 0, 43.74, 263.91)");
    const auto bron = [this](const char *code, double ex) {
        voerUit(QStringLiteral("insert into PROJART (DATUM, NUMMER, ARTNR, OMSCHR, AANTAL, "
                               "VERKPREX, BTWCODE, FAKTUURNR, EXTRA) values ('2026-02-10 09:00:00', "
                               "2026021501, 0, 'werk', 1, %1, '%2', -1, '2026021502!')")
                    .arg(ex)
                    .arg(QLatin1String(code)));
    };
    // Codes 2, 1 and 0 come out under 21 %, 9 % and 0 %, the order of the table set in SetUp;
    // NUMMER 2026021501 matches the line's OMSCHR2.
    bron("2", 206.85);
    bron("1", 3.32);
    bron("0", 10.00);
    uitgave(1, "2026-02-16", 112.14, 23.55);

    const auto a = BerekenBtwAangifte(dag, dag);
    ASSERT_TRUE(a);
    // 698,17 is invoice 1's printed 491,32 plus 206,85, and 146,62 is its 103,18 plus 43,44.
    EXPECT_NEAR(a->hoog.omzet, 698.17, 1e-9);
    EXPECT_NEAR(a->hoog.btw, 146.62, 1e-9);
    EXPECT_NEAR(a->laag.omzet, 3.32, 1e-9);
    EXPECT_NEAR(a->laag.btw, 0.30, 1e-9);
    EXPECT_NEAR(a->omzetNul, 10.00, 1e-9);
    // 146,62 + 0,30 less 23,55 of input VAT gives 123,37.
    EXPECT_NEAR(a->TeBetalen(), 123.37, 1e-9);
    EXPECT_TRUE(BtwAangifteTekst(*a).contains("Te betalen / ontvangen:     123,37"));

    // Without the project lines the VAT still counts in full, and the turnover as what that
    // VAT stands for at its rate.
    voerUit("delete from PROJART");
    const auto zonder = BerekenBtwAangifte(dag, dag);
    ASSERT_TRUE(zonder);
    EXPECT_NEAR(zonder->hoog.btw, 146.62, 1e-9);
    EXPECT_NEAR(zonder->laag.btw, 0.30, 1e-9);
    EXPECT_NEAR(zonder->TeBetalen(), 123.37, 1e-9);
    // 711,49 in all: invoice 1's 491,32 and the collective's 220,17, which is 263,91 less its
    // 43,74 of VAT.
    EXPECT_NEAR(zonder->hoog.omzet + zonder->laag.omzet + zonder->omzetNul, 491.32 + 220.17, 1e-9);
}

ZELK_ON_BOTH_SERVERS(BtwAangifteTest);

} // namespace
