/*
 * Tests the sales-list totals, the PIN/cash switch and the sales reports, using rows inserted
 * directly into VERKOOP2 and read back through query 121. The totals split the sales into debtor,
 * PIN and cash, with each row's amount rounded to whole cents. The switch flips PIN on every row
 * of one sale, identified by date, time and seller. When a commit's outcome is unknown, it is
 * reported and looked up again after the connection comes back. The reports are rendered and their
 * texts compared, and both lists are printed to a PDF file in a temporary folder.
 */
#include "core/database/queryslot.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"
#include "trade/verkoopoverzicht/verkooplijsten.h"

#include "support/onbekendecommit.h"
#include "support/snijpunt.h"
#include "support/verkoopdbtest.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class VerkoopTotalenTest : public VerkoopDbTest
{
protected:
    // Inserts one row dated 26-03-07 with article 1, group 1 and a purchase price of 5. The price
    // excluding VAT is the inclusive amount divided by 1.21, to six decimals; for example, 12.10
    // gives 10.000000.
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
    // Folds the rows of query 121 into totals. If the query fails, that is recorded as a test
    // failure and all-zero totals are returned.
    VerkooplijstTotalen totalen()
    {
        const QuerySlot lijst(121);
        EXPECT_TRUE(lijst.ok());
        return lijst.ok() ? BepaalVerkoopTotalen(VerkoopRijen(lijst.ds())) : VerkooplijstTotalen{};
    }
};

TEST_P(VerkoopTotalenTest, SplitsEachSaleOnceIntoDebtorCashAndPin)
{
    // With no rows, every total is zero.
    const VerkooplijstTotalen leeg = totalen();
    EXPECT_DOUBLE_EQ(leeg.omzetIncl + leeg.pin + leeg.contant + leeg.debiteur, 0);

    verkoop("10:00", "Jan", 2, 12.10, "T", "F");  // receipt, cash
    verkoop("10:05", "Jan", 1, 50.00, "T", "T");  // receipt, PIN
    verkoop("10:10", "Jan", 1, 100.00, "F", "F"); // on account
    VerkooplijstTotalen t = totalen();
    // VERKOOPINC is a price per unit: 2 × 12,10 + 50 + 100 = 174,20. Purchase is 5 per unit over 4
    // units, which gives 20.
    EXPECT_NEAR(t.omzetIncl, 174.20, 1e-9);
    EXPECT_NEAR(t.debiteur, 100.00, 1e-9);
    EXPECT_NEAR(t.contant, 24.20, 1e-9);
    EXPECT_NEAR(t.pin, 50.00, 1e-9);
    EXPECT_NEAR(t.inkoopwaarde, 20, 1e-9);
    EXPECT_NEAR(t.winst, t.verkoopwaarde - 20, 1e-9);

    // The sale on account switched to PIN moves from debtor to PIN; nothing turns negative.
    ASSERT_TRUE(WisselPinContant("26-03-07", "10:10", "Jan", false));
    // The last argument of WisselPinContant is the sale's current PIN state, so passing false
    // switches the sale to PIN.
    t = totalen();
    EXPECT_NEAR(t.debiteur, 0, 1e-9);
    EXPECT_NEAR(t.contant, 24.20, 1e-9);
    EXPECT_NEAR(t.pin, 150.00, 1e-9);
    // CONTANT stays 'F', because only PIN changes. A row on account with PIN 'T' therefore counts
    // as PIN, not as debtor.
    EXPECT_EQ(waarde("select CONTANT from VERKOOP2 where TIJD='10:10'").toString().trimmed(), "F");

    // Clearing the list empties VERKOOP2 entirely.
    ASSERT_TRUE(StelVerkooplijstNul());
    EXPECT_EQ(aantal("VERKOOP2"), 0);
}

TEST_P(VerkoopTotalenTest, SwitchesEveryRowOfOneSaleAndNoOther)
{
    verkoop("11:00", "Jan", 1, 10, "T", "F");
    verkoop("11:00", "Jan", 1, 20, "T", "F"); // same minute, same seller: one sale
    verkoop("11:00", "Piet", 1, 30, "T", "F");
    // Both of Jan's rows become PIN, while Piet's row in the same minute is keyed by another
    // seller and is left alone.
    ASSERT_TRUE(WisselPinContant("26-03-07", "11:00", "Jan", false));
    EXPECT_EQ(waarde("select count(*) from VERKOOP2 where PIN='T'").toInt(), 2);
    EXPECT_EQ(waarde("select PIN from VERKOOP2 where VERKOPER='Piet'").toString().trimmed(), "F");
    // Passing true, because the sale is now PIN, switches both rows back.
    ASSERT_TRUE(WisselPinContant("26-03-07", "11:00", "Jan", true));
    EXPECT_EQ(waarde("select count(*) from VERKOOP2 where PIN='T'").toInt(), 0);
}

