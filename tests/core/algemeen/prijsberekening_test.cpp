/*
 * Tests the article price calculation: converting the purchase price into the base currency, the
 * selling prices each price method derives from it, and the same calculation on a record and on an
 * open dataset row. The pure calls take the rates, the currency codes and the date as arguments.
 * The record form reads the globals Valuta and Koers and the test clock, so its test sets them and
 * then puts them back.
 */
#include "core/algemeen/klok.h"
#include "core/algemeen/prijsberekening.h"
#include "core/database/tabellenmaken.h"
#include "platform/db/zelkdataset.h"

#include "support/dbtest.h"

#include <QSqlQuery>

#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// VAT rates indexed by the VAT code read as a number. Code "2" gives 0.19, and code "0" gives 0,
// so incl equals excl.
const std::array<double, AantalBTWTarieven> Tarieven = {0.0, 0.06, 0.19, 0.0};
const QDate Vandaag(2024, 5, 17);

// Copies the codes into the first slots. Any slot left over stays an empty string, which never
// matches a currency.
std::array<QString, AantalValuta> valuta(std::initializer_list<QString> codes)
{
    std::array<QString, AantalValuta> uit;
    std::copy(codes.begin(), codes.end(), uit.begin());
    return uit;
}
std::array<double, AantalValuta> koersen(std::initializer_list<double> waarden)
{
    std::array<double, AantalValuta> uit;
    uit.fill(1.0);
    std::copy(waarden.begin(), waarden.end(), uit.begin());
    return uit;
}

// "US" fills slots 1 and 3, with rates 2.0 and 0.8, so the tests show which match wins: 10 US
// gives 10 × 0.8 = 8, from the later slot.
const auto Codes = valuta({"EUR", "US", "GB", "US"});
const auto Koersen = koersen({1.0, 2.0, 0.9, 0.8});
// A margin that is no number, for which the calculation sets no price at all.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

struct ValutaCase
{
    const char *naam;
    QString code;
    double verwacht;
};

// Conversions of 10 in the purchase currency into the base currency.
TEST(RekenValutaOm, UsesTheLastMatchingSlot)
{
    const ValutaCase cases[] = {
        {"a code in two slots takes the later slot's rate", "US", 8.0},
        {"a code in one slot takes its rate", "GB", 9.0},
        {"an unknown code counts as base currency", "JPY", 10.0},
        {"an empty code counts as base currency", "", 10.0},
        {"codes compare with case", "us", 10.0},
    };
    for (const ValutaCase &c : cases)
        EXPECT_DOUBLE_EQ(RekenValutaOm(c.code, 10.0, Codes, Koersen), c.verwacht) << c.naam;
    // Empty slots never match, whatever their rate.
    EXPECT_DOUBLE_EQ(RekenValutaOm("", 10.0, valuta({"EUR"}), koersen({1.0, 5.0})), 10.0);
}

// An empty optional means the calculation must leave that price unset. The rates default to the
// shared ones and are replaced only where a case needs its own.
struct PrijsCase
{
    const char *naam;
    ArtikelPrijsInvoer invoer;
    std::optional<double> verkoop;
    std::optional<double> verkoopInc;
    std::optional<double> marge;
    std::array<double, AantalValuta> koers = Koersen;
};

