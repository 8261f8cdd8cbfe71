#include "core/database/queryslot.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/toegang/rechten.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"
#include "support/verkoopdbtest.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/debiteuren/onbetaaldefakturen.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FrameDebiteurenTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        bewaardeRechten = Rechten;
        bewaardeBevestigingen = Bevestigingen;
        for (const auto &[nr, naam, order, betaald] :
             {std::tuple{12, "Jansen", "", "T"}, std::tuple{112, "Pietersen", "", "F"},
              std::tuple{7, "Klant 12", "", "F"}, std::tuple{8, "Bakker", "A-120", "T"},
              std::tuple{9, "Smit", "", "F"}, std::tuple{-1, "Tijdelijk 12", "", "F"}})
            voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                   "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) "
                                   "values (%1, '2026-03-07', 1, '%2', 1, 1, 'F', '%4', 'F', "
                                   "'%3', 0)")
                        .arg(nr)
                        .arg(QLatin1String(naam), QLatin1String(order), QLatin1String(betaald)));
    }
    void TearDown() override
    {
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        Rechten = bewaardeRechten;
        Bevestigingen = bewaardeBevestigingen;
        VerkoopDbTest::TearDown();
    }
    QStringList nummers(const QString &zoek, const QString &rechten)
    {
        Rechten = rechten;
        if (!pagina) {
            pagina = std::make_unique<TFrameDebiteuren>();
            pagina->InitFrame();
        }
        pagina->EdZoek->setText(zoek);
        pagina->Openen();
        QStringList uit;
        const QAbstractItemModel *model = pagina->DBCtrlGrid4->model();
        for (int r = 0; model && r < model->rowCount(); ++r)
            uit << model->index(r, 0).data().toString().trimmed();
        return uit;
    }
    std::unique_ptr<TFrameDebiteuren> pagina;
    QString bewaardeRechten;
    QString bewaardeBevestigingen;
};

TEST_P(FrameDebiteurenTest, SearchFindsNumberNameAndOrderAndReadersSeeUnpaidOnly)
{
    EXPECT_EQ(nummers("12", "44444444444444444444"), QStringList({"7", "8", "12", "112"}));
    EXPECT_EQ(nummers("", "22222222222222222222"), QStringList({"7", "9", "112"}));
    EXPECT_EQ(nummers("", "33333333333333333333"), QStringList({"7", "8", "9", "12", "112"}));
}

TEST_P(FrameDebiteurenTest, WeekCloseMarksAllAndDeletesTheProcessedOnes)
{
    Bevestigingen = QString(30, QLatin1Char('0'));
    nummers("", "44444444444444444444");
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::WeekAfsluiten));
    EXPECT_EQ(waarde("select count(*) from DEBIT where verwerkt='F'").toInt(), 0);
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::VerwijderVerwerkteDebiteuren));
    EXPECT_EQ(aantal("DEBIT"), 1); // the temporary record stays
    EXPECT_EQ(pagina->DBCtrlGrid4->model()->rowCount(), 0);
}

TEST_P(FrameDebiteurenTest, UnpaidListShowsEachUnpaidInvoiceWithTotalAndCount)
{
    {
        const QuerySlot lijst(60);
        ASSERT_TRUE(lijst.ok());
        TdlgOnbetaaldeFakturen rapport(&lijst.ds());
        const QStringList teksten = rapport.QuickRep1().render().textsOnPage(1);
        for (const char *verwacht :
             {"Debiteurenlijst", "Pietersen", "Klant 12", "Smit", "Nee", "3", "3,00"})
            EXPECT_TRUE(teksten.contains(QLatin1String(verwacht)))
                << verwacht << " in " << teksten.join('|').toStdString();
        EXPECT_FALSE(teksten.contains("Jansen"));
        EXPECT_FALSE(teksten.contains("Tijdelijk 12"));
    }
    QTemporaryDir map;
    ReportPrinter::redirectToFile(map.filePath("lijst.pdf"));
    const TPrinterInstelling bewaard = PrinterInstellingen[PrintopdrachtOnbetaaldeFakturen];
    PrinterInstellingen[PrintopdrachtOnbetaaldeFakturen].DialoogTonen = 0;
    PrinterInstellingen[PrintopdrachtOnbetaaldeFakturen].Afdrukvoorbeeld = 0;
    nummers("", "44444444444444444444");
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::AfdrukLijstFacturen));
    EXPECT_FALSE(pagina->VoerWeekActieUit(WeekActie::AfdrukVerdichttelijst));
    PrinterInstellingen[PrintopdrachtOnbetaaldeFakturen] = bewaard;
    ReportPrinter::redirectToFile({});
}

ZELK_ON_BOTH_SERVERS(FrameDebiteurenTest);

} // namespace
