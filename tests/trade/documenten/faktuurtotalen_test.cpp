/*
 * Tests the totals functions without a report. BerekenFaktuurTotalen runs over a table of cases as
 * a parameterised suite. BerekenVerzamelTotalen sums collective projects, StemAfOpGeboekteTotalen
 * brings cent-rounded lines back to booked totals, and FaktuurTariefIndex picks the rate a
 * percentage belongs to. A line gives its VAT percentage and amount ex VAT, and the rates are
 * fractions at indexes 0 to 3, with 1 read as low and 2 as high.
 */
#include "trade/documenten/faktuurtotalen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Shared rates: 6 % at index 1, 19 % at index 2, and zero at indexes 0 and 3.
const FaktuurTarieven tarieven{0, 0.06, 0.19, 0};

// Holds one expected outcome: the totals ex and incl VAT, the VAT at the low and high rate, and
// the percentage each of those two captions prints.
struct Case
{
    const char *naam;
    FaktuurTarieven tarieven;
    QList<FaktuurRegelBedragen> regels;
    double ex, laag, hoog, inc;
    double percentageLaag, percentageHoog;
};

// The first case worked through: 10,03 × 1,19 = 11,9357 rounds to 11,94, so each line has 1,91 VAT
// and the two give 3,82. 5,00 at 6 % gives 0,30. The incl total is 25,06 + 0,30 + 3,82 = 29,18.
const Case cases[] = {
    {"every line in whole cents: 10,03 at 19 % is 11,94 incl, 1,91 VAT twice, not 3,81 on the sum",
     tarieven,
     {{19, 10.03}, {19, 10.03}, {6, 5.00}},
     25.06,
     0.30,
     3.82,
     29.18,
     6,
     19},
    {"a line's half cent incl VAT goes to the even cent: 0,265 is 0,26",
     tarieven,
     {{6, 0.25}},
     0.25,
     0.01,
     0,
     0.26,
     6,
     19},
    {"a line's half cent incl VAT above an odd cent goes up: 0,795 is 0,80",
     tarieven,
     {{6, 0.75}},
     0.75,
     0.05,
     0,
     0.80,
     6,
     19},
    {"the lines add up as printed: 3,333 twice is 3,33 + 3,33",
     tarieven,
     {{0, 3.333}, {0, 3.333}},
     6.66,
     0,
     0,
     6.66,
     6,
     19},
    {"19.0004 still counts as 19 %", tarieven, {{19.0004, 100}}, 100, 0, 19, 119, 6, 19},
    {"an old line at 19 % keeps its VAT after the high rate became 21 %",
     {0, 0.09, 0.21, 0},
     {{19, 100}},
     100,
     0,
     19,
     119,
     9,
     19},
    {"old and new percentages under one rate: the caption names the rate",
     {0, 0.09, 0.21, 0},
     {{19, 100}, {21, 100}},
     200,
     0,
     40,
     240,
     9,
     21},
    {"a fourth rate equal to the high rate does not double its VAT",
     {0, 0.06, 0.19, 0.19},
     {{19, 100}},
     100,
     0,
     19,
     119,
     6,
     19},
    {"a credit line lowers the totals",
     tarieven,
     {{19, 100}, {19, -40}},
     60,
     0,
     11.40,
     71.40,
     6,
     19},
    {"VAT at the zeroth and the fourth rate counts in the total incl VAT",
     {0.02, 0.06, 0.19, 0.09},
     {{2, 100}, {6, 100}, {19, 100}, {9, 100}},
     400,
     6,
     19,
     436,
     6,
     19},
    {"no lines give totals of 0", tarieven, {}, 0, 0, 0, 0, 6, 19},
};

// gtest calls PrintTo to show a failing case by its description rather than its raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.naam;
}

class FaktuurTotalenTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(FaktuurTotalenTest, TotalsPerRate)
{
    const Case &c = GetParam();
    const FaktuurTotalen t = BerekenFaktuurTotalen(c.regels, c.tarieven);
    EXPECT_DOUBLE_EQ(t.totaalEx, c.ex);
    EXPECT_DOUBLE_EQ(t.btwLaag(), c.laag);
    EXPECT_DOUBLE_EQ(t.btwHoog(), c.hoog);
    EXPECT_DOUBLE_EQ(t.totaalInc, c.inc);
    EXPECT_DOUBLE_EQ(t.percentage[1], c.percentageLaag);
    EXPECT_DOUBLE_EQ(t.percentage[2], c.percentageHoog);
}