TEST(BerekenPrijzen, FollowsThePriceMethodOfTheArticle)
{
    // The input order is method, purchase price, currency, margin, VAT code, then the current excl
    // and incl prices. For method 0: 10 US × 0.8 = 8, plus 50% gives 12, and × 1.19 gives 14.28.
    // For method 1: 11.90 / 1.19 = 10, and (10 − 8) / 8 gives a margin of 25. A rate of 0 turns
    // the purchase price into 0, so the margin is kept.
    const PrijsCase cases[] = {
        {"method 0: margin on the converted purchase price, then VAT",
         {0, 10.0, "US", 50.0, "2", 0, 0},
         12.0,
         14.28,
         {}},
        {"method 0 with VAT code 0: incl equals excl",
         {0, 10.0, "", 25.0, "0", 0, 0},
         12.5,
         12.5,
         {}},
        {"method 0 with an unknown VAT code leaves incl alone",
         {0, 10.0, "", 25.0, "7", 0, 0},
         12.5,
         {},
         {}},
        {"method 0 with an empty VAT code leaves incl alone",
         {0, 10.0, "", 25.0, "", 0, 0},
         12.5,
         {},
         {}},
        {"method 1: excl from incl, margin from excl",
         {1, 8.0, "", 0, "2", 0, 11.90},
         10.0,
         {},
         25.0},
        {"method 1 with VAT code 0: excl equals incl",
         {1, 8.0, "", 0, "0", 0, 10.0},
         10.0,
         {},
         25.0},
        {"method 1 with purchase price 0 keeps the margin",
         {1, 0.0, "", 33, "2", 0, 11.90},
         10.0,
         {},
         {}},
        {"method 1 with an empty VAT code keeps excl, still recalculates the margin",
         {1, 8.0, "", 0, "", 12.0, 99.0},
         {},
         {},
         50.0},
        {"method 1 with an unknown VAT code keeps excl",
         {1, 8.0, "", 0, "x", 12.0, 99.0},
         {},
         {},
         50.0},
        {"method 1 with a currency rate of 0 keeps the margin",
         {1, 8.0, "US", 10, "2", 0, 11.90},
         10.0,
         {},
         {},
         koersen({1.0, 2.0, 0.9, 0.0})},
        {"method 1 converts the purchase price", {1, 10.0, "US", 0, "2", 0, 11.90}, 10.0, {}, 25.0},
        {"another method changes no price", {2, 10.0, "US", 50, "2", 1, 2}, {}, {}, {}},
        {"a margin that is no number gives no price", {0, 10.0, "", Nan, "2", 0, 0}, {}, {}, {}},
    };
    for (const PrijsCase &c : cases) {
        SCOPED_TRACE(c.naam);
        const ArtikelPrijsUitkomst uit =
            BerekenPrijzen(c.invoer, Tarieven, Codes, c.koers, Vandaag);
        EXPECT_EQ(uit.prijsDatum, Vandaag);
        // Presence must match before the values are compared. A mismatch stops the whole loop and
        // leaves the later cases unchecked.
        ASSERT_EQ(uit.verkoop.has_value(), c.verkoop.has_value());
        ASSERT_EQ(uit.verkoopInc.has_value(), c.verkoopInc.has_value());
        ASSERT_EQ(uit.marge.has_value(), c.marge.has_value());
        // An unset value compares as 0 on both sides. The tolerance absorbs the floating error in
        // products such as 12 × 1.19.
        EXPECT_NEAR(uit.verkoop.value_or(0), c.verkoop.value_or(0), 1e-12);
        EXPECT_NEAR(uit.verkoopInc.value_or(0), c.verkoopInc.value_or(0), 1e-12);
        EXPECT_NEAR(uit.marge.value_or(0), c.marge.value_or(0), 1e-12);
    }
}

// No rounding: every digit of the floating calculation is kept.
TEST(BerekenPrijzen, KeepsEveryDigit)
{
    // Method 1 with incl 10 and VAT code 2 must give exactly 10 / 1.19, so any rounding fails this
    // exact comparison.
    const auto uit = BerekenPrijzen({1, 0, "", 0, "2", 0, 10.0}, Tarieven, Codes, Koersen, Vandaag);
    EXPECT_EQ(*uit.verkoop, 10.0 / 1.19);
}

