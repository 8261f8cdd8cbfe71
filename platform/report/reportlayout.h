#pragma once

#include "platform/report/reportitem.h"

#include <QMarginsF>

class Report;
class ReportBand;
class ReportExpression;

// One pass over a report: walks its rows and places its bands on pages.
class ReportLayout : public ItemContext
{
public:
    explicit ReportLayout(Report &report);
    ReportDocument run();

    const QFont &reportFont() const override;
    QColor reportFontColor() const override;
    const ReportSource *rows() const override { return rows_; }
    double textHeight(const QString &text, const QFont &font, double widthMm,
                      int flags) const override;

private:
    enum class Place { FullWidth, InColumn };

    void startPage(bool first);
    void finishPage(bool last);
    bool printBand(ReportBand &band, const ReportSource *rows, Place place = Place::FullWidth,
                   int rowIndex = -1);
    void emitBand(const ReportBand &band, QPointF at, double width, double height, int rowIndex,
                  const QRectF &visible = {});
    void emitSplit(const ReportBand &band, double width, double height, int rowIndex,
                   double lineTopMm, double lineMm);
    void endColumnRow();
    void countRow(const ReportSource &rows);
    void resetExpressions(const ReportSource *over);
    double contentBottom() const;
    double fitScale() const;

    Report &report_;
    ReportDocument doc_;
    std::vector<ReportExpression *> expressions_;
    const ReportSource *rows_ = nullptr;
    QSizeF paper_;      // as laid out: the paper divided by scale_
    QMarginsF margins_; // likewise
    double scale_ = 1;  // below 1 when the layout is wider than the paper allows
    double y_ = 0;
    double pageContentTop_ = 0;
    int column_ = 0;
    double columnRowHeight_ = 0;
    bool inPageBand_ = false;
};
