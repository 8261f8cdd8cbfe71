#pragma once

#include "platform/report/reportdocument.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class ReportSource;

// What an item may ask of the run that prints it.
class ItemContext
{
public:
    virtual ~ItemContext() = default;
    virtual const QFont &reportFont() const = 0;
    virtual QColor reportFontColor() const = 0;
    // The rows of the band being printed (nullptr for bands without rows).
    virtual const ReportSource *rows() const = 0;
    // Height in mm that a text needs in a given width.
    virtual double textHeight(const QString &text, const QFont &font, double widthMm,
                              int flags) const = 0;
};

// One thing printed on a band, positioned in millimetres from the band's top left corner.
class ReportItem
{
public:
    explicit ReportItem(QRectF mm)
        : geometry(mm)
    {}
    virtual ~ReportItem() = default;

    QRectF geometry;
    bool enabled = true;

    // Evaluates the item for the band being printed (hooks run here); returns how much taller
    // than its design height it must be (a stretching text), which the band grows by.
    virtual double prepare(const ItemContext &ctx);
    virtual void draw(QPointF bandOrigin, std::vector<ReportElement> &out) const = 0;
    // The height of one line of the item's text once prepared; 0 for items without text.
    virtual double lineHeight(const ItemContext &) const { return 0; }
};

// Common to every item that prints a text.
class TextItem : public ReportItem
{
public:
    using ReportItem::ReportItem;

    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoStretch = false;  // grows the band when the wrapped text needs more height
    std::optional<QFont> font; // the report's font when not set
    std::optional<QColor> color;
    // Runs as the item prints and may replace the text it prints.
    std::function<void(QString &text)> onPrint;

    double prepare(const ItemContext &ctx) override;
    void draw(QPointF bandOrigin, std::vector<ReportElement> &out) const override;
    double lineHeight(const ItemContext &ctx) const override;
    const QString &printedText() const { return printed_; }

protected:
    virtual QString valueText(const ItemContext &ctx) const = 0;

private:
    QString printed_;
    QFont usedFont_;
    QColor usedColor_;
    double height_ = 0;
};

class ReportLabel : public TextItem
{
public:
    ReportLabel(QRectF mm, QString caption)
        : TextItem(mm)
        , text(std::move(caption))
    {}
    QString text;

protected:
    QString valueText(const ItemContext &) const override { return text; }
};

// A field of the band's rows, formatted by its display mask.
class ReportField : public TextItem
{
public:
    ReportField(QRectF mm, QString fieldName, QString displayMask = {})
        : TextItem(mm)
        , field(std::move(fieldName))
        , mask(std::move(displayMask))
    {}
    QString field;
    QString mask;

protected:
    QString valueText(const ItemContext &ctx) const override;
};

// SUM or COUNT over the rows of one source, started again with each group of those rows.
class ReportExpression : public TextItem
{
public:
    enum class Aggregate { Sum, Count };
    ReportExpression(QRectF mm, Aggregate aggregate, QString fieldName = {},
                     QString displayMask = {})
        : TextItem(mm)
        , aggregate(aggregate)
        , field(std::move(fieldName))
        , mask(std::move(displayMask))
    {}

    Aggregate aggregate;
    QString field;
    QString mask;
    // The rows counted; nullptr means the report's own rows.
    const ReportSource *over = nullptr;

    void reset()
    {
        sum_ = 0;
        count_ = 0;
    }
    void accumulate(const ReportSource &rows);
    double result() const { return aggregate == Aggregate::Sum ? sum_ : double(count_); }

protected:
    QString valueText(const ItemContext &ctx) const override;

private:
    double sum_ = 0;
    int count_ = 0;
};

class ReportImage : public ReportItem
{
public:
    ReportImage(QRectF mm, QImage picture = {})
        : ReportItem(mm)
        , image(std::move(picture))
    {}
    QImage image;
    bool keepAspect = false; // false: stretched to the item's rectangle
    void draw(QPointF bandOrigin, std::vector<ReportElement> &out) const override;
};

class ReportShape : public ReportItem
{
public:
    enum class Kind { Rectangle, HorizontalLine, VerticalLine };
    ReportShape(QRectF mm, Kind kind = Kind::Rectangle)
        : ReportItem(mm)
        , kind(kind)
    {}
    Kind kind;
    double penMm = 0.2;
    QColor color = Qt::black;
    std::optional<QColor> fill;
    void draw(QPointF bandOrigin, std::vector<ReportElement> &out) const override;
};

// A Code 39 symbol of a fixed text or of a field; a symbol whose text is empty after the hook
// prints nothing.
class ReportBarcode : public ReportItem
{
public:
    explicit ReportBarcode(QRectF mm)
        : ReportItem(mm)
    {}
    QString text;
    QString field; // when set, the value of this field
    double narrowMm = 0.5;
    double ratio = 2.5;
    std::function<void(QString &text)> onPrint;

    double prepare(const ItemContext &ctx) override;
    void draw(QPointF bandOrigin, std::vector<ReportElement> &out) const override;
    const QString &printedText() const { return printed_; }

private:
    QString printed_;
    QString pattern_;
};
