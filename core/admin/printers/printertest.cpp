/*
 * Builds a page that lists the settings of one print job and prints it with those same settings.
 * Maak lays out a title band of caption and value label pairs plus a footer, then StelPrinterIn
 * applies the job's record to the report. Druk prints whatever Maak returns. A job number outside
 * 1..AantalPrintopdrachten gives a titled, empty A4 portrait report.
 */
#include "core/admin/printers/printertest.h"

#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/printopdrachten.h"
#include "platform/print/reportprinter.h"

namespace {

QString jaNee(int v)
{
    return v != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee");
}

} // namespace

std::unique_ptr<Report> TdlgPrinterTest::Maak(int RapportNr)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Test printer");
    // A4 portrait is only the starting point; StelPrinterIn applies the job's own page settings at
    // the end.
    report->page.paper = ReportPageSetup::Paper::A4;
    report->page.orientation = QPageLayout::Portrait;
    // For an unknown job no bands are filled and StelPrinterIn is not called.
    if (RapportNr < 1 || RapportNr > AantalPrintopdrachten)
        return report;
    const TPrinterInstelling &r = PrinterInstellingen[size_t(RapportNr)];

    // The pairs are printed in this order, one line each.
    const QList<std::pair<QString, QString>> regels = {
        {QStringLiteral("Printernaam:"), r.printernaam},
        {QStringLiteral("papierformaat:"), r.papierformaat},
        {QStringLiteral("Hoogte:"), QString::number(r.PaginaHoogte)},
        {QStringLiteral("Breedte:"), QString::number(r.PaginaBreedte)},
        {QStringLiteral("Papierlade:"), r.papierlade},
        {QStringLiteral("Kopieën:"), QString::number(r.kopieen)},
        {QStringLiteral("Gegenereerd door:"),
         r.kopieendoor == 1 ? QStringLiteral("Zelk") : QStringLiteral("Printer")},
        {QStringLiteral("Oriëntatie"),
         r.orientatie != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait")},
        {QStringLiteral("Lettertype:"), r.fontnaam},
        {QStringLiteral("Marge Links:"), QString::number(r.margeLinks)},
        {QStringLiteral("marge Rechts:"), QString::number(r.margerechts)},
        {QStringLiteral("Marge Boven:"), QString::number(r.margeboven)},
        {QStringLiteral("Marge Onder:"), QString::number(r.margeOnder)},
        {QStringLiteral("Rijen:"), QString::number(r.Rijen)},
        {QStringLiteral("Kolommen:"), QString::number(r.kolommen)},
        {QStringLiteral("Eerst afdrukvoorbeeld:"), jaNee(r.Afdrukvoorbeeld)},
        {QStringLiteral("Dialoog tonen:"), jaNee(r.DialoogTonen)},
    };
    ReportBand &title = report->titleBand;
    QFont kop(QStringLiteral("Arial"), 16, QFont::Bold);
    auto &kopLabel =
        title.add<ReportLabel>(QRectF(0, 0, 180, 10), QStringLiteral("Zelk Printer test pagina"));
    kopLabel.font = kop;
    // The first line starts below the heading, which is 10 high. Each pair is 6 high with a step
    // of 7, so the 17 pairs leave y at 15 + 17 × 7 = 134.
    double y = 15;
    for (const auto &[caption, waarde] : regels) {
        title.add<ReportLabel>(QRectF(0, y, 60, 6), caption);
        title.add<ReportLabel>(QRectF(65, y, 115, 6), waarde);
        y += 7;
    }
    // toepassing sits 3 below the last pair. With y at 134 it is placed at 137, and the band
    // becomes 144 high.
    title.add<ReportLabel>(QRectF(0, y + 3, 180, 6), r.toepassing);
    // The height of y + 10 covers the toepassing label, which ends at y + 9.
    title.height = y + 10;
    report->pageFooter.height = 8;
    report->pageFooter.add<ReportLabel>(QRectF(0, 1, 180, 6), QStringLiteral("Voettekst..."));
    // Applied last, so the job's printer and page settings win over the defaults set above.
    StelPrinterIn(RapportNr, *report);
    return report;
}

bool TdlgPrinterTest::Druk(int RapportNr)
{
    const std::unique_ptr<Report> report = Maak(RapportNr);
    // The report lives only until the print call returns.
    return ReportPrinter::print(*report);
}
