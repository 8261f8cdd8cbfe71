#include "platform/report/reportmetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// Texts are measured as they print on a 1200 dpi printer, so that the preview, the PDF and the
// printer break lines alike.
constexpr double MeasureDpi = 1200.0;

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_Mono);
        const int dpm = int(MeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

double pxToMm(double px)
{
    return px / MeasureDpi * 25.4;
}
double mmToPx(double mm)
{
    return mm / 25.4 * MeasureDpi;
}

} // namespace

double ReportMetrics::textWidth(const QString &text, const QFont &font)
{
    const QFontMetricsF fm(font, &measureDevice());
    return pxToMm(
        fm.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop, text).width());
}

double ReportMetrics::textHeight(const QString &text, const QFont &font, double widthMm, int flags)
{
    const QFontMetricsF fm(font, &measureDevice());
    return pxToMm(fm.boundingRect(QRectF(0, 0, mmToPx(widthMm), 1e7), flags, text).height());
}
