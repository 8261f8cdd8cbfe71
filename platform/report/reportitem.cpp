/*
 * Items work in two steps each time a band prints. prepare evaluates the item against the current
 * rows, runs its hook, and reports how much the band must grow. draw then turns what prepare
 * stored into page elements at the band's origin, so it must follow prepare for the same printing.
 * Expressions gather sums and counts through accumulate between resets, apart from prepare.
 */
#include "platform/report/reportitem.h"

#include "platform/barcode/code39.h"
#include "platform/report/displaymask.h"
#include "platform/report/reportmetrics.h"
#include "platform/report/reportsource.h"

double ReportItem::prepare(const ItemContext &)
{
    return 0;
}

double TextItem::prepare(const ItemContext &ctx)
{
    printed_ = valueText(ctx);
    if (onPrint)
        onPrint(printed_);
    // Texts from the database and the settings end their lines in either order of CR and LF.
    printed_.replace(QStringLiteral("\n\r"), QStringLiteral("\n"))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n');
    // An unset font or colour falls back to the report's own, looked up at every prepare.
    usedFont_ = font.value_or(ctx.reportFont());
    usedColor_ = color.value_or(ctx.reportFontColor());
    if (wordWrap)
        printed_ = ReportMetrics::breakLongWords(printed_, usedFont_, geometry.width());
    // Without autoStretch the height stays the design height; with it the text can only make the
    // item taller. Example: a 5 mm field whose text measures 12 mm returns 7, and the band grows
    // by 7.
    height_ = geometry.height();
    if (autoStretch && !printed_.isEmpty()) {
        const int flags = int(alignment) | (wordWrap ? int(Qt::TextWordWrap) : 0);
        height_ = std::max(height_, ctx.textHeight(printed_, usedFont_, geometry.width(), flags));
    }
    return height_ - geometry.height();
}

void TextItem::draw(QPointF bandOrigin, std::vector<ReportElement> &out) const
{
    // An empty text emits no element at all.
    if (printed_.isEmpty())
        return;
    ReportElement e;
    e.kind = ReportElement::Kind::Text;
    // Uses the stretched height from prepare, not the design height.
    e.rect = QRectF(geometry.topLeft() + bandOrigin, QSizeF(geometry.width(), height_));
    e.text = printed_;
    e.font = usedFont_;
    e.color = usedColor_;
    e.flags = int(alignment) | (wordWrap ? int(Qt::TextWordWrap) : 0);
    out.push_back(std::move(e));
}

QString ReportField::valueText(const ItemContext &ctx) const
{
    const ReportSource *rows = ctx.rows();
    // Bands without rows print the field empty.
    return rows ? formatWithMask(rows->value(field), mask) : QString();
}

void ReportExpression::accumulate(const ReportSource &rows)
{
    ++count_;
    // Count counts every accumulated row; Sum adds the field's number, taking 0 when numberOf
    // reads none.
    if (aggregate == Aggregate::Sum)
        sum_ += numberOf(rows.value(field)).value_or(0);
}

QString ReportExpression::valueText(const ItemContext &) const
{
    return formatWithMask(result(), mask);
}

void ReportImage::draw(QPointF bandOrigin, std::vector<ReportElement> &out) const
{
    if (image.isNull())
        return;
    ReportElement e;
    e.kind = ReportElement::Kind::Image;
    e.rect = geometry.translated(bandOrigin);
    e.image = image;
    e.keepAspect = keepAspect;
    out.push_back(std::move(e));
}

void ReportShape::draw(QPointF bandOrigin, std::vector<ReportElement> &out) const
{
    const QRectF r = geometry.translated(bandOrigin);
    switch (kind) {
    case Kind::Rectangle: {
        if (fill)
            out.push_back(ReportElement::filled(r, *fill));
        ReportElement e;
        e.kind = ReportElement::Kind::Frame;
        e.rect = r;
        e.color = color;
        e.penMm = penMm;
        out.push_back(std::move(e));
        break;
    }
    case Kind::HorizontalLine:
        out.push_back(ReportElement::drawnLine(
            QLineF(r.left(), r.center().y(), r.right(), r.center().y()), penMm, color));
        break;
    case Kind::VerticalLine:
        out.push_back(ReportElement::drawnLine(
            QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()), penMm, color));
        break;
    }
}

double ReportBarcode::prepare(const ItemContext &ctx)
{
    printed_ = text;
    // A set field replaces the fixed text, even without rows, which leaves the text empty.
    if (!field.isEmpty())
        printed_ = ctx.rows() ? ctx.rows()->value(field).toString() : QString();
    if (onPrint)
        onPrint(printed_);
    // A text that Code39 cannot encode gives an empty pattern, so draw emits nothing.
    pattern_ = printed_.isEmpty() ? QString() : Code39::pattern(printed_).value_or(QString());
    // Barcodes never grow the band; their bars take the item's design height.
    return 0;
}

void ReportBarcode::draw(QPointF bandOrigin, std::vector<ReportElement> &out) const
{
    if (pattern_.isEmpty())
        return;
    const QPointF at = geometry.topLeft() + bandOrigin;
    for (const QRectF &bar : Code39::bars(pattern_, narrowMm, ratio, geometry.height()))
        out.push_back(ReportElement::filled(bar.translated(at), Qt::black));
}

double TextItem::lineHeight(const ItemContext &ctx) const
{
    // Measures one line in the font chosen by prepare, so it is only meaningful after prepare.
    return ctx.textHeight(QStringLiteral("X"), usedFont_, geometry.width(), 0);
}
