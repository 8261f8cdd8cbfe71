/*
 * Lays a Report out into a ReportDocument. run resets the totals, then walks the title, the column
 * header, each row of the report's rows with its sub-details, and the summary. It starts a new
 * page when a band no longer fits and closes each page with the page footer. printBand decides
 * whether a band moves to a new page, splits over pages or sits in a label column, and emitBand
 * turns it into elements. The layout is also the ItemContext that items prepare against, with
 * rows_ set to the current band's rows. A design wider than the paper is laid out on an enlarged
 * page and then scaled down.
 */
#include "platform/report/reportlayout.h"

#include "platform/report/report.h"
#include "platform/report/reportmetrics.h"
#include "platform/report/reportsource.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double Epsilon = 1e-6; // label heights are divisions of the page

// Only ReportExpression items are gathered; the pointers point into the bands' own item lists.
void collectExpressions(ReportBand &band, std::vector<ReportExpression *> &out)
{
    for (const auto &item : band.items())
        if (auto *e = dynamic_cast<ReportExpression *>(item.get()))
            out.push_back(e);
}

// Elements wholly outside the band are left out; the others keep the band as their clip.
void clipTo(const QRectF &band, std::vector<ReportElement> &out, size_t from)
{
    // Kept elements are moved aside and appended back, so elements before from stay untouched and
    // the order is kept.
    std::vector<ReportElement> kept;
    for (size_t i = from; i < out.size(); ++i) {
        ReportElement &e = out[i];
        // Lines carry their geometry in line rather than rect, so the box spanned by their end
        // points is tested.
        const QRectF area = e.kind == ReportElement::Kind::Line
                                ? QRectF(e.line.p1(), e.line.p2()).normalized()
                                : e.rect;
        // Widened a little, so that a line lying on the band's edge still counts as inside.
        const bool outside = !band.intersects(area.adjusted(-Epsilon, -Epsilon, Epsilon, Epsilon));
        if (outside)
            continue;
        // An existing clip is narrowed rather than replaced, because a band's items may be clipped
        // twice: to the band, then to a split's visible stretch.
        e.clip = e.clip.isNull() ? band : e.clip.intersected(band);
        kept.push_back(std::move(e));
    }
    out.erase(out.begin() + std::ptrdiff_t(from), out.end());
    std::move(kept.begin(), kept.end(), std::back_inserter(out));
}

// Items are placed from the band's left edge, so this is the width the design needs; a band
// without items gives 0.
double rightEdge(const ReportBand &band)
{
    double right = 0;
    for (const auto &item : band.items())
        right = std::max(right, item->geometry.right());
    return right;
}

QFont scaledFont(QFont font, double scale)
{
    // Point sizes scale exactly; pixel sizes are rounded and kept at 1 pixel or more.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}

QRectF scaledRect(const QRectF &r, double scale)
{
    // A null rectangle stays null, so an element without a clip still clips nothing after scaling.
    return r.isNull() ? r : QRectF(r.topLeft() * scale, r.size() * scale);
}

void scalePage(ReportPage &page, double scale)
{
    for (ReportElement &e : page.elements) {
        e.rect = scaledRect(e.rect, scale);
        e.clip = scaledRect(e.clip, scale);
        e.line = QLineF(e.line.p1() * scale, e.line.p2() * scale);
        // Pen widths shrink with the rest, so frames and lines keep their proportion.
        e.penMm *= scale;
        if (e.kind == ReportElement::Kind::Text)
            e.font = scaledFont(e.font, scale);
    }
}

} // namespace

ReportLayout::ReportLayout(Report &report)
    : report_(report)
{
    // Collects expressions from every band, including the sub-detail bands, so countRow and
    // resetExpressions reach each one.
    for (ReportBand *b : {&report.titleBand, &report.pageHeader, &report.columnHeader,
                          &report.detail, &report.summary, &report.pageFooter})
        collectExpressions(*b, expressions_);
    for (const auto &sub : report.subDetails())
        for (ReportBand *b : {&sub->header, &sub->detail, &sub->footer})
            collectExpressions(*b, expressions_);
}

const QFont &ReportLayout::reportFont() const
{
    return report_.font;
}

