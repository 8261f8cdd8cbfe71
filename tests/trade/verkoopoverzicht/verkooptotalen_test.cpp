#include "core/database/queryslot.h"
#include "support/verkoopdbtest.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <gtest/gtest.h>

namespace {

class VerkoopTotalenTest : public VerkoopDbTest
{
protected:
    void verkoop(const QString &tijd, const QString &verkoper, double aantal, double inc,
                 const char *contant, const char *pin)
    {
        voerUit(QStringLiteral("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, "
                               "GROEP, AANTAL, INKOOP, VERKOOP, VERKOOPINC, PIN) values "
                               "('26-03-07', '%1', '%2', '%3', 1, 1, %4, 5, %5, %6, '%7')")
                    .arg(tijd, verkoper, QLatin1String(contant))
                    .arg(aantal)
                    .arg(inc / 1.21, 0, 'f', 6)
                    .arg(inc)
                    .arg(QLatin1String(pin)));
    }
    VerkoopTotalen totalen()
    {
        const QuerySlot lijst(121);
        EXPECT_TRUE(lijst.ok());
        return lijst.ok() ? BepaalVerkoopTotalen(VerkoopRijen(lijst.ds())) : VerkoopTotalen{};
    }
};

TEST_P(VerkoopTotalenTest, SplitsEachSaleOnceIntoDebtorCashAndPin)
{
    const VerkoopTotalen leeg = totalen();
    EXPECT_DOUBLE_EQ(leeg.omzetIncl + leeg.pin + leeg.contant + leeg.debiteur, 0);

    verkoop("10:00", "Jan", 2, 12.10, "T", "F");  // receipt, cash
    verkoop("10:05", "Jan", 1, 50.00, "T", "T");  // receipt, PIN
    verkoop("10:10", "Jan", 1, 100.00, "F", "F"); // on account
    VerkoopTotalen t = totalen();
    EXPECT_NEAR(t.omzetIncl, 174.20, 1e-9);
    EXPECT_NEAR(t.debiteur, 100.00, 1e-9);
    EXPECT_NEAR(t.contant, 24.20, 1e-9);
    EXPECT_NEAR(t.pin, 50.00, 1e-9);
    EXPECT_NEAR(t.inkoopwaarde, 20, 1e-9);
    EXPECT_NEAR(t.winst, t.verkoopwaarde - 20, 1e-9);

    // The sale on account switched to PIN moves from debtor to PIN; nothing turns negative.
    ASSERT_TRUE(WisselPinContant("26-03-07", "10:10", "Jan", false));
    t = totalen();
    EXPECT_NEAR(t.debiteur, 0, 1e-9);
    EXPECT_NEAR(t.contant, 24.20, 1e-9);
    EXPECT_NEAR(t.pin, 150.00, 1e-9);
    EXPECT_EQ(waarde("select CONTANT from VERKOOP2 where TIJD='10:10'").toString().trimmed(), "F");

    ASSERT_TRUE(StelVerkooplijstNul());
    EXPECT_EQ(aantal("VERKOOP2"), 0);
}

TEST_P(VerkoopTotalenTest, SwitchesEveryRowOfOneSaleAndNoOther)
{
    verkoop("11:00", "Jan", 1, 10, "T", "F");
    verkoop("11:00", "Jan", 1, 20, "T", "F"); // same minute, same seller: one sale
    verkoop("11:00", "Piet", 1, 30, "T", "F");
    ASSERT_TRUE(WisselPinContant("26-03-07", "11:00", "Jan", false));
    EXPECT_EQ(waarde("select count(*) from VERKOOP2 where PIN='T'").toInt(), 2);
    EXPECT_EQ(waarde("select PIN from VERKOOP2 where VERKOPER='Piet'").toString().trimmed(), "F");
    ASSERT_TRUE(WisselPinContant("26-03-07", "11:00", "Jan", true));
    EXPECT_EQ(waarde("select count(*) from VERKOOP2 where PIN='T'").toInt(), 0);
}

ZELK_ON_BOTH_SERVERS(VerkoopTotalenTest);

} // namespace
