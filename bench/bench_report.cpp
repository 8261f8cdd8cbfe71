// Renders a ten-page list with a logo and 300 detail lines to PDF, through the report engine
// and, as the baseline, by drawing the same texts straight onto a QPdfWriter.
#include "platform/report/report.h"
#include "platform/report/reportpdf.h"
#include "platform/report/reportsource.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The 300 rows split evenly over ten pages, so LinesPerPage is 30; the raw benchmark indexes rows
// with it and assumes the engine breaks pages at the same row.
constexpr int Lines = 300;
constexpr int Pages = 10;
constexpr int LinesPerPage = Lines / Pages;

// A 600 by 300 white image with a dark blue block inset 50 px on every side, drawn into a 60 by 20
// mm box by both benchmarks.
QImage logo()
{
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(50, 50, 500, 200, Qt::darkBlue);
    return img;
}

// Row i (from 1) gets ARTNR 10000 + i, AANTAL cycling through 1 to 7 (i = 1 gives 2, i = 7 gives
// 1) and TOTAAL i * 12.345, so row 2 totals 24.69.
QList<QVariantMap> rows()
{
    QList<QVariantMap> out;
    for (int i = 1; i <= Lines; ++i)
        out.append({{QStringLiteral("ARTNR"), 10000 + i},
                    {QStringLiteral("OMSCHR"),
                     QStringLiteral("Artikel nummer %1 met omschrijving").arg(i)},
                    {QStringLiteral("AANTAL"), i % 7 + 1},
                    {QStringLiteral("TOTAAL"), i * 12.345}});
    return out;
}

// The report is built and laid out once; only ReportPdf::write is timed.
void BM_ReportToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapport.pdf"));
    ListSource source(rows());
    Report report;
    // The report keeps a pointer, so source must outlive it; both live until the function returns.
    report.rows = &source;
    report.page.marginsMm = QMarginsF(10, 15, 10, 20);
    report.pageHeader.height = 25;
    // Band coordinates are in mm from the margins: the raw baseline adds the left margin 10 and
    // top margin 15, so x 130 becomes 140.
    report.pageHeader.add<ReportImage>(QRectF(130, 0, 60, 20), logo());
    report.pageHeader.add<ReportLabel>(QRectF(0, 0, 100, 8), QStringLiteral("Artikellijst"));
    // A4 is 297 mm; minus margins 15 and 20, header 25 and footer 10 leaves 227 mm, and 227 / 7.5
    // fits 30 rows, which gives the ten pages checked below.
    report.detail.height = 7.5;
    report.detail.alternateColor = QColor(235, 235, 235);
    report.detail.add<ReportField>(QRectF(0, 1, 20, 5), QStringLiteral("ARTNR"));
    report.detail.add<ReportField>(QRectF(22, 1, 100, 5), QStringLiteral("OMSCHR"));
    report.detail.add<ReportField>(QRectF(125, 1, 20, 5), QStringLiteral("AANTAL"));
    // The raw baseline renders this format as Dutch-locale two-decimal text.
    auto &total = report.detail.add<ReportField>(QRectF(150, 1, 40, 5), QStringLiteral("TOTAAL"),
                                                 QStringLiteral("#,##0.00"));
    total.alignment = Qt::AlignRight | Qt::AlignTop;
    report.pageFooter.height = 10;
    auto &pag = report.pageFooter.add<ReportLabel>(QRectF(0, 2, 50, 5), QString());
    // The text is filled at print time; the lambda holds report by reference, so the count is only
    // known after layout.
    pag.onPrint = [&](QString &t) {
        t = QStringLiteral("pag. %1 van %2").arg(report.pageNumber()).arg(report.pageCount());
    };
    // Checked before timing; after SkipWithError the timed loop runs no iterations.
    if (report.prepare() != Pages)
        state.SkipWithError("layout does not give ten pages");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportPdf::write(report, path));
    // The rate counter multiplies 10 by the iterations and divides by elapsed time, giving pages
    // per second.
    state.counters["pages/s"] =
        benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

void BM_RawPdfWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.pdf"));
    const QList<QVariantMap> data = rows();
    const QImage picture = logo();
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    for (auto _ : state) {
        // A new writer each iteration overwrites the same file, so setup is timed too.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&writer);
        p.setFont(QFont(QStringLiteral("Arial"), 10));
        // Dots per mm at 1200 dpi, about 47.24.
        const double s = 1200 / 25.4;
        for (int page = 0; page < Pages; ++page) {
            if (page > 0)
                writer.newPage();
            p.drawImage(QRectF(140 * s, 15 * s, 60 * s, 20 * s), picture);
            p.drawText(QRectF(10 * s, 15 * s, 100 * s, 8 * s), QStringLiteral("Artikellijst"));
            for (int i = 0; i < LinesPerPage; ++i) {
                const QVariantMap &r = data[page * LinesPerPage + i];
                // Top margin 15 + header 25 + field offset 1 gives 41 mm; the 30th row starts at
                // 258.5 mm.
                const double y = (41 + i * 7.5) * s;
                p.drawText(QRectF(10 * s, y, 20 * s, 5 * s), r[QStringLiteral("ARTNR")].toString());
                p.drawText(QRectF(32 * s, y, 100 * s, 5 * s),
                           r[QStringLiteral("OMSCHR")].toString());
                p.drawText(QRectF(135 * s, y, 20 * s, 5 * s),
                           r[QStringLiteral("AANTAL")].toString());
                p.drawText(QRectF(160 * s, y, 40 * s, 5 * s), Qt::AlignRight,
                           dutch.toString(r[QStringLiteral("TOTAAL")].toDouble(), 'f', 2));
            }
            // 297 - bottom margin 20 - footer 10 + offset 2 gives 269 mm, the engine's footer
            // position.
            p.drawText(QRectF(10 * s, 269 * s, 50 * s, 5 * s),
                       QStringLiteral("pag. %1 van %2").arg(page + 1).arg(Pages));
        }
        // Ends the PDF within the timed iteration.
        p.end();
    }
    state.counters["pages/s"] =
        benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RawPdfWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is set, so it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Removes the benchmark's own flags from argc/argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
