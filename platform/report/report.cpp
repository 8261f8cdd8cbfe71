/*
 * Holds a banded report's settings and runs its layout passes. prepare lays the report out once
 * only to count its pages. render counts first, then lays the report out again so page texts can
 * use that count. Sub-details are owned here, but their row sources are not. The page size comes
 * from the paper setting, falling back to the chosen printer's default paper.
 */
#include "platform/report/report.h"

#include "platform/print/printerlist.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportsource.h"

Report::Report() = default;
Report::~Report() = default;

ReportSubDetail &Report::addSubDetail(ReportSource *subRows)
{
    // Each sub-detail is held by unique_ptr, so the returned reference stays valid when later
    // calls grow the vector.
    subs_.push_back(std::make_unique<ReportSubDetail>());
    subs_.back()->rows = subRows;
    return *subs_.back();
}

int Report::prepare()
{
    pageCount_ = 0;
    // Set before the layout runs, so hooks and items see countingPass() throughout this pass;
    // pageCount_ stays 0 until the pass ends.
    countingPass_ = true;
    ReportLayout layout(*this);
    const int pages = int(layout.run().pages.size());
    countingPass_ = false;
    pageCount_ = pages;
    return pages;
}

ReportDocument Report::render()
{
    prepare();
    ReportLayout layout(*this);
    ReportDocument document = layout.run();
    // Rows cut off by a failed read would print short totals as if they were all: no pages.
    bool failed = rows && rows->failed();
    for (const auto &sub : subs_)
        failed = failed || (sub->rows && sub->rows->failed());
    if (failed)
        document.pages.clear();
    return document;
}

QPageSize Report::pageSize() const
{
    switch (page.paper) {
    case ReportPageSetup::Paper::A4:
        return QPageSize(QPageSize::A4);
    case ReportPageSetup::Paper::A5:
        return QPageSize(QPageSize::A5);
    case ReportPageSetup::Paper::Custom:
        // A custom size without measures cannot be laid out; the printer's paper stands in.
        if (page.customMm.width() > 0 && page.customMm.height() > 0)
            return QPageSize(page.customMm, QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        break;
    case ReportPageSetup::Paper::PrinterDefault:
        break;
    }
    // Reached for PrinterDefault and for a Custom size lacking either measure.
    return PrinterList::defaultPageSize(PrinterList::nameForIndex(page.printerIndex));
}

QSizeF Report::paperMm() const
{
    const QSizeF s = pageSize().size(QPageSize::Millimeter);
    return page.orientation == QPageLayout::Landscape ? s.transposed() : s;
}

void Report::notifyPrinted()
{
    if (afterPrint)
        afterPrint();
}