// A switch whose outcome could not be found out is said as such and looked up again once the
// server answers: the next switch waits for it while it is not known, the user hears what became
// of it, and no mark is left.
TEST_P(VerkoopTotalenTest, ASwitchNotKnownIsLookedUpAgainAndLeavesNoMark)
{
    // All traffic to the server goes through this relay, so the test can interfere with a commit's
    // reply.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    verkoop("10:10", "Jan", 1, 100.00, "F", "F");
    // Both outcomes use the same row. Each pass reads the PIN value that the previous pass left
    // behind.
    for (const auto afloop : {OnbekendeCommit::Gemaakt, OnbekendeCommit::NietGemaakt}) {
        const bool gemaakt = afloop == OnbekendeCommit::Gemaakt;
        SCOPED_TRACE(gemaakt ? "made" : "not made");
        const QString pin = waarde("select PIN from VERKOOP2").toString();
        bool onbekend = false;
        {
            // While this object lives, the switch's commit is made or not made, as the case says,
            // and its outcome cannot be found out.
            OnbekendeCommit geen(netwerk, afloop);
            EXPECT_FALSE(WisselPinContant("26-03-07", "10:10", "Jan", pin == "T", &onbekend));
            ASSERT_TRUE(geen.gebeurd());
            EXPECT_TRUE(onbekend);
            EXPECT_TRUE(PinWisselOpen());
            // Still away: the next switch waits, and runs nothing.
            onbekend = false;
            // The second switch is blocked by the pending lookup, so nothing is executed.
            EXPECT_FALSE(WisselPinContant("26-03-07", "10:10", "Jan", pin == "T", &onbekend));
            EXPECT_TRUE(onbekend);
        }
        const QString nu = waarde("select PIN from VERKOOP2").toString();
        // The row has changed exactly when the commit was made.
        EXPECT_EQ(nu != pin, gemaakt) << "the server holds what the case says";
        ASSERT_TRUE(NaSnedeWeerVerbonden(netwerk, *module));
        // For example, if pin was "F", the message names Pin as the target, followed by the
        // outcome sentence for the case.
        EXPECT_EQ(
            KijkOpenPinWisselNa(),
            QStringLiteral("De wijziging naar %1 van de verkoop van 26-03-07 10:10 (Jan) ")
                    .arg(pin == "T" ? "Contant" : "Pin") +
                (gemaakt ? "is toch gemaakt." : "is niet gemaakt; u kunt haar opnieuw maken."));
        EXPECT_FALSE(PinWisselOpen());
        EXPECT_EQ(waarde("select PIN from VERKOOP2").toString(), nu) << "nothing ran again";
        // A new switch from the current state succeeds, and afterwards the server holds no marks.
        ASSERT_TRUE(WisselPinContant("26-03-07", "10:10", "Jan", nu == "T"));
        EXPECT_EQ(MerkenOpServer(scratch->db()), QStringList());
    }
}

// The summary's texts of the full list.
QStringList samenvatting(TdlgVolledigeVerkooplijst &lijst)
{
    QStringList teksten;
    // Only text labels are collected; other summary items are skipped.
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
    // The second argument false means normal mode, in which the summary leaves out the profit.
    TdlgVolledigeVerkooplijst gewoon(&rijen.ds(), false);
    const QStringList teksten = samenvatting(gewoon);
    for (const char *verwacht :
         {"Totale  omzet incl BTW:", "174,20", "Hiervan debiteur:", "100,00",
          "Hiervan contant betaald:", "24,20", "Hiervan betaald via PIN:", "50,00"})
        EXPECT_TRUE(teksten.contains(QLatin1String(verwacht))) << verwacht;
    EXPECT_FALSE(teksten.contains("Winst:"));
    const QStringList regels = gewoon.QuickRep1().render().textsOnPage(1);
    // "Ja" appears three times: two sales with CONTANT 'T' and one with PIN 'T'. "Nee" also
    // appears three times: one CONTANT 'F' and two PIN 'F'.
    EXPECT_EQ(regels.count("Ja"), 3);  // two receipt sales and one PIN
    EXPECT_EQ(regels.count("Nee"), 3); // on account, and the PIN flag of two
    TdlgVolledigeVerkooplijst ontwikkelaar(&rijen.ds(), true);
    EXPECT_TRUE(samenvatting(ontwikkelaar).contains("Winst:"));

    QTemporaryDir map;
    ReportPrinter::redirectToFile(map.filePath("lijst.pdf"));
    // The printer setting is saved, and both the dialog and the preview are switched off so that
    // printing runs unattended. The setting is restored afterwards.
    const TPrinterInstelling bewaard = PrinterInstellingen[PrintopdrachtVerkooplijsten];
    PrinterInstellingen[PrintopdrachtVerkooplijsten].DialoogTonen = 0;
    PrinterInstellingen[PrintopdrachtVerkooplijsten].Afdrukvoorbeeld = 0;
    EXPECT_TRUE(DrukVolledigeVerkooplijst());
    EXPECT_TRUE(DrukOmzetEnWinst());
    PrinterInstellingen[PrintopdrachtVerkooplijsten] = bewaard;
    ReportPrinter::redirectToFile({});
    // Both prints go to the same path, so the check only shows that something was written there.
    EXPECT_TRUE(QFileInfo(map.filePath("lijst.pdf")).size() > 0);
}

