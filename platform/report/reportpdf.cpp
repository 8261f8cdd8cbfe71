/*
 * Writes a rendered report to a PDF at 1200 dpi, the same resolution ReportMetrics measures text
 * at, so lines break as they were laid out; the scale is 1200 / 25.4, about 47.24 pixels per
 * millimetre.
 */
#include "platform/report/reportpdf.h"

#include "platform/report/report.h"
#include "platform/report/reportpainter.h"

#include <QPainter>
#include <QPdfWriter>

bool ReportPdf::write(Report &report, const QString &path)
{
    return write(report.render(), path);
}

bool ReportPdf::write(const ReportDocument &document, const QString &path)
{
    // An empty document produces no file and returns false.
    if (document.pages.empty())
        return false;
    QPdfWriter writer(path);
    constexpr int Dpi = 1200;
    writer.setResolution(Dpi);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Zelk"));
    writer.setPageLayout(document.fullPageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // QPdfWriter already has a first page open, so a new page is started only before the
        // second and later pages.
        if (i > 0)
            writer.newPage();
        paintReportPage(painter, document.pages[i], Dpi / 25.4);
    }
    return painter.end();
}
