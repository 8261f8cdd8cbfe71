/*
 * Measures texts in millimetres. It sets Qt font metrics on a shared one-pixel image whose
 * resolution is MeasureDpi, then converts the pixel results back to millimetres. textWidth
 * measures unwrapped text inside a practically unbounded rectangle, and textHeight wraps it in the
 * given width with the caller's flags. breakLongWords puts line breaks inside any run of non-space
 * characters wider than the width, so that word wrap can then keep the run inside that width.
 */
#include "platform/report/reportmetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// Texts are measured as they print on a 1200 dpi printer, so that the preview, the PDF and the
// printer break lines alike.
constexpr double MeasureDpi = 1200.0;

const QImage &measureDevice()
{
    // Built once, on first use. The metrics depend only on the device's dots per metre, so a 1x1
    // mono image is enough: 1200 / 0.0254 + 0.5 gives 47244 dots per metre after truncation.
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

QString ReportMetrics::breakLongWords(const QString &text, const QFont &font, double widthMm)
{
    const QFontMetricsF fm(font, &measureDevice());
    // A width of zero or less returns the text unchanged; otherwise every character would be put
    // on a line of its own.
    const double room = mmToPx(widthMm);
    if (room <= 0)
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // Whitespace, including existing newlines, is copied as it is; only runs of non-space
        // characters are ever split.
        if (text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < n && !text[end].isSpace())
            ++end;
        // Each piece takes as many characters as fit, at least one, and never half a pair.
        qsizetype start = i;
        // Each pass writes out the longest prefix of the rest of the run that fits, then a
        // newline. Example: a run of 10 characters, each 100 px wide, with room of 350 px gives
        // pieces of 3, 3 and 3, and the last character is appended after the loop.
        while (fm.horizontalAdvance(text.mid(start, end - start)) > room) {
            qsizetype cut = start + 1;
            while (cut < end && fm.horizontalAdvance(text.mid(start, cut + 1 - start)) <= room)
                ++cut;
            // If the cut falls between a high and a low surrogate, it steps back one so the pair
            // stays together, unless that would leave the piece empty.
            if (cut < end && text[cut].isLowSurrogate() && cut - 1 > start)
                --cut;
            out += QStringView(text).mid(start, cut - start);
            out += QLatin1Char('\n');
            start = cut;
        }
        out += QStringView(text).mid(start, end - start);
        i = end;
    }
    return out;
}