QColor ReportLayout::reportFontColor() const
{
    return report_.fontColor;
}

double ReportLayout::textHeight(const QString &text, const QFont &font, double widthMm,
                                int flags) const
{
    return ReportMetrics::textHeight(text, font, widthMm, flags);
}

double ReportLayout::fitScale() const
{
    // The widest full-width band of the layout; label sheets place their detail in columns.
    const Report &r = report_;
    double design = 0;
    for (const ReportBand *b :
         {&r.titleBand, &r.pageHeader, &r.columnHeader, &r.summary, &r.pageFooter})
        design = std::max(design, rightEdge(*b));
    // With columns, the detail band is meant to share the width, so its own width does not count.
    if (r.page.columns <= 1)
        design = std::max(design, rightEdge(r.detail));
    for (const auto &sub : r.subDetails())
        for (const ReportBand *b : {&sub->header, &sub->detail, &sub->footer})
            design = std::max(design, rightEdge(*b));
    const QMarginsF &m = r.page.marginsMm;
    const double usable = r.paperMm().width() - m.left() - m.right();
    // Example: 210 mm paper with 10 mm margins leaves 190 mm usable; a design reaching 250 mm
    // gives 190 / 250 = 0.76. A design that fits, or a page with no usable width, keeps 1.
    return usable > Epsilon && design > usable + Epsilon ? usable / design : 1.0;
}

double ReportLayout::contentBottom() const
{
    const ReportBand &footer = report_.pageFooter;
    return paper_.height() - margins_.bottom() - (footer.enabled ? footer.height : 0);
}

ReportDocument ReportLayout::run()
{
    // The report's own hook may still set the page (a print job's settings), so it runs first.
    if (report_.beforePrint)
        report_.beforePrint();
    doc_ = ReportDocument();
    doc_.title = report_.title;
    doc_.pageSize = report_.pageSize();
    doc_.orientation = report_.page.orientation;
    doc_.bin = report_.page.bin;
    doc_.printerIndex = report_.page.printerIndex;
    doc_.copies = std::max(1, report_.page.copies);
    doc_.copiesByProgram = report_.page.copiesByProgram;
    // A layout made for wider paper than it gets is laid out on a page as much larger as it is
    // too wide and then drawn smaller as a whole, so that nothing falls off the sheet.
    scale_ = fitScale();
    // Dividing by the scale enlarges the page. At 0.76, 210 mm paper becomes about 276 mm and each
    // margin about 13 mm, so the usable width comes to 250 mm, exactly the design.
    paper_ = report_.paperMm() / scale_;
    margins_ = report_.page.marginsMm / scale_;
    report_.pageNumber_ = 0;
    // nullptr matches every expression, so all totals start from zero.
    resetExpressions(nullptr);
    for (const auto &sub : report_.subDetails())
        resetExpressions(sub->rows);

    startPage(true);
    // Title and column header go on the first page here; later pages get their column header from
    // startPage.
    printBand(report_.titleBand, nullptr);
    printBand(report_.columnHeader, nullptr);
    if (ReportSource *rows = report_.rows) {
        int index = 0;
        for (rows->first(); !rows->eof(); rows->next(), ++index) {
            // Only the detail rows of the report's own rows go into columns; sub-detail bands are
            // always full width.
            const Place place = report_.page.columns > 1 ? Place::InColumn : Place::FullWidth;
            // A row counts toward totals only if its detail band printed, so rows a hook leaves
            // out add nothing.
            if (printBand(report_.detail, rows, place, index))
                countRow(*rows);
            for (const auto &sub : report_.subDetails()) {
                if (!sub->enabled || !sub->rows)
                    continue;
                if (sub->followMaster)
                    sub->followMaster();
                // Sub totals restart for each master row, so a sub footer shows only that row's
                // group.
                resetExpressions(sub->rows);
                // Closes an open column row so the sub header starts below it.
                endColumnRow();
                printBand(sub->header, sub->rows);
                int subIndex = 0;
                for (sub->rows->first(); !sub->rows->eof(); sub->rows->next(), ++subIndex)
                    if (printBand(sub->detail, sub->rows, Place::FullWidth, subIndex))
                        countRow(*sub->rows);
                printBand(sub->footer, sub->rows);
            }
        }
    }
    // Closes a partly filled last column row before the summary.
    endColumnRow();
    printBand(report_.summary, nullptr);
    finishPage(true);
    // Drawing smaller only moves what is on the pages; the counting pass keeps just their number.
    if (scale_ < 1 && !report_.countingPass())
        for (ReportPage &page : doc_.pages)
            scalePage(page, scale_);
    return std::move(doc_);
}

