/*
 * Exercises the ways a rendered report leaves the program: written straight to a PDF, shown in a
 * preview, sent to a printer, and sent to the "PDF-bestand" entry, which saves a timestamped PDF
 * into a folder. Every test starts from the same receipt-like report and checks results by reading
 * the produced PDFs back with the external tools pdftotext and pdfinfo. PrinterList, ReportPrinter
 * and PdfBestand keep process-wide settings. The fixture therefore swaps in a fake printer list
 * before each test and resets redirection, list and folder afterwards. The afterPrint counter
 * tells outputs that count as printed from those that don't.
 */
#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"
#include "platform/print/reportprinter.h"
#include "platform/report/report.h"
#include "platform/report/reportpdf.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Extracts a PDF's text by running pdftotext with -layout, which keeps columns on their lines, and
// reading its standard output. If the tool is missing or the 30-second wait runs out, the result
// is empty or partial, so callers' contains() checks fail instead of hanging.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A receipt-like report: a title, rows with a money mask, a total and a logo.
struct Fixture : ::testing::Test
{
    QTemporaryDir dir;
    // Two rows keyed by field name. TOTAAL holds plain numbers, so the money mask on the detail
    // band does the formatting: 1234.5 becomes "1.234,50" in the PDF.
    ListSource rows{
        {{{QStringLiteral("OMSCHR"), QStringLiteral("Schroeven")},
          {QStringLiteral("TOTAAL"), 1234.5}},
         {{QStringLiteral("OMSCHR"), QStringLiteral("Moeren")}, {QStringLiteral("TOTAAL"), 2.25}}}};
    Report report;
    // Incremented by the report's afterPrint hook. Tests read it to tell real print jobs from file
    // output, and to see that several copies still fire it once per job.
    int afterPrints = 0;

    void SetUp() override
    {
        report.title = QStringLiteral("Kassabon");
        report.rows = &rows;
        report.titleBand.height = 20;
        report.titleBand.add<ReportLabel>(QRectF(0, 0, 80, 6), QStringLiteral("Kassabon Contant"));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        report.titleBand.add<ReportImage>(QRectF(120, 0, 60, 18), logo);
        report.detail.height = 6;
        report.detail.add<ReportField>(QRectF(0, 0, 80, 5), QStringLiteral("OMSCHR"));
        auto &bedrag = report.detail.add<ReportField>(
            QRectF(100, 0, 30, 5), QStringLiteral("TOTAAL"), QStringLiteral("#,##0.00"));
        bedrag.alignment = Qt::AlignRight | Qt::AlignTop;
        report.afterPrint = [this] { ++afterPrints; };
        // Replaces the machine's printer list with two fake printers, "Kantoor" as default, so
        // results don't depend on the host. PDF-bestand is appended after them, which puts it at
        // index 2.
        PrinterList::replace(
            PrinterList::Replacement{{QStringLiteral("Kantoor"), QStringLiteral("Magazijn")},
                                     QStringLiteral("Kantoor"),
                                     {}});
    }
    // Runs before the temporary directory member is destroyed. It undoes every global setting a
    // test may have made: file redirection is cleared, nullopt restores the real printer list, and
    // the PDF folder is reset.
    void TearDown() override
    {
        ReportPrinter::redirectToFile(QString());
        PrinterList::replace(std::nullopt);
        PdfBestand::setFolder({});
    }

