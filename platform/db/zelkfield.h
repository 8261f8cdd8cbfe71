#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

class ZelkDataset;

// One column of a dataset, reading and writing the dataset's current row.
class ZelkField
{
public:
    ZelkField(ZelkDataset *dataset, int index, const QString &name, QMetaType type, int length);

    int index() const { return m_index; }
    QString name() const { return m_name; }
    QMetaType type() const { return m_type; }
    int length() const { return m_length; }
    bool isNumeric() const;
    static bool isNumericType(QMetaType type);
    // The types the drivers give whole numbers and moments (dates, times, date-times).
    static bool isWholeNumberType(QMetaType type);
    static bool isDateTimeType(QMetaType type);
    bool isFloat() const;
    bool isDateTime() const;

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;

    // Writing puts a browsing dataset into edit state first; false when the dataset refuses.
    bool setValue(const QVariant &value);
    // Text as typed: numbers with a decimal comma or point, dates as dd-mm-yyyy. A text the
    // column cannot hold (no number, out of its range, too long) is refused and nothing is
    // written: false, with the dataset's lastError() saying why in Dutch, naming the field.
    bool setAsString(const QString &text);
    // What a typed text would be refused for; empty when the column can hold it.
    QString refusal(const QString &text) const;
    // The whole numbers an integer column holds; set by the dataset from the server's type.
    void setIntegerRange(qint64 lowest, qint64 highest);
    // The digits of a NUMERIC/DECIMAL column, in all and after the decimal comma.
    void setDecimalDigits(int precision, int scale);
    // The largest amount, either way, a fractional column takes: the program's amount limit,
    // or less when the column's own digits hold less.
    double largestValue() const;
    // Characters as the servers count a column's length (an emoji is one, not two UTF-16 units).
    static qsizetype characterCount(const QString &text);
    bool clear() { return setValue(QVariant()); }

    QString displayFormat() const;
    void setDisplayFormat(const QString &mask);
    // The value shown in grids and bound controls: through the display format when one is set.
    QString displayText() const;

    static QString textOf(const QVariant &value);
    static QString displayTextOf(const QVariant &value, const QString &mask);

private:
    ZelkDataset *m_dataset;
    int m_index;
    QString m_name;
    QMetaType m_type;
    int m_length;
    bool m_hasRange = false;
    qint64 m_lowest = 0;
    qint64 m_highest = 0;
    double m_largest = 0; // of a NUMERIC/DECIMAL column; 0 for a floating-point one
    int m_scale = 0;
};
