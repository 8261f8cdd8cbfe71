/*
 * Tests the cash receipt: the numbering taken from KASSABON, the rows SchrijfKassabonRegels
 * writes, the texts the receipt report lays out, printing through a preview or into a PDF, failure
 * when the table is missing, and the VAT split BerekenKassabonTotalen makes. SetUp fixes the VAT
 * rates, the clock, a header and a footer line, and turns off the receipt print dialog; TearDown
 * restores all of them. Bonteksten writes a receipt's rows into a slot, lays the receipt out over
 * that slot and closes the slot before returning the trimmed texts.
 */
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/algemeen/klok.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportpreview.h"
#include "trade/kassa/kassabon.h"
#include "support/verkoopdbtest.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Only the description, quantity, total ex VAT and VAT percentage are set, which is all these
// tests read.
VerkoopRegel Regel(const QString &omschr, double aantal, double totaal, double btw)
{
    VerkoopRegel r;
    r.omschr = omschr;
    r.aantal = aantal;
    r.verkTotEx = totaal;
    r.btw = btw;
    return r;
}
} // namespace

class KassabonTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // Index 1 is the low rate and index 2 the high rate, as the printed "BTW 6,0%" and "BTW
        // 19,0%" lines show.
        BTWTarieven = {0.0, 0.06, 0.19, 0.0};
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 59, 501)));
        bewaard = PrinterInstellingen[PrintopdrachtKassabon];
        // No print dialog, so PrintKassaBon runs without a window.
        PrinterInstellingen[PrintopdrachtKassabon].DialoogTonen = 0;
        KassabonVoetRegel[0] = "Bedankt voor uw aankoop";
        KopRegel[0] = "IJzerhandel De Vijl";
    }
    void TearDown() override
    {
        PrinterInstellingen[PrintopdrachtKassabon] = bewaard;
        // Resets the company settings, undoing the header and footer lines set above.
        ZetStandaardBedrijfsinstellingen();
        ReportPrinter::redirectToFile({});
        ZetTestTijd({});
        VerkoopDbTest::TearDown();
    }
    QStringList Bonteksten(int bonNr, const QList<VerkoopRegel> &regels)
    {
        const int slot = SchrijfKassabonRegels(bonNr, regels);
        EXPECT_GT(slot, 0);
        TdlgKassabon bon;
        bon.BonNr = bonNr;
        bon.BonSlot = slot;
        const ReportDocument doc = bon.Opmaken();
        // The slot stays open only while the report is laid out, so no test leaves one taken.
        module->Sluitquery(slot);
        QStringList teksten;
        for (const RecordedText &t : doc.texts())
            teksten << t.text.trimmed();
        return teksten;
    }
    TPrinterInstelling bewaard;
};

TEST_P(KassabonTest, NumberingAndRows)
{
    // An empty table gives 1; once receipt 1 has rows, the next is 2.
    EXPECT_EQ(VolgendKassabonNr(), 1) << "first receipt on an empty table";
    const int slot = SchrijfKassabonRegels(1, {Regel("Schroef", 3, 1.5, 19), Regel("Zaag", 1, 20, 6)});
    ASSERT_GT(slot, 0);
    module->Sluitquery(slot);
    EXPECT_EQ(VolgendKassabonNr(), 2);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec("select NR, VERKOPER, PC, DATUMTIJD, OMSCHR, AANTAL, BTWPERC, TOTAAL, GEPRINT "
                       "from KASSABON where OMSCHR = 'Schroef'") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString().trimmed(), "Jan");
    EXPECT_EQ(q.value(2).toString().trimmed(), "KASSA1");
    // The clock's moment as the column keeps it: MariaDB's DATETIME in whole seconds.
    const QTime gehouden = GetParam() == ServerKind::MariaDB ? QTime(14, 30, 59) : QTime(14, 30, 59, 501);
    EXPECT_EQ(q.value(3).toDateTime(), QDateTime(QDate(2026, 3, 7), gehouden));
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 3);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 19);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 1.5);
    // Rows that were only written, never printed, carry 'F'.
    EXPECT_EQ(q.value(8).toString().trimmed(), "F");
}

