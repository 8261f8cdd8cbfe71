/*
 * Tests showing an invoice with the totals it was booked with. AfrondingVan finds which rounding,
 * per line or per VAT percentage, reproduces a booked ex and incl total. BerekenGeboekteFaktuur
 * returns that rounding together with the totals and each line's ex, VAT and incl amounts. It uses
 * per-line rounding when there are no booked totals or when neither rounding matches them.
 * GeboekteBedragenVan reads the two booked amounts from database values.
 */
#include "trade/documenten/geboektefaktuur.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The lines below use 9 % at index 1 and 21 % at index 2.
const FaktuurTarieven tarieven{0, 0.09, 0.21, 0};

// 6,57 at 21 % (VAT 1,3797), two lines of 0,40 at 9 % (0,036 each) and 14,33 exempt: every
// line in whole cents 21,70 + 1,38 + 0,08 = 23,16; the VAT per percentage 1,38 + round(0,072)
// = 23,15.
const QList<FaktuurRegelBedragen> vierRegels = {{21, 6.57}, {9, 0.40}, {9, 0.40}, {0, 14.33}};

// Those lines, each in whole cents.
const QList<RegelCenten> elkeRegelInCenten = {
    {6.57, 1.38, 7.95}, {0.40, 0.04, 0.44}, {0.40, 0.04, 0.44}, {14.33, 0, 14.33}};

struct Case
{
    const char *naam;
    QList<FaktuurRegelBedragen> regels;
    // This is empty for an invoice that has no booked totals.
    std::optional<GeboekteBedragen> geboekt;
    std::optional<FaktuurAfronding> afronding; // what gives the booked totals
    double ex, laag, hoog, inc;                // as shown
    QList<RegelCenten> regelCenten;            // each line as shown
};

// A booked 23,17 matches neither 23,16 nor 23,15, so no rounding is found. When both roundings
// give 121, the per-line one is reported.
const Case cases[] = {
    {"booked by this version", vierRegels, GeboekteBedragen{21.70, 23.16},
     FaktuurAfronding::PerRegel, 21.70, 0.08, 1.38, 23.16, elkeRegelInCenten},
    {"booked with the VAT per percentage: the 0,07 is shared as 0,03 and 0,04",
     vierRegels,
     GeboekteBedragen{21.70, 23.15},
     FaktuurAfronding::PerTarief,
     21.70,
     0.07,
     1.38,
     23.15,
     {{6.57, 1.38, 7.95}, {0.40, 0.03, 0.43}, {0.40, 0.04, 0.44}, {14.33, 0, 14.33}}},
    {"booked totals no rounding gives: every line in whole cents", vierRegels,
     GeboekteBedragen{21.70, 23.17}, std::nullopt, 21.70, 0.08, 1.38, 23.16, elkeRegelInCenten},
    {"no booked totals: every line in whole cents", vierRegels, std::nullopt, std::nullopt, 21.70,
     0.08, 1.38, 23.16, elkeRegelInCenten},
    // Two exempt lines of 0,005: each 0,00 (a half to the even cent), summed 0,01.
    {"the amount ex VAT rounded once: its cent goes to a line",
     {{0, 0.005}, {0, 0.005}},
     GeboekteBedragen{0.01, 0.01},
     FaktuurAfronding::PerTarief,
     0.01,
     0,
     0,
     0.01,
     {{0.01, 0, 0.01}, {0, 0, 0}}},
    {"both roundings agree: the current one",
     {{21, 100}},
     GeboekteBedragen{100, 121},
     FaktuurAfronding::PerRegel,
     100,
     0,
     21,
     121,
     {{100, 21, 121}}},
};

TEST(GeboekteFaktuur, ShowsAnInvoiceWithTheAmountsItWasBookedWith)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // AfrondingVan is only asked when booked totals exist. Without them the expected rounding
        // stays empty.
        if (c.geboekt)
            EXPECT_EQ(AfrondingVan(c.regels, tarieven, *c.geboekt), c.afronding);
        const GeboekteFaktuur f = BerekenGeboekteFaktuur(c.regels, tarieven, c.geboekt);
        // When no rounding explains the booked totals, the invoice is shown with per-line
        // rounding.
        EXPECT_EQ(f.afronding, c.afronding.value_or(FaktuurAfronding::PerRegel));
        EXPECT_NEAR(f.totalen.totaalEx, c.ex, 1e-9);
        EXPECT_NEAR(f.totalen.btwLaag(), c.laag, 1e-9);
        EXPECT_NEAR(f.totalen.btwHoog(), c.hoog, 1e-9);
        EXPECT_NEAR(f.totalen.totaalInc, c.inc, 1e-9);
        ASSERT_EQ(f.regels.size(), c.regelCenten.size());
        for (qsizetype i = 0; i < f.regels.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(f.regels[i].ex, c.regelCenten[i].ex, 1e-9);
            EXPECT_NEAR(f.regels[i].btw, c.regelCenten[i].btw, 1e-9);
            EXPECT_NEAR(f.regels[i].inc, c.regelCenten[i].inc, 1e-9);
        }
    }
}

TEST(GeboekteFaktuur, ReadsTheBookedTotalsOnlyWhenBothAreThere)
{
    // No booked totals come back if either amount is null, whether missing or a typed null double.
    // A string such as "23.15" is accepted and converted.
    EXPECT_FALSE(GeboekteBedragenVan(QVariant(), 23.15));
    EXPECT_FALSE(GeboekteBedragenVan(QVariant(21.70), QVariant(QMetaType(QMetaType::Double))));
    const auto b = GeboekteBedragenVan(21.70, QStringLiteral("23.15"));
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->ex, 21.70);
    EXPECT_DOUBLE_EQ(b->inc, 23.15);
}

} // namespace
