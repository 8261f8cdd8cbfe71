/*
 * Builds the elements that back ends draw, and reads a finished document back. It gives the paper
 * size with orientation applied, and a margin-free full-page layout. It also lists the text
 * elements with their page numbers and top-left positions.
 */
#include "platform/report/reportdocument.h"

ReportElement ReportElement::filled(const QRectF &rect, const QColor &color)
{
    ReportElement e;
    e.kind = Kind::Fill;
    e.rect = rect;
    e.color = color;
    return e;
}

ReportElement ReportElement::drawnLine(const QLineF &line, double penMm, const QColor &color)
{
    ReportElement e;
    e.kind = Kind::Line;
    e.line = line;
    e.penMm = penMm;
    e.color = color;
    return e;
}

QSizeF ReportDocument::paperMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout ReportDocument::fullPageLayout() const
{
    QPageLayout layout(pageSize, orientation, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QList<RecordedText> ReportDocument::texts() const
{
    QList<RecordedText> out;
    // p counts from 0, and the recorded page adds 1, so the first page reads as 1.
    for (size_t p = 0; p < pages.size(); ++p)
        for (const ReportElement &e : pages[p].elements)
            if (e.kind == ReportElement::Kind::Text)
                out.append({int(p + 1), e.rect.x(), e.rect.y(), e.text});
    return out;
}

QStringList ReportDocument::textsOnPage(int page) const
{
    QStringList out;
    // Page numbers outside 1 to pages.size() give an empty list instead of indexing out of range.
    if (page < 1 || page > int(pages.size()))
        return out;
    for (const ReportElement &e : pages[size_t(page - 1)].elements)
        if (e.kind == ReportElement::Kind::Text)
            out.append(e.text);
    return out;
}
