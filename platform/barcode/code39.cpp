/*
 * Turns a text into Code 39 element widths by letting Zint encode it and reading back the bars of
 * its vector output. The other two functions draw such a pattern as rectangles or measure its
 * width at a chosen narrow width and ratio. The pattern string is the only link between pattern,
 * bars and width.
 */
#include "platform/barcode/code39.h"

#include <zint.h>

#include <memory>
#include <vector>

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

QString stripStartStop(const QString &value)
{
    // Both asterisks must be present and the value longer than one character. "*AB*" becomes "AB",
    // "*" stays as it is, and "**" becomes empty and is refused below.
    if (value.size() > 1 && value.startsWith(u'*') && value.endsWith(u'*'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

std::optional<QString> Code39::pattern(const QString &value)
{
    const QByteArray data = stripStartStop(value).toLatin1();
    if (data.isEmpty())
        return std::nullopt;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return std::nullopt;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->option_2 = 0; // no check digit
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    if (ZBarcode_Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return std::nullopt;

    // Zint's vector output gives the bars; the spaces are the gaps between them. Its narrow
    // element is the smallest bar, anything wider is wide.
    std::vector<std::pair<float, float>> barsX;
    for (auto *r = symbol->vector->rectangles; r; r = r->next)
        barsX.emplace_back(r->x, r->width);
    if (barsX.empty())
        return std::nullopt;
    float narrow = barsX.front().second;
    for (const auto &b : barsX)
        narrow = std::min(narrow, b.second);
    // Wide means more than 1.5 narrow widths; with a narrowest bar of 1 and Zint's ratio of 2, a
    // bar 2 wide gives 'w'.
    const auto letter = [narrow](float w) { return w > narrow * 1.5f ? u'w' : u'n'; };

    QString out;
    int elementsInChar = 0;
    for (size_t i = 0; i < barsX.size(); ++i) {
        out += letter(barsX[i].second);
        ++elementsInChar;
        if (i + 1 == barsX.size())
            break;
        const float gap = barsX[i + 1].first - (barsX[i].first + barsX[i].second);
        // After the ninth element of a character, the next gap is the space between characters; it
        // is written as ' ' and not measured. For example, start, one character and stop give 27
        // letters and two spaces.
        if (elementsInChar == 9) { // a character is 5 bars and 4 spaces; then the gap
            out += u' ';
            elementsInChar = 0;
        } else {
            out += letter(gap);
            ++elementsInChar;
        }
    }
    return out;
}

QList<QRectF> Code39::bars(const QString &pattern, double narrowMm, double ratio, double heightMm)
{
    QList<QRectF> out;
    double x = 0;
    bool bar = true;
    for (const QChar c : pattern) {
        // Every character begins with a bar, so the colour is reset after the gap.
        if (c == u' ') { // gap between characters, a narrow space
            x += narrowMm;
            bar = true;
            continue;
        }
        const double w = c == u'w' ? narrowMm * ratio : narrowMm;
        if (bar)
            out.append(QRectF(x, 0, w, heightMm));
        x += w;
        bar = !bar;
    }
    return out;
}

double Code39::width(const QString &pattern, double narrowMm, double ratio)
{
    double x = 0;
    // A ' ' counts as one narrow width, as in bars: "nwn" at 0.25 mm and ratio 2.5 is 0.25 + 0.625
    // + 0.25 = 1.125 mm.
    for (const QChar c : pattern)
        x += c == u'w' ? narrowMm * ratio : narrowMm;
    return x;
}