    // The files "PDF-bestand" wrote into its folder.
    QStringList pdfFiles(const QString &folder) const
    {
        // Only regular *.pdf files are listed, sorted by name, so index 0 is the alphabetically
        // first job.
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
};

using ReportOutput = Fixture;

TEST_F(ReportOutput, PdfHoldsTheReportsTexts)
{
    const QString path = dir.filePath(QStringLiteral("bon.pdf"));
    ASSERT_TRUE(ReportPdf::write(report, path));
    const QString text = pdfText(path);
    // The title label, both descriptions and both amounts after the "#,##0.00" mask, which uses a
    // dot for thousands and a comma for decimals.
    for (const char *expected : {"Kassabon Contant", "Schroeven", "1.234,50", "Moeren", "2,25"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(afterPrints, 0); // a file is not a printed document
}

TEST_F(ReportOutput, PdfHasThePaperOfTheReport)
{
    struct Case
    {
        const char *name;
        ReportPageSetup::Paper paper;
        QSizeF customMm;
        QPageLayout::Orientation orientation;
        const char *pdfinfoSize; // width x height as pdfinfo rounds them
    };
    // Expected sizes are the paper in points at 72 per inch. A4 at 210×297 mm gives 595×842, A5
    // landscape swaps 148×210 mm into 595×420, and the custom 100×90 mm sheet gives 283×255.
    const Case cases[] = {
        {"A4 portrait", ReportPageSetup::Paper::A4, {}, QPageLayout::Portrait, "595 x 842 pts"},
        {"A5 landscape", ReportPageSetup::Paper::A5, {}, QPageLayout::Landscape, "595 x 420 pts"},
        {"label sheet",
         ReportPageSetup::Paper::Custom,
         {100, 90},
         QPageLayout::Portrait,
         "283 x 255 pts"},
    };
    for (const Case &c : cases) {
        report.page.paper = c.paper;
        report.page.customMm = c.customMm;
        report.page.orientation = c.orientation;
        const QString path = dir.filePath(QStringLiteral("maat.pdf"));
        ASSERT_TRUE(ReportPdf::write(report, path));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished(30000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.pdfinfoSize))) << c.name << "\n"
                                                                      << out.toStdString();
    }
}

TEST_F(ReportOutput, PdfToAnUnwritablePlaceFails)
{
    // The folders geen/map don't exist, and write must report failure for such a path.
    EXPECT_FALSE(ReportPdf::write(report, dir.filePath(QStringLiteral("geen/map/bon.pdf"))));
}

TEST_F(ReportOutput, PreviewClosedWithoutPrintingReportsNotPrinted)
{
    ReportPreview preview(report);
    preview.show();
    // document() exposes the rendered pages; the title and both rows fit on one page.
    EXPECT_EQ(preview.document().pages.size(), 1u);
    // reject() closes the dialog without printing, so printed() stays false and afterPrint never
    // runs.
    preview.reject();
    EXPECT_FALSE(preview.printed());
    EXPECT_EQ(afterPrints, 0);
}

TEST_F(ReportOutput, PrintingFromThePreviewReportsPrinted)
{
    const QString path = dir.filePath(QStringLiteral("printer.pdf"));
    // Redirection makes the print button write this PDF instead of using a physical printer, so
    // the printed content can be read back.
    ReportPrinter::redirectToFile(path);
    ReportPreview preview(report);
    preview.show();
    preview.printButton()->click();
    preview.reject();
    EXPECT_TRUE(preview.printed());
    EXPECT_EQ(afterPrints, 1);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Schroeven")));
}

TEST_F(ReportOutput, CopiesMadeByTheProgramRepeatThePages)
{
    const QString path = dir.filePath(QStringLiteral("kopieen.pdf"));
    ReportPrinter::redirectToFile(path);
    report.page.copies = 3;
    // With copiesByProgram the program repeats the pages itself instead of asking the printer for
    // copies. The title therefore appears three times in one file, yet afterPrint fires only once
    // for the job.
    report.page.copiesByProgram = true;
    ASSERT_TRUE(ReportPrinter::print(report));
    EXPECT_EQ(pdfText(path).count(QStringLiteral("Kassabon Contant")), 3);
    EXPECT_EQ(afterPrints, 1);
}

TEST_F(ReportOutput, PdfBestandIsListedLastAndIsTheDefaultWithoutPrinters)
{
    // The fake printers come first in their given order, and PDF-bestand comes last.
    EXPECT_EQ(PrinterList::names(),
              (QStringList{QStringLiteral("Kantoor"), QStringLiteral("Magazijn"),
                           QStringLiteral("PDF-bestand")}));
    EXPECT_EQ(PrinterList::defaultName(), QStringLiteral("Kantoor"));
    // An empty replacement means no printers at all. PDF-bestand then becomes the only entry and
    // the default, and it offers no trays.
    PrinterList::replace(PrinterList::Replacement{});
    EXPECT_EQ(PrinterList::names(), QStringList{QStringLiteral("PDF-bestand")});
    EXPECT_EQ(PrinterList::defaultName(), QStringLiteral("PDF-bestand"));
    EXPECT_TRUE(PrinterList::trays(QStringLiteral("PDF-bestand")).isEmpty());
}

TEST_F(ReportOutput, PrintWithoutAnyPrinterWritesAPdfFileAndCountsAsPrinted)
{
    // A folder several levels deep that doesn't exist yet, so printing has to create it.
    const QString folder = dir.filePath(QStringLiteral("nog/niet/gemaakt"));
    PdfBestand::setFolder(folder);
    PrinterList::replace(PrinterList::Replacement{});
    ASSERT_TRUE(ReportPrinter::print(report));
    // The second job gets its own file even within the same second, through the numbering suffix
    // checked in the naming test.
    ASSERT_TRUE(ReportPrinter::print(report));
    EXPECT_EQ(afterPrints, 2);
    const QStringList files = pdfFiles(folder);
    ASSERT_EQ(files.size(), 2) << "each job its own file";
    // Name order puts the first job first; its name begins with the report title followed by the
    // timestamp.
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("Kassabon 20"))) << files.at(0).toStdString();
    // lastPdfFile holds the full path of the most recent job, so only its file name is compared.
    EXPECT_TRUE(files.contains(QFileInfo(ReportPrinter::lastPdfFile()).fileName()));
    for (const QString &file : files)
        EXPECT_TRUE(pdfText(QDir(folder).filePath(file)).contains(QStringLiteral("Schroeven")));
}