void ReportLayout::startPage(bool first)
{
    doc_.pages.emplace_back();
    // The 1-based number that hooks read through Report::pageNumber while this page's bands print.
    report_.pageNumber_ = int(doc_.pages.size());
    y_ = margins_.top();
    column_ = 0;
    columnRowHeight_ = 0;
    // Page bands set inPageBand_, so printBand places them without a page-break check; that check
    // would call startPage again from inside it.
    inPageBand_ = true;
    if (!first || report_.pageHeaderOnFirstPage)
        printBand(report_.pageHeader, nullptr);
    if (!first)
        printBand(report_.columnHeader, nullptr);
    inPageBand_ = false;
    // Content starts below the headers; a band moves to a new page only when something already
    // sits below this point.
    pageContentTop_ = y_;
}

void ReportLayout::finishPage(bool last)
{
    endColumnRow();
    ReportBand &footer = report_.pageFooter;
    // A disabled footer also reserves no room in contentBottom.
    if (!footer.enabled || (last && !report_.pageFooterOnLastPage))
        return;
    inPageBand_ = true;
    // The footer sits on the bottom margin, wherever the content ended.
    y_ = paper_.height() - margins_.bottom() - footer.height;
    printBand(footer, nullptr);
    inPageBand_ = false;
}

void ReportLayout::endColumnRow()
{
    if (column_ > 0) {
        y_ += columnRowHeight_;
        column_ = 0;
        columnRowHeight_ = 0;
    }
}

bool ReportLayout::printBand(ReportBand &band, const ReportSource *rows, Place place, int rowIndex)
{
    // Returns whether the band printed; callers count a row only then.
    if (!band.enabled)
        return false;
    bool print = true;
    // Items read their rows through rows() in prepare, so this is set before the hook and the
    // items run.
    rows_ = rows;
    if (band.beforePrint)
        band.beforePrint(band, print);
    // The hook may also disable the band outright.
    if (!print || !band.enabled)
        return false;
    double growth = 0;
    // The text that grows the band sets where the band may split: its top and line height.
    double lineTopMm = 0;
    double lineMm = 0;
    for (const auto &item : band.items()) {
        if (!item->enabled)
            continue;
        const double g = item->prepare(*this);
        // Only the item that grows most sets the split lines; items that do not grow return 0 and
        // never set them.
        if (g > growth) {
            growth = g;
            lineMm = item->lineHeight(*this);
            lineTopMm = item->geometry.top();
        }
    }
    // Example: a 6 mm band whose text needs 4 mm more is laid out 10 mm tall.
    const double height = band.height + growth;

    const QMarginsF &m = margins_;
    const double usable = paper_.width() - m.left() - m.right();
    if (place == Place::FullWidth)
        endColumnRow();
    // Only the first column of a row may start a new page; later columns join the row already
    // placed.
    const bool rowStart = place == Place::FullWidth || column_ == 0;
    // A band that does not fit goes to the next page, unless the page has nothing else yet or
    // the band is taller than a page: that one starts here and continues over the next pages.
    const bool tallerThanAPage = place == Place::FullWidth && height > contentBottom() - pageContentTop_ + Epsilon;
    if (!inPageBand_ && rowStart && !tallerThanAPage && y_ + height > contentBottom() + Epsilon &&
        y_ > pageContentTop_ + Epsilon) {
        finishPage(false);
        startPage(false);
    }

    if (place == Place::FullWidth) {
        // After any page break, a band that still overruns the content area is split over pages.
        if (!inPageBand_ && y_ + height > contentBottom() + Epsilon) {
            emitSplit(band, usable, height, rowIndex, lineTopMm, lineMm);
            return true;
        }
        emitBand(band, QPointF(m.left(), y_), usable, height, rowIndex);
        y_ += height;
        return true;
    }
    const int columns = report_.page.columns;
    const double gap = report_.page.columnGapMm;
    // Example: 190 mm usable, 3 columns, 5 mm gap gives (190 - 10) / 3 = 60 mm per column, the
    // second starting 65 mm right of the margin.
    const double width = (usable - gap * (columns - 1)) / columns;
    emitBand(band, QPointF(m.left() + column_ * (width + gap), y_), width, height, rowIndex);
    // The row's tallest label sets how far y_ moves once the row closes.
    columnRowHeight_ = std::max(columnRowHeight_, height);
    if (++column_ == columns)
        endColumnRow();
    return true;
}

