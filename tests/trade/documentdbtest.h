/*
 * Test base for the sales document tests. It points the global connection settings at the scratch
 * database, connects a TdmZelkDatabase module, creates the tables those documents read, and sends
 * printed output to a PDF file in a temporary directory. SetUp saves the global connection and
 * printer settings. TearDown undoes its own steps in reverse order and then restores those
 * settings, so no test leaves its settings behind for the next one. Helpers insert debtor and
 * invoice rows, collect the trimmed texts of a rendered document and count free database slots,
 * and m reaches the scripted messages.
 */
#pragma once

#include "core/meldingen.h"
#include "core/printerinstelling.h"
#include "core/querycatalogus.h"
#include "core/zelkdatabase.h"
#include "core/zelkinstellingen.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"

#include "support/dbtest.h"

#include <QTemporaryDir>

// A connected database module on a scratch database with the tables the sales documents read,
// scripted messages and printing into a PDF file instead of a printer.
class DocumentDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Both globals are copied before they are overwritten, so that TearDown can put them back.
        opgeslagenVerbinding = Verbinding;
        opgeslagenPrinters = PrinterInstellingen;
        Verbinding.Protocol = scratch->protocol();
        Verbinding.Host = scratch->host();
        Verbinding.Port = QString::number(scratch->port());
        Verbinding.Database = scratch->database();
        Verbinding.Login = scratch->user();
        Verbinding.Password = scratch->password();
        // Exactly one of the two dialect flags is set, and the query catalogue is filled for that
        // dialect.
        IsMySQL = scratch->isMySQL();
        IsFirebird = !scratch->isMySQL();
        VulQueryCatalogus(IsMySQL, IsFirebird);
        auto gescript = std::make_unique<GescripteMeldingen>();
        // m keeps a raw pointer while ownership moves to zetMeldingen. It points at the installed
        // messages until TearDown replaces them with nullptr.
        m = gescript.get();
        zetMeldingen(std::move(gescript));
        module = std::make_unique<TdmZelkDatabase>();
        // A 1 ms pause between connection attempts keeps any retries from slowing the tests down.
        module->PauzeTussenPogingenMs = 1;
        // A fatal failure here ends SetUp, and the test body then doesn't run.
        ASSERT_EQ(module->Verbind(), 0);
        maakTabellen();
        ASSERT_TRUE(pdfMap.isValid());
        // From here on, every print is written to afdruk.pdf in the temporary directory instead of
        // going to a printer.
        ReportPrinter::redirectToFile(pdfMap.filePath(QStringLiteral("afdruk.pdf")));
    }

    void TearDown() override
    {
        // An empty path ends the redirection.
        ReportPrinter::redirectToFile({});
        module.reset();
        zetMeldingen(nullptr);
        Verbinding = opgeslagenVerbinding;
        PrinterInstellingen = opgeslagenPrinters;
        DatabaseTest::TearDown();
    }

    // scratch->exec returns an empty string on success, and anything else fails the test with the
    // statement attached. Being an ASSERT inside a helper, it returns only from sql, so the
    // calling test keeps running.
    void sql(const QString &opdracht) { ASSERT_EQ(scratch->exec(opdracht), QString()) << opdracht.toStdString(); }

    void maakTabellen()
    {
        const bool my = scratch->isMySQL();
        // MySQL gets DOUBLE and TEXT for amounts and long texts, and Firebird gets FLOAT and BLOB
        // SUB_TYPE TEXT.
        const QString getal = my ? QStringLiteral("DOUBLE") : QStringLiteral("FLOAT");
        const QString tekst = my ? QStringLiteral("TEXT") : QStringLiteral("BLOB SUB_TYPE TEXT");
        sql(QStringLiteral("CREATE TABLE DEBIT (FAKTNR BIGINT DEFAULT 0, DATUM DATE, KLANTNR INTEGER, "
                           "NAAM VARCHAR(30), BEDRAGEX %1, BEDRAGINC %1, GEPRINT CHAR(1), BETAALD CHAR(1), "
                           "FAKTUUR %2, ORDERNR VARCHAR(80), AANMANING INTEGER DEFAULT 0, AANMDATUM DATE, "
                           "VERWERKT CHAR(1), PROJECTNUMMER BIGINT)")
                .arg(getal, tekst));
        // On MySQL, FAKTUUR also gets an auto-increment id as its primary key; on Firebird, %1 is
        // left empty.
        sql(QStringLiteral("CREATE TABLE FAKTUUR (%1FAKTNR INTEGER DEFAULT 0, DATUM VARCHAR(5), "
                           "ARTNR VARCHAR(8), OMSCHR VARCHAR(30), OMSCHR2 VARCHAR(50), AANTAL %2, "
                           "STUKPR %2, KORTING %2, TOTAAL %2, BTWPERC %2, BTW %2, TOTAALINC %2)")
                .arg(my ? QStringLiteral("id INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY, ") : QString(), getal));
        sql(QStringLiteral("CREATE TABLE KLANTEN (Klantnr INTEGER DEFAULT 0, Voorl VARCHAR(8), "
                           "Naam VARCHAR(30), Tav VARCHAR(30), Straat VARCHAR(30), Woonplaats VARCHAR(30), "
                           "Postcode VARCHAR(15), Fakttav VARCHAR(30), Faktstraat VARCHAR(30), "
                           "Faktplaats VARCHAR(30), FaktPostco VARCHAR(15), BTWNR VARCHAR(20))"));
        sql(QStringLiteral("CREATE TABLE EXTRATXT (TITEL VARCHAR(100), TEKST %1)").arg(tekst));
        sql(QStringLiteral("CREATE TABLE ARTIKEL2 (NR INTEGER, OMSCHR VARCHAR(30), MULTIART CHAR(1))"));
        sql(QStringLiteral("CREATE TABLE SETART (SETARTIKEL INTEGER, ARTIKEL INTEGER)"));
        sql(QStringLiteral("CREATE TABLE BDATA (VELDNAAM VARCHAR(30), WAARDE VARCHAR(80))"));
    }

    // klantnr and projectnummer go in unquoted, so the default "NULL" stores SQL NULL and a number
    // is stored as a number. ordernr is quoted.
    void debiteur(int faktnr, const QString &klantnr, const QString &ordernr,
                  const QString &projectnummer = QStringLiteral("NULL"))
    {
        sql(QStringLiteral("INSERT INTO DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, ORDERNR, PROJECTNUMMER) "
                           "VALUES (%1, '2026-03-05', %2, 'Klant', '%3', %4)")
                .arg(faktnr).arg(klantnr, ordernr, projectnummer));
    }

    // A FAKTUUR line as the counter sale writes it: amounts from quantity, price and percentage.
    void regel(int faktnr, const QString &artnr, const QString &omschr, double aantal, double stukpr,
               double btwperc, const QString &datum = QStringLiteral("     "))
    {
        // Nothing is rounded here. For example, 1 × 10,03 at 21 % stores TOTAAL 10.03, BTW 2.1063
        // and TOTAALINC 12.1363, which leaves all rounding to the code under test. The default
        // date is five spaces, the width of DATUM.
        const double totaal = aantal * stukpr;
        sql(QStringLiteral("INSERT INTO FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, "
                           "KORTING, TOTAAL, BTWPERC, BTW, TOTAALINC) VALUES (%1, '%2', '%3', '%4', '', "
                           "%5, %6, 0, %7, %8, %9, %10)")
                .arg(faktnr)
                .arg(datum, artnr, omschr)
                .arg(aantal)
                .arg(stukpr)
                .arg(totaal)
                .arg(btwperc)
                .arg(totaal * btwperc / 100)
                .arg(totaal * (1 + btwperc / 100)));
    }

    static QStringList teksten(const ReportDocument &doc)
    {
        QStringList uit;
        // Texts are trimmed, so padded fields compare equal to their plain value.
        for (const RecordedText &t : doc.texts())
            uit << t.text.trimmed();
        return uit;
    }

    int vrijeSlots() const
    {
        int n = 0;
        // Slots are numbered from 1 to AantalSlots inclusive.
        for (int s = 1; s <= TdmZelkDatabase::AantalSlots; ++s)
            n += module->InGebruik(s) ? 0 : 1;
        return n;
    }

    std::unique_ptr<TdmZelkDatabase> module;
    GescripteMeldingen *m = nullptr;
    QTemporaryDir pdfMap;
    TVerbindingsInstellingen opgeslagenVerbinding;
    // Sized one beyond AantalPrintopdrachten to match PrinterInstellingen, which is copied into it
    // and back whole.
    std::array<TPrinterInstelling, AantalPrintopdrachten + 1> opgeslagenPrinters;
};
