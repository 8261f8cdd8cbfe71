#pragma once

#include "platform/report/reportband.h"
#include "platform/report/reportdocument.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ReportSource;

// Paper, printer and sheet layout of a report; all measures in millimetres.
struct ReportPageSetup
{
    enum class Paper { PrinterDefault, A4, A5, Custom };
    Paper paper = Paper::A4;
    QSizeF customMm; // width x height, for Paper::Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    int columns = 1; // detail rows side by side (label sheets), filled across first
    double columnGapMm = 0;
    int printerIndex = -1; // into PrinterList::names(); -1 the default printer
    int bin = 0;           // tray number of the printer; 0 keeps the printer's own choice
    int copies = 1;
    bool copiesByProgram = false; // send the pages that many times instead of asking the printer
};

// Rows printed under each row of the report's own rows, with their own header and footer.
struct ReportSubDetail
{
    ReportSource *rows = nullptr;
    bool enabled = true;
    ReportBand header;
    ReportBand detail;
    ReportBand footer;
    // Runs for every row of the report's rows before these rows are walked, to follow it.
    std::function<void()> followMaster;
};

// A banded report: bands are laid out down the page in the order title (first page only),
// page header, column header, detail rows with their sub-details, summary, page footer.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString title;
    ReportPageSetup page;
    QFont font{QStringLiteral("Arial"), 10};
    QColor fontColor = Qt::black;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    ReportBand titleBand;
    ReportBand pageHeader;
    ReportBand columnHeader;
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;

    // The report's own rows, not owned; without rows the detail band does not print.
    ReportSource *rows = nullptr;
    ReportSubDetail &addSubDetail(ReportSource *subRows);
    const std::vector<std::unique_ptr<ReportSubDetail>> &subDetails() const { return subs_; }

    // Runs at the start of every pass over the report (the counting pass too).
    std::function<void()> beforePrint;
    // Runs only after the pages were accepted by a printer, never for a preview or a file.
    std::function<void()> afterPrint;

    // The counting pass: lays the report out without output and returns its page count.
    int prepare();
    // Lays the report out twice, so that page texts can say "x of n", and returns the pages.
    ReportDocument render();

    // While a pass runs: the page being laid out (1-based) and the pages of the last counting
    // pass (0 during the counting pass itself).
    int pageNumber() const { return pageNumber_; }
    int pageCount() const { return pageCount_; }
    // True during the counting pass, so a hook that keeps state of its own (a row-colour toggle)
    // can leave it alone there and start the printing pass as the first row expects.
    bool countingPass() const { return countingPass_; }

    QPageSize pageSize() const;
    QSizeF paperMm() const; // orientation applied

    // Called by the printing back ends once a printer accepted the pages.
    void notifyPrinted();

private:
    friend class ReportLayout;
    std::vector<std::unique_ptr<ReportSubDetail>> subs_;
    int pageNumber_ = 0;
    int pageCount_ = 0;
    bool countingPass_ = false;
};
