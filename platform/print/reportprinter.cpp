/*
 * Prints a rendered report through QPrinter, either on a real printer or into a PDF file. print
 * picks the target first: a test redirect path or the "PDF-bestand" printer means PDF output,
 * anything else the printer named by the document's index. It then sets layout, copies and tray,
 * and paints every page. Only when the painter ends without error does it record the PDF path,
 * notify listeners and call the report's notifyPrinted. redirect and lastPdf are shared statics:
 * lastPdf is cleared when each print starts and set only on success.
 */
#include "platform/print/reportprinter.h"

#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"
#include "platform/report/report.h"
#include "platform/report/reportpainter.h"

#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

namespace {

QString &redirect()
{
    static QString path;
    return path;
}

QString &lastPdf()
{
    static QString path;
    return path;
}

// Qt's CUPS print engine takes extra job options (name, value, name, value ...) under this
// property key; it is how a tray reaches CUPS through QPrinter.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A bin of 0 or less leaves the tray to the printer. Otherwise the media-source option is appended
// to the options the engine already holds; a bin that matches no tray is ignored.
void chooseTray(QPrinter &printer, const QString &name, int bin)
{
    if (bin <= 0)
        return;
    for (const PrinterTray &tray : PrinterList::trays(name)) {
        if (tray.number == bin && !tray.source.isEmpty()) {
            QStringList options = printer.printEngine()->property(CupsOptionsKey).toStringList();
            options << QStringLiteral("media-source") << tray.source;
            printer.printEngine()->setProperty(CupsOptionsKey, options);
            return;
        }
    }
}

} // namespace

QString ReportPrinter::printerFor(const ReportDocument &document)
{
    return PrinterList::nameForIndex(document.printerIndex);
}

bool ReportPrinter::print(Report &report)
{
    return print(report, report.render());
}

bool ReportPrinter::print(Report &report, const ReportDocument &document)
{
    if (document.pages.empty())
        return false;
    // Cleared first, so a failed print leaves lastPdfFile empty instead of showing the previous
    // job's file.
    lastPdf().clear();
    QPrinter printer(QPrinter::HighResolution);
    const QString name = printerFor(document);
    // The redirect wins over the document's printer, so a test never reaches a real printer.
    const bool toPdf = !redirect().isEmpty() || PrinterList::isPdfBestand(name);
    QString pdfFile;
    if (toPdf) {
        pdfFile = redirect().isEmpty() ? PdfBestand::newFile(document.title) : redirect();
        if (pdfFile.isEmpty())
            return false; // the folder can't be made
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else {
        if (name.isEmpty())
            return false;
        printer.setPrinterName(name);
    }
    printer.setDocName(document.title);
    printer.setPageLayout(document.fullPageLayout());
    printer.setFullPage(true);
    // With copiesByProgram the pages are painted that many times in one job: 3 copies of a 2-page
    // document give 6 pages. Otherwise QPrinter gets the count and the pages are painted once.
    const int programCopies = document.copiesByProgram ? document.copies : 1;
    if (!document.copiesByProgram)
        printer.setCopyCount(document.copies);
    if (!toPdf)
        chooseTray(printer, name, document.bin);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printer's dots per inch divided by 25.4: at 600 dpi that is about 23.6 px per mm.
    const double pxPerMm = printer.resolution() / 25.4;
    // newPage is called only between pages, because QPrinter already starts on a page; this also
    // runs across copies, so no blank page comes between them.
    bool first = true;
    for (int copy = 0; copy < programCopies; ++copy) {
        for (const ReportPage &page : document.pages) {
            if (!first && !printer.newPage()) {
                // The painter is ended before returning, so the job is closed even when a page
                // fails.
                painter.end();
                return false;
            }
            first = false;
            paintReportPage(painter, page, pxPerMm);
        }
    }
    // Errors in sending the job show in the printer's state, so the state is checked after end()
    // as well as end()'s own result.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return false;
    lastPdf() = pdfFile;
    // pdfFile is empty for a real printer, so only PDF jobs notify.
    if (!pdfFile.isEmpty())
        PdfBestand::notifyWritten(pdfFile);
    report.notifyPrinted();
    return true;
}

void ReportPrinter::redirectToFile(const QString &pdfPath)
{
    redirect() = pdfPath;
}

QString ReportPrinter::lastPdfFile()
{
    return lastPdf();
}