// Each test is named after its case description, with every character that is not a letter or
// digit turned into an underscore, since gtest accepts only those in test names.
INSTANTIATE_TEST_SUITE_P(Faktuur, FaktuurTotalenTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string s = info.param.naam;
                             for (char &ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

TEST(FaktuurTotalen, CollectiveLayoutSumsTheProjectsUnrounded)
{
    // Per project: VAT high in STUKPR, VAT low in TOTAAL, the amount including VAT in TOTAALINC.
    const FaktuurTotalen t =
        BerekenVerzamelTotalen({{0, 0.3, 3.8, 29.1}, {0, 0.0015, 0.19, 1.1915}}, tarieven);
    // The sums are not rounded: 0,3 + 0,0015 = 0,3015 low VAT and 3,8 + 0,19 = 3,99 high VAT. The
    // incl total is 29,1 + 1,1915 = 30,2915. The expected ex total of 26,0 equals incl minus both
    // VAT sums.
    EXPECT_NEAR(t.btwLaag(), 0.3015, 1e-9);
    EXPECT_NEAR(t.btwHoog(), 3.99, 1e-9);
    EXPECT_NEAR(t.totaalEx, 26.0, 1e-9);
    EXPECT_NEAR(t.totaalInc, 30.2915, 1e-9);
}

// Invoices of shelf prices incl VAT at two and three rates: booked from the exact line amounts,
// their lines then known only in whole cents, as the text image shows them. Within that cent
// the lines are brought back to the booked totals.
TEST(FaktuurTotalen, LinesShownInCentsAddUpToTheBookedTotalsAgain)
{
    const FaktuurTarieven tarieven{0, 0.09, 0.21, 0.055};
    int bijgesteld = 0;
    // Prices step by 37 so that many cent fractions occur. Each price gives four lines at 21, 21,
    // 9 and 5,5 %, and their ex amounts come from dividing the incl amount back, so they seldom
    // fall on whole cents.
    for (int prijs = 1; prijs < 3000; prijs += 37) {
        const double incl = prijs * 0.17;
        QList<FaktuurRegelBedragen> exact;
        for (const auto &[aantal, perc] :
             {std::pair{1.0, 21.0}, std::pair{3.0, 21.0}, std::pair{2.0, 9.0}, std::pair{1.0, 5.5}})
            exact.append({perc, aantal * incl / (1 + perc / 100), 0, aantal * incl});
        const FaktuurTotalen geboekt = BerekenFaktuurTotalen(exact, tarieven);
        QList<FaktuurRegelBedragen> gelezen = exact;
        QList<double> getoond;
        for (FaktuurRegelBedragen &r : gelezen) {
            // Rounding the ex amounts to whole cents is what can put the totals off. getoond keeps
            // those cent values, so the check below can require each adjusted line to stay within
            // half a cent of them.
            r.totaal = std::round(r.totaal * 100) / 100;
            getoond.append(r.totaal);
        }
        const FaktuurTotalen voor = BerekenFaktuurTotalen(gelezen, tarieven);
        // This counts the prices whose rounded lines no longer gave the booked incl total, so the
        // adjustment is known to have been needed.
        bijgesteld += voor.totaalInc != geboekt.totaalInc;
        ASSERT_TRUE(StemAfOpGeboekteTotalen(gelezen, getoond, geboekt.totaalEx, geboekt.totaalInc,
                                            tarieven))
            << incl;
        const FaktuurTotalen na = BerekenFaktuurTotalen(gelezen, tarieven);
        EXPECT_DOUBLE_EQ(na.totaalEx, geboekt.totaalEx) << incl;
        EXPECT_DOUBLE_EQ(na.totaalInc, geboekt.totaalInc) << incl;
        for (qsizetype i = 0; i < gelezen.size(); ++i)
            EXPECT_LT(std::abs(gelezen[i].totaal - getoond[i]), 0.005) << incl;
    }
    EXPECT_GT(bijgesteld, 0); // some of them did not add up as read
    // Amounts that no lines within their cents can give are left alone.
    QList<FaktuurRegelBedragen> regels{{21, 10, 10, 12.1}};
    EXPECT_FALSE(StemAfOpGeboekteTotalen(regels, {10}, 10, 12.5, tarieven));
    EXPECT_DOUBLE_EQ(regels[0].totaal, 10);
}

TEST(FaktuurTotalen, RateIndexPrefersTheFirstMatchAndOtherwiseTheNearest)
{
    // Two rates equal 19 %, and the first, index 2, wins. 0 matches index 0 before index 3. 19,5
    // matches nothing and goes to the nearest rate, 19 %. 5 is 4 away from 9 % and 5 away from 0
    // %, so index 1.
    EXPECT_EQ(FaktuurTariefIndex(19, {0, 0.06, 0.19, 0.19}), 2);
    EXPECT_EQ(FaktuurTariefIndex(0, {0, 0.06, 0.19, 0}), 0);
    EXPECT_EQ(FaktuurTariefIndex(19.5, {0, 0.06, 0.19, 0}), 2);
    EXPECT_EQ(FaktuurTariefIndex(5, {0, 0.09, 0.21, 0}), 1);
}

} // namespace