TEST_F(ReportOutput, PdfBestandChosenByIndexAndFromThePreview)
{
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    PdfBestand::setFolder(folder);
    // The index picks from the combined list, so the preview's print goes to PDF-bestand instead
    // of the default printer.
    report.page.printerIndex = 2; // "Kantoor", "Magazijn", "PDF-bestand"
    ReportPreview preview(report);
    preview.show();
    preview.printButton()->click();
    EXPECT_TRUE(preview.printed());
    EXPECT_EQ(afterPrints, 1);
    ASSERT_EQ(pdfFiles(folder).size(), 1);
    // The preview reports the saved file with a label whose text starts "Opgeslagen als " and
    // whose tooltip is the full path.
    const auto labels = preview.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *l) {
        return l->text().startsWith(QStringLiteral("Opgeslagen als "))
               && l->toolTip() == ReportPrinter::lastPdfFile();
    })) << "the preview says where the file went";
    preview.reject();
}

TEST_F(ReportOutput, PdfBestandFolderThatCantBeMadeFailsAndIsNotCounted)
{
    // A plain file named "bestand" blocks any folder of that name, so the folder below it can't be
    // created. The job then fails, isn't counted as printed and records no file.
    QFile inWeg(dir.filePath(QStringLiteral("bestand")));
    ASSERT_TRUE(inWeg.open(QIODevice::WriteOnly));
    inWeg.close();
    PdfBestand::setFolder(dir.filePath(QStringLiteral("bestand/Zelk")));
    PrinterList::replace(PrinterList::Replacement{});
    EXPECT_FALSE(ReportPrinter::print(report));
    EXPECT_EQ(afterPrints, 0);
    EXPECT_TRUE(ReportPrinter::lastPdfFile().isEmpty());
}