// On a row: the company settings and today's date; NULL columns read as 0 or empty; only the
// calculated columns and the price date are written.
TEST(BerekenPrijzen, RecalculatesARowWithTheCompanySettings)
{
    // Only EXPECT checks come before the restore below, so the globals are always put back.
    const auto oudValuta = Valuta;
    const auto oudKoers = Koers;
    Valuta = valuta({"EUR", "US"});
    Koers = koersen({1.0, 0.8});
    ZetTestTijd(QDateTime(Vandaag, QTime(9, 30)));

    QSqlRecord rij;
    for (const char *veld : {"PRIJSBER", "INKOOP", "INKVALUTA", "MARGE", "BTWCODE", "VERKOOP",
                             "VERKOOPINC", "PRIJSDATUM"})
        rij.append(QSqlField(veld));
    // QSqlRecord matches field names without regard to case, so these lower-case names set the
    // upper-case columns.
    rij.setValue("prijsber", 0);
    rij.setValue("inkoop", 10.0);
    rij.setValue("inkvaluta", "US");
    rij.setValue("marge", 50.0);
    rij.setValue("btwcode", "2");
    EXPECT_TRUE(BerekenPrijzen(rij));
    EXPECT_DOUBLE_EQ(rij.value("VERKOOP").toDouble(), 12.0);
    // US sits in slot 1 with rate 0.8: 10 × 0.8 = 8, and the 50% margin gives 12. Incl uses the
    // global BTWTarieven.
    EXPECT_DOUBLE_EQ(rij.value("VERKOOPINC").toDouble(), 12.0 * (1 + BTWTarieven[2]));
    EXPECT_DOUBLE_EQ(rij.value("MARGE").toDouble(), 50.0);
    EXPECT_EQ(rij.value("PRIJSDATUM").toDate(), Vandaag);

    // Every value is NULL except the method, so the purchase price and VAT code read as 0 and
    // empty.
    QSqlRecord leeg = rij;
    leeg.clearValues();
    leeg.setValue("PRIJSBER", 1);
    EXPECT_TRUE(BerekenPrijzen(leeg));
    EXPECT_TRUE(leeg.isNull("MARGE")); // purchase price NULL reads as 0: the margin stays
    EXPECT_DOUBLE_EQ(leeg.value("VERKOOP").toDouble(), 0.0);

    ZetTestTijd(QDateTime());
    Valuta = oudValuta;
    Koers = oudKoers;
}

class PrijsberekeningOpDatasetTest : public DatabaseTest
{
};

// On an article dataset the calculated prices are stored with every digit the column holds.
TEST_P(PrijsberekeningOpDatasetTest, StoresUnroundedPricesOfTheCurrentRow)
{
    QSqlDatabase db = scratch->db();
    // Creates the application tables. The exec call below returns an empty string when it
    // succeeds.
    MaakTabellen(db, scratch->isMySQL(), {});
    ASSERT_EQ(scratch->exec("insert into ARTIKEL2 (NR, PRIJSBER, INKOOP, BTWCODE, VERKOOPINC) "
                            "values (5, 1, 0, '2', 10)"),
              "");
    ZetTestTijd(QDateTime(Vandaag, QTime(12, 0)));
    ZelkDataset artikel(scratch->connectionName());
    artikel.setSql("select * from ARTIKEL2 where NR = 5");
    // The dataset is made writable before it opens, so that edit and post can change the row.
    artikel.setReadOnly(false);
    ASSERT_TRUE(artikel.open()) << artikel.lastError().toStdString();
    // The row must be in edit mode before BerekenPrijzen writes its fields, and post then stores
    // them.
    ASSERT_TRUE(artikel.edit());
    EXPECT_TRUE(BerekenPrijzen(artikel));
    ASSERT_TRUE(artikel.post()) << artikel.lastError().toStdString();
    ZetTestTijd(QDateTime());

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("select VERKOOP, PRIJSDATUM from ARTIKEL2 where NR = 5") && q.next());
    // Exact equality with 10 / 1.19 shows that the column kept every digit.
    EXPECT_EQ(q.value(0).toDouble(), 10 / 1.19);
    EXPECT_EQ(q.value(1).toDate(), Vandaag);
}

ZELK_ON_BOTH_SERVERS(PrijsberekeningOpDatasetTest);
