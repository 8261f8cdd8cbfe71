#include "core/database/queryslot.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"
#include "trade/verkoopoverzicht/verkooplijsten.h"

#include "support/verkoopdbtest.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"
#include <QFileInfo>
#include <QTemporaryDir>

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
    VerkooplijstTotalen totalen()
    {
        const QuerySlot lijst(121);
        EXPECT_TRUE(lijst.ok());
        return lijst.ok() ? BepaalVerkoopTotalen(VerkoopRijen(lijst.ds())) : VerkooplijstTotalen{};
    }
};

TEST_P(VerkoopTotalenTest, SplitsEachSaleOnceIntoDebtorCashAndPin)
{
    const VerkooplijstTotalen leeg = totalen();
    EXPECT_DOUBLE_EQ(leeg.omzetIncl + leeg.pin + leeg.contant + leeg.debiteur, 0);

    verkoop("10:00", "Jan", 2, 12.10, "T", "F");  // receipt, cash
    verkoop("10:05", "Jan", 1, 50.00, "T", "T");  // receipt, PIN
    verkoop("10:10", "Jan", 1, 100.00, "F", "F"); // on account
    VerkooplijstTotalen t = totalen();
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

// The summary's texts of the full list.
QStringList samenvatting(TdlgVolledigeVerkooplijst &lijst)
{
    QStringList teksten;
    for (const auto &item : lijst.QuickRep1().summary.items())
        if (const auto *label = dynamic_cast<const ReportLabel *>(item.get()))
            teksten << label->text;
    return teksten;
}

TEST_P(VerkoopTotalenTest, FullListShowsTheSplitAndProfitOnlyInDeveloperMode)
{
    verkoop("10:00", "Jan", 2, 12.10, "T", "F");
    verkoop("10:05", "Jan", 1, 50.00, "T", "T");
    verkoop("10:10", "Jan", 1, 100.00, "F", "F");
    const QuerySlot rijen(121);
    ASSERT_TRUE(rijen.ok());
    TdlgVolledigeVerkooplijst gewoon(&rijen.ds(), false);
    const QStringList teksten = samenvatting(gewoon);
    for (const char *verwacht :
         {"Totale  omzet incl BTW:", "174,20", "Hiervan debiteur:", "100,00",
          "Hiervan contant betaald:", "24,20", "Hiervan betaald via PIN:", "50,00"})
        EXPECT_TRUE(teksten.contains(QLatin1String(verwacht))) << verwacht;
    EXPECT_FALSE(teksten.contains("Winst:"));
    const QStringList regels = gewoon.QuickRep1().render().textsOnPage(1);
    EXPECT_EQ(regels.count("Ja"), 3);  // two receipt sales and one PIN
    EXPECT_EQ(regels.count("Nee"), 3); // on account, and the PIN flag of two
    TdlgVolledigeVerkooplijst ontwikkelaar(&rijen.ds(), true);
    EXPECT_TRUE(samenvatting(ontwikkelaar).contains("Winst:"));

    QTemporaryDir map;
    ReportPrinter::redirectToFile(map.filePath("lijst.pdf"));
    const TPrinterInstelling bewaard = PrinterInstellingen[PrintopdrachtVerkooplijsten];
    PrinterInstellingen[PrintopdrachtVerkooplijsten].DialoogTonen = 0;
    PrinterInstellingen[PrintopdrachtVerkooplijsten].Afdrukvoorbeeld = 0;
    EXPECT_TRUE(DrukVolledigeVerkooplijst());
    EXPECT_TRUE(DrukOmzetEnWinst());
    PrinterInstellingen[PrintopdrachtVerkooplijsten] = bewaard;
    ReportPrinter::redirectToFile({});
    EXPECT_TRUE(QFileInfo(map.filePath("lijst.pdf")).size() > 0);
}

ZELK_ON_BOTH_SERVERS(VerkoopTotalenTest);

} // namespace
