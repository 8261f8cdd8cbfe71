#pragma once

#include <QString>

class Report;
struct ReportDocument;

// Sends a report to the printer of its page setup through QPrinter; the tray goes to CUPS as
// the job's media source. A printer index that no longer exists prints on the default printer.
// "PDF-bestand" writes a new PDF file into its folder, and that counts as printed.
class ReportPrinter
{
public:
    // True only when the printer accepted every page; then the report's afterPrint runs.
    static bool print(Report &report);
    static bool print(Report &report, const ReportDocument &document);

    // The printer name a document goes to (the default printer for an unknown index).
    static QString printerFor(const ReportDocument &document);

    // The file the last print wrote when it went to "PDF-bestand"; empty otherwise.
    static QString lastPdfFile();

    // Tests: print into this PDF file instead of a printer (empty restores the printers).
    static void redirectToFile(const QString &pdfPath);
};