TEST_F(ReportOutput, PdfBestandNamesEachFileByJobAndTime)
{
    PdfBestand::setFolder(dir.path());
    // A fixed moment, so every expected name is exact.
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 30, 5));
    struct Case
    {
        const char *name;
        const char *job;
        const char *file;
    };
    // A name is the job, a space, the time as year-month-day hour.minute.second, and ".pdf". A
    // taken name gets " (2)", a slash becomes an underscore, an empty job uses "Zelk", and a
    // leading dot is dropped so the file isn't hidden.
    const Case cases[] = {
        {"job and time", "Kassabon", "Kassabon 2026-03-14 09.30.05.pdf"},
        {"same job in the same second", "Kassabon", "Kassabon 2026-03-14 09.30.05 (2).pdf"},
        {"a slash can't make a folder", "Faktuur 12/2026", "Faktuur 12_2026 2026-03-14 09.30.05.pdf"},
        {"a job without a title", "", "Zelk 2026-03-14 09.30.05.pdf"},
        {"no hidden file", ".verborgen", "verborgen 2026-03-14 09.30.05.pdf"},
    };
    for (const Case &c : cases) {
        const QString path = PdfBestand::newFile(QString::fromUtf8(c.job), when);
        EXPECT_EQ(path, dir.filePath(QString::fromUtf8(c.file))) << c.name;
        // Creating each file makes the next case see the name as taken, which is what produces "
        // (2)" in the second case.
        QFile(path).open(QIODevice::WriteOnly); // taken from now on
    }
}

TEST_F(ReportOutput, PrinterIndexNoLongerPresentFallsBackToTheDefault)
{
    struct Case
    {
        const char *name;
        int index;
        const char *printer;
    };
    // With the list Kantoor, Magazijn, PDF-bestand, index 1 picks Magazijn. -1 means no choice,
    // and 5 is past the end; both fall back to the default, Kantoor.
    const Case cases[] = {{"listed printer", 1, "Magazijn"},
                          {"default index", -1, "Kantoor"},
                          {"index beyond the list", 5, "Kantoor"}};
    for (const Case &c : cases) {
        report.page.printerIndex = c.index;
        EXPECT_EQ(ReportPrinter::printerFor(report.render()), QString::fromLatin1(c.printer))
            << c.name;
    }
}

TEST_F(ReportOutput, BarcodeItemDrawsBarsAndHookCanSuppressIt)
{
    // Two label rows: one value wrapped in asterisks, meant for the barcode, and one plain text.
    ListSource labels({{{QStringLiteral("REGEL"), QStringLiteral("*123*")}},
                       {{QStringLiteral("REGEL"), QStringLiteral("tekst")}}});
    Report labelReport;
    labelReport.rows = &labels;
    labelReport.detail.height = 20;
    auto &line = labelReport.detail.add<ReportField>(QRectF(0, 0, 50, 5), QStringLiteral("REGEL"));
    // A value counts as starred only if it has at least two characters and an asterisk at each
    // end, so a lone "*" stays plain text.
    const auto starred = [](const QString &v) {
        return v.size() > 1 && v.startsWith('*') && v.endsWith('*');
    };
    // Hooks change the printed text through the reference. The field blanks starred values and the
    // barcode blanks all others, so each row shows exactly one of the two.
    line.onPrint = [&](QString &text) {
        if (starred(text))
            text.clear();
    };
    auto &code = labelReport.detail.add<ReportBarcode>(QRectF(0, 5, 50, 10));
    code.field = QStringLiteral("REGEL");
    code.onPrint = [&](QString &text) {
        if (!starred(text))
            text.clear();
    };

    const ReportDocument doc = labelReport.render();
    int bars = 0;
    for (const ReportElement &e : doc.pages[0].elements)
        bars += e.kind == ReportElement::Kind::Fill;
    // Only the first row draws bars; the second row's blanked barcode adds no Fill elements.
    EXPECT_EQ(bars, 25); // five characters of five bars each
    // The blanked field and both barcode items add no text, leaving only "tekst".
    EXPECT_EQ(doc.textsOnPage(1), QStringList{QStringLiteral("tekst")});
}

} // namespace
