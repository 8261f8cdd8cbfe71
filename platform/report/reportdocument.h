#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <vector>

// What a report prints, page by page, in millimetres from the paper's top left corner. Every
// back end draws from this list; tests read it directly.
struct ReportElement
{
    enum class Kind { Text, Fill, Frame, Line, Image };
    Kind kind = Kind::Text;
    QRectF rect; // mm
    QString text;
    QFont font;
    QColor color = Qt::black;
    int flags = 0;      // Qt::Alignment | Qt::TextWordWrap
    double penMm = 0.2; // frames and lines
    QLineF line;        // mm
    QImage image;
    bool keepAspect = false;
    QRectF clip; // mm; nothing outside it prints (a null rectangle clips nothing)

    static ReportElement filled(const QRectF &rect, const QColor &color);
    static ReportElement drawnLine(const QLineF &line, double penMm,
                                   const QColor &color = Qt::black);
};

struct ReportPage
{
    std::vector<ReportElement> elements;
};

struct RecordedText
{
    int page = 0; // 1-based
    double xMm = 0;
    double yMm = 0;
    QString text;
};

struct ReportDocument
{
    QString title;
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int bin = 0;
    int printerIndex = -1;
    int copies = 1;
    bool copiesByProgram = false;
    std::vector<ReportPage> pages;

    // Paper size as printed, orientation applied.
    QSizeF paperMm() const;
    // The whole sheet as the paint area: the report places everything itself, margins included.
    QPageLayout fullPageLayout() const;
    // Every text with its page and top-left position, in printing order.
    QList<RecordedText> texts() const;
    QStringList textsOnPage(int page) const;
};
