/*
 * Test fixture for printing documents from the database module: SetUp saves the print jobs, VAT
 * rates, letterhead and footer lines before the module comes up, and TearDown puts them back only
 * after it has gone, so whatever the module changed in between is overwritten as well. The helpers
 * seed DEBIT and FAKTUUR rows through sql(), set a company name the letterhead can fill in, and
 * read back what a report recorded. Tests call them after SetUp, because they need the scratch
 * database and the module.
 */
#pragma once

#include "core/instellingen/bedrijfsinstellingen.h"
#include "support/moduletest.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"
#include "trade/documenten/dlgdocumentafdruk.h"

#include <QTemporaryDir>

// The program's schema on a scratch database with a connected database module, the VAT rates
// and print jobs restored after each test, and printing into a PDF file instead of a printer.
class DocumentDbTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        opgeslagenPrinters = PrinterInstellingen;
        opgeslagenTarieven = BTWTarieven;
        opgeslagenKop = KopRegel;
        opgeslagenVoet = FaktuurVoetRegel;
        ModuleTest::SetUp();
        // A plain pointer into db, which ModuleTest owns; it is only valid between SetUp and the
        // end of ModuleTest::TearDown.
        module = db.get();
        // A failed ASSERT here leaves SetUp before printing is redirected.
        ASSERT_TRUE(pdfMap.isValid());
        ReportPrinter::redirectToFile(pdfMap.filePath(QStringLiteral("afdruk.pdf")));
    }

    void TearDown() override
    {
        // The redirect is cleared before anything else, so nothing printed while the module shuts
        // down lands in this test's PDF.
        ReportPrinter::redirectToFile({});
        ModuleTest::TearDown();
        PrinterInstellingen = opgeslagenPrinters;
        BTWTarieven = opgeslagenTarieven;
        KopRegel = opgeslagenKop;
        FaktuurVoetRegel = opgeslagenVoet;
    }

    void sql(const QString &opdracht)
    {
        // ASSERT_EQ in a void helper returns only from sql(), not from the calling test, so the
        // caller goes on after a failed statement.
        ASSERT_EQ(scratch->exec(opdracht), QString()) << opdracht.toStdString();
    }

    void debiteur(int faktnr, const QString &klantnr, const QString &ordernr,
                  const QString &projectnummer = QStringLiteral("NULL"))
    {
        // klantnr and projectnummer are placed unquoted, so callers pass SQL literals: the default
        // NULL stores no project, and a text customer number must bring its own quotes.
        sql(QStringLiteral(
                "INSERT INTO DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, ORDERNR, PROJECTNUMMER) "
                "VALUES (%1, '2026-03-05', %2, 'Klant', '%3', %4)")
                .arg(faktnr)
                .arg(klantnr, ordernr, projectnummer));
    }

    // A FAKTUUR line as the counter sale writes it: amounts from quantity, price and percentage.
    void regel(int faktnr, const QString &artnr, const QString &omschr, double aantal,
               double stukpr, double btwperc, const QString &datum = QStringLiteral("     "))
    {
        // For example, aantal 2, stukpr 4.95 and btwperc 21 give TOTAAL 9.9, BTW 2.079 and
        // TOTAALINC 11.979.
        const double totaal = aantal * stukpr;
        // Seventeen significant digits write the double exactly, so the stored amount equals the
        // one computed here.
        const auto getal = [](double v) { return QString::number(v, 'g', 17); };
        sql(QStringLiteral(
                "INSERT INTO FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, "
                "KORTING, TOTAAL, BTWPERC, BTW, TOTAALINC) VALUES (%1, '%2', '%3', '%4', '', "
                "%5, %6, 0, %7, %8, %9, %10)")
                .arg(faktnr)
                .arg(datum, artnr, omschr)
                .arg(getal(aantal), getal(stukpr), getal(totaal), getal(btwperc),
                     getal(totaal * btwperc / 100), getal(totaal * (1 + btwperc / 100))));
    }

    // A letterhead and footer with a company-data placeholder.
    void huisstijl()
    {
        sql(QStringLiteral("UPDATE BDATA SET WAARDE = 'Zelk BV' WHERE VELDNAAM = 'Firmanaam'"));
        KopRegel = {QStringLiteral("[Firmanaam]"), QStringLiteral("Dorpsstraat 1"), {}, {}};
        FaktuurVoetRegel = {QStringLiteral("Bank van [Firmanaam]"), {}, {}};
    }

    // The customer typed in the process-sale dialog of a counter sale.
    static void getypteKlant(TdlgDocumentAfdruk &d)
    {
        d.Naam = QStringLiteral("Jansen");
        d.Tav = QStringLiteral("Inkoop");
        d.Adres = QStringLiteral("Dorpsstraat 3");
        d.Postcode = QStringLiteral("1234 AB");
        d.Plaats = QStringLiteral("UTRECHT");
        d.BTWNr = QStringLiteral("NL001");
        d.Ordernr = QStringLiteral("PO-7");
        d.Tel = QStringLiteral("030-1234567");
    }

    static QStringList teksten(const ReportDocument &doc)
    {
        QStringList uit;
        // Texts come out in the order the report recorded them, trimmed of surrounding blanks.
        for (const RecordedText &t : doc.texts())
            uit << t.text.trimmed();
        return uit;
    }

    int vrijeSlots() const
    {
        int n = 0;
        // Slots are numbered from 1 up to and including AantalSlots.
        for (int s = 1; s <= TdmZelkDatabase::AantalSlots; ++s)
            n += module->InGebruik(s) ? 0 : 1;
        return n;
    }

    TdmZelkDatabase *module = nullptr;
    QTemporaryDir pdfMap;
    std::array<TPrinterInstelling, AantalPrintopdrachten + 1> opgeslagenPrinters;
    std::array<double, AantalBTWTarieven> opgeslagenTarieven{};
    std::array<QString, 4> opgeslagenKop;
    std::array<QString, 3> opgeslagenVoet;
};