// The till took 13,62 and 465,32 by PIN: each row's amount rounds to the even cent before it is
// added, so PIN, cash and debtor add up to the total.
TEST_P(VerkoopTotalenTest, PartsAddUpToTheWholeInWholeCents)
{
    // Half-cent amounts round to the even cent: 13,615 → 13,62 and 465,315 → 465,32, which sum to
    // 478,94. Likewise 200,005 → 200,00 and 291,415 → 291,42, giving 970,36 in total.
    verkoop("10:00", "Jan", 1, 13.615, "T", "T");
    verkoop("10:01", "Jan", 1, 465.315, "T", "T");
    verkoop("10:02", "Jan", 1, 200.005, "T", "F");
    verkoop("10:03", "Jan", 1, 291.415, "F", "F");
    const VerkooplijstTotalen t = totalen();
    EXPECT_NEAR(t.pin, 478.94, 1e-9);
    EXPECT_NEAR(t.contant, 200.00, 1e-9);
    EXPECT_NEAR(t.debiteur, 291.42, 1e-9);
    EXPECT_NEAR(t.omzetIncl, 970.36, 1e-9);
    EXPECT_NEAR(t.pin + t.contant + t.debiteur, t.omzetIncl, 1e-9);
}

// The group is a number, the quantity as the field holds it, a time of eight characters loses
// its seconds, and both reports number their pages.
TEST_P(VerkoopTotalenTest, ReportsPrintGroupQuantityTimeAndPageAsTheirFields)
{
    voerUit("insert into GROEPEN (NUMMER, KORT) values (3, 'Verf')");
    // With seconds in the time and 2 units at 3,028025, the incl. total for this row is 6,05605,
    // which rounds to 6,06.
    voerUit("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, GROEP, AANTAL, INKOOP, "
            "VERKOOP, VERKOOPINC, PIN) values ('26-03-07', '10:15:42', 'Jan', 'T', 7, 3, 2, "
            "1.005, 2.6025, 3.028025, 'F')");
    voerUit("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, GROEP, AANTAL, INKOOP, "
            "VERKOOP, VERKOOPINC, PIN) values ('26-03-07', '10:16', 'Jan', 'T', 8, 3, 2.5, 1, 2, "
            "2.42, 'F')");
    const QuerySlot rijen(121);
    ASSERT_TRUE(rijen.ok());
    TdlgVolledigeVerkooplijst lijst(&rijen.ds(), false);
    const QStringList regels = lijst.QuickRep1().render().textsOnPage(1);
    // "10:15" is the eight-character time cut to minutes. "2" and "2,5" are quantities as stored,
    // without padding to two decimals. "12,11" is 6,06 + 6,05.
    for (const char *tekst : {"pag. 1", "10:15", "2", "2,5", "12,11"})
        EXPECT_TRUE(regels.contains(QLatin1String(tekst))) << tekst;
    for (const char *nooit : {"10:15:42", "2,50"})
        EXPECT_FALSE(regels.contains(QLatin1String(nooit))) << nooit;

    const QuerySlot groepen(122);
    ASSERT_TRUE(groepen.ok());
    TdlgOmzetWinstGroep omzet(&groepen.ds());
    const QStringList groep = omzet.QuickRep1().render().textsOnPage(1);
    // Incl: 6,06 + 6,05; purchase 2,01 + 2,50; sales 5,20 + 5,00; profit 10,20 - 4,51.
    for (const char *tekst : {"pag. 1", "3", "Verf", "12,11", "4,51", "10,20", "5,69"})
        EXPECT_TRUE(groep.contains(QLatin1String(tekst))) << tekst;
    // The group number is printed as "3", not formatted like an amount.
    EXPECT_FALSE(groep.contains("3,00"));
}

// Registers the TEST_P cases above; without this registration none of them runs.
ZELK_ON_BOTH_SERVERS(VerkoopTotalenTest);

} // namespace