TEST_P(KassabonTest, ReceiptTexts)
{
    struct Case
    {
        const char *naam;
        QList<VerkoopRegel> regels;
        QStringList aanwezig;
        QStringList afwezig;
    };
    // A fourth rate of 9% for the third case, printed under "overig".
    BTWTarieven[3] = 0.09;
    // Worked example for the first case: 100 at 19% gives 19,00 and 10 at 6% gives 0,60, so ex
    // 110,00 and incl 129,60. In the second case 5.125 prints as 5,12. In the third, 10 at 9%
    // gives 0,90, for a total of 10,90.
    const Case cases[] = {
        {"both rates",
         {Regel("Schroef", 2, 100, 19), Regel("Boek", 1, 10, 6)},
         {"Kassabon Contant", "Verkoper:", "Jan", "07-03-2026  14:30", "Schroef", "19,0",
          "100,00", "110,00", "BTW 19,0% (€):", "19,00", "BTW 6,0% (€):", "0,60", "129,60",
          "IJzerhandel De Vijl", "Bedankt voor uw aankoop"},
         {"BTW overig (€):"}},
        {"only zero-rate lines print no VAT line; incl equals ex",
         {Regel("Postzegel", 1, 5.125, 0)},
         {"5,12", "Totaal incl. BTW (€):"},
         {"BTW 19,0% (€):", "BTW 6,0% (€):", "BTW overig (€):"}},
        {"a fourth rate stays in the total", {Regel("Bloemen", 1, 10, 9)},
         {"BTW overig (€):", "0,90", "10,90"},
         {"BTW 19,0% (€):"}},
    };
    int bonNr = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const QStringList teksten = Bonteksten(++bonNr, c.regels);
        // Each case prints the next receipt number, and that number must appear among the texts.
        EXPECT_TRUE(teksten.contains(QString::number(bonNr))) << teksten.join('|').toStdString();
        for (const QString &t : c.aanwezig)
            EXPECT_TRUE(teksten.contains(t)) << t.toStdString() << " in " << teksten.join('|').toStdString();
        for (const QString &t : c.afwezig)
            EXPECT_FALSE(teksten.contains(t)) << t.toStdString();
    }
}

TEST_P(KassabonTest, PreviewClosedWithoutPrintingKeepsRowsAndReportsNotPrinted)
{
    PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld = 1;
    // Closes the preview as soon as it shows, without pressing its Print button.
    QTimer sluiter;
    // Every 20 ms, any visible preview is rejected, as closing it without printing would be.
    QObject::connect(&sluiter, &QTimer::timeout, [] {
        for (QWidget *venster : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<ReportPreview *>(venster); preview && preview->isVisible())
                preview->reject();
    });
    sluiter.start(20);
    // Not printed, yet its row stays in KASSABON and its slot is given back.
    EXPECT_FALSE(PrintKassaBon({Regel("Schroef", 1, 2, 19)}));
    EXPECT_EQ(aantal("KASSABON"), 1);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    // Printed directly (into a file here), it counts as printed and takes the next number.
    QTemporaryDir map;
    ReportPrinter::redirectToFile(map.filePath("bon.pdf"));
    PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld = 0;
    // The second receipt gets number 2, after the unprinted one.
    EXPECT_TRUE(PrintKassaBon({Regel("Zaag", 1, 20, 19)}));
    EXPECT_EQ(waarde("select max(NR) from KASSABON").toInt(), 2);
}

// The receipt is laid out for A5; a job that names no paper (as a new workstation's) prints it
// on A5, not on the printer's A4 with its right half empty.
TEST_P(KassabonTest, AJobWithoutPaperPrintsTheReceiptOnA5)
{
    // An empty paper name stands for a job that names no paper.
    PrinterInstellingen[PrintopdrachtKassabon].papierformaat = QString();
    PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld = 0;
    QTemporaryDir map;
    const QString pdf = map.filePath("bon.pdf");
    ReportPrinter::redirectToFile(pdf);
    ASSERT_TRUE(PrintKassaBon({Regel("Zaag", 1, 20, 19)}));
    QProcess info;
    // Reads the PDF's page size with the pdfinfo tool, waiting up to thirty seconds.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString uit = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(uit.contains(QStringLiteral("(A5)"))) << uit.toStdString();
}

TEST_P(KassabonTest, NoSlotForTheNumberWritesNothing)
{
    voerUit("drop table KASSABON");
    // With the table gone the next number is 0, and printing stops there. Each call shows the
    // server error once.
    EXPECT_EQ(VolgendKassabonNr(), 0);
    EXPECT_FALSE(PrintKassaBon({Regel("Schroef", 1, 2, 19)}));
    EXPECT_EQ(meldingen().getoond, QStringList(2, "Fout in verbinding met server bij query 109"));
}

ZELK_ON_BOTH_SERVERS(KassabonTest);

TEST(KassabonTotalen, VatPerLineAtItsOwnRate)
{
    struct Case
    {
        const char *naam;
        QList<KassabonRegel> regels;
        KassabonTotalen verwacht;
    };
    // Worked examples. 19.4 is within one point of 19, so both lines go to high, each at its own
    // rate: 1.90 + 1.94 = 3.84. 10.125 at 6% gives ex 10.12 and VAT 0.61. 9 matches neither rate:
    // 0.90 goes to overig.
    const Case cases[] = {
        {"within one point of the high rate counts as high", {{19.0, 10}, {19.4, 10}},
         {20, 0, 3.84, 0}},
        {"low rate", {{6, 10.125}}, {10.12, 0.61, 0, 0}},
        {"zero rate adds only to ex", {{0, 7}}, {7, 0, 0, 0}},
        {"another rate is kept apart", {{9, 10}}, {10, 0, 0, 0.9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // The low and high rates are passed as fractions, while each line carries its rate in
        // percent.
        const KassabonTotalen t = BerekenKassabonTotalen(c.regels, 0.06, 0.19);
        EXPECT_NEAR(t.ex, c.verwacht.ex, 1e-9);
        EXPECT_NEAR(t.laag, c.verwacht.laag, 1e-9);
        EXPECT_NEAR(t.hoog, c.verwacht.hoog, 1e-9);
        EXPECT_NEAR(t.overig, c.verwacht.overig, 1e-9);
    }
}