// A band taller than a page continues on the next pages: each page shows the next stretch of
// it, cut between text lines where a growing text sets the line height.
void ReportLayout::emitSplit(const ReportBand &band, double width, double height, int rowIndex,
                             double lineTopMm, double lineMm)
{
    const double left = margins_.left();
    double done = 0;
    while (true) {
        double room = contentBottom() - y_;
        // Whole lines only, counted from the text's first line.
        const double offset = done == 0 ? lineTopMm : 0;
        if (lineMm > Epsilon && room > offset + lineMm)
            room = offset + std::floor((room - offset + Epsilon) / lineMm) * lineMm;
        const double part = std::min(room, height - done);
        const QRectF visible(QPointF(left, y_), QSizeF(width, part));
        // The whole band is drawn shifted up by what earlier pages showed, then clipped to this
        // page's stretch.
        emitBand(band, QPointF(left, y_ - done), width, height, rowIndex, visible);
        done += part;
        y_ += part;
        // Also stops when no room is left, so the loop cannot repeat without progress.
        if (done >= height - Epsilon || part <= Epsilon)
            break;
        finishPage(false);
        startPage(false);
    }
}

void ReportLayout::emitBand(const ReportBand &band, QPointF at, double width, double height,
                            int rowIndex, const QRectF &visible)
{
    std::vector<ReportElement> &out = doc_.pages.back().elements;
    const size_t firstElement = out.size();
    const QRectF rect(at, QSizeF(width, height));
    std::optional<QColor> fill = band.color;
    // Odd row indices take alternateColor when it is set; the others keep the band's colour.
    if (rowIndex % 2 == 1 && band.alternateColor)
        fill = band.alternateColor;
    if (fill)
        out.push_back(ReportElement::filled(rect, *fill));
    const auto edge = [&](int side, QLineF line) {
        if (band.frame & side)
            out.push_back(ReportElement::drawnLine(line, band.framePenMm));
    };
    edge(ReportBand::FrameTop, QLineF(rect.topLeft(), rect.topRight()));
    edge(ReportBand::FrameBottom, QLineF(rect.bottomLeft(), rect.bottomRight()));
    edge(ReportBand::FrameLeft, QLineF(rect.topLeft(), rect.bottomLeft()));
    edge(ReportBand::FrameRight, QLineF(rect.topRight(), rect.bottomRight()));
    const size_t firstItem = out.size();
    for (const auto &item : band.items())
        if (item->enabled)
            item->draw(at, out);
    // Clipping starts at firstItem, so only items are cut, never the band's fill or frame.
    if (band.clipItems)
        clipTo(rect, out, firstItem);
    // A split stretch clips everything from firstElement, fill and frame included.
    if (!visible.isNull())
        clipTo(visible, out, firstElement);
}

void ReportLayout::countRow(const ReportSource &rows)
{
    for (ReportExpression *e : expressions_) {
        // Expressions without over count the report's own rows.
        const ReportSource *over = e->over ? e->over : report_.rows;
        // Matched by pointer, so each expression counts only rows of its own source.
        if (over == &rows)
            e->accumulate(rows);
    }
}

void ReportLayout::resetExpressions(const ReportSource *over)
{
    for (ReportExpression *e : expressions_)
        if ((e->over ? e->over : report_.rows) == over || over == nullptr)
            e->reset();
}
