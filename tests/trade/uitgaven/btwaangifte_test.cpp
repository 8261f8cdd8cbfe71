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
        voerUit(QStringLiteral("insert into FAKTUUR (FAKTNR, ARTNR, OMSCHR, AANTAL, STUKPR, "
                               "BTWPERC, TOTAAL, BTW) values (%1, '1', 'x', 1, %3, %2, %3, %4)")
                    .arg(faktNr)
                    .arg(perc)
                    .arg(totaal)
                    .arg(totaal * perc / 100));
    }
    void uitgave(int nr, const char *datum, double ex, double btw)
    {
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
    auto leeg = BerekenBtwAangifte(van, tot);
    ASSERT_TRUE(leeg);
    EXPECT_DOUBLE_EQ(leeg->TeBetalen(), 0);
    EXPECT_TRUE(BtwAangifteTekst(*leeg).contains("Winst =       0,00"));

    faktuur(1, "2026-02-01");
    regel(1, 21, 100);
    regel(1, 9, 50);
    regel(1, 0, 10);
    regel(1, 19.5, 200);
    faktuur(2, "2026-04-01"); // after the period
    regel(2, 21, 1000);
    faktuur(-1, "2026-02-01"); // temporary record
    regel(-1, 21, 1000);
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
    EXPECT_NEAR(a->TeBetalen(), 21 + 4.5 + 39 - 8.4, 1e-9);
    EXPECT_NEAR(a->Winst(), 100 + 50 + 10 + 200 - 40, 1e-9);

    const QString tekst = BtwAangifteTekst(*a);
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
    EXPECT_LT(BerekenBtwAangifte(van, tot)->TeBetalen(), 0);
}

ZELK_ON_BOTH_SERVERS(BtwAangifteTest);

} // namespace
