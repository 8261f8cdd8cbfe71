/*
 * A field of a ZelkDataset, standing for one column: it holds no value of its own and reads and
 * writes the dataset's current row through its column index. Typed text goes through refusal
 * first, which returns a Dutch message for the dataset's fail or nothing; setAsString parses only
 * text refusal has accepted and writes the typed value. The dataset sets the limits refusal checks
 * once the column is known: an integer range, NUMERIC digits and a text length. textOf gives the
 * plain text of a value; displayTextOf applies a display mask.
 */
#include "platform/db/zelkfield.h"

#include "platform/db/zelkdataset.h"
#include "platform/text/dutchdates.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

ZelkField::ZelkField(ZelkDataset *dataset, int index, const QString &name, QMetaType type,
                     int length)
    : m_dataset(dataset)
    , m_index(index)
    , m_name(name)
    , m_type(type)
    , m_length(length)
{}

bool ZelkField::isFloat() const
{
    const int id = m_type.id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool ZelkField::isNumeric() const
{
    return isNumericType(m_type);
}

bool ZelkField::isNumericType(QMetaType type)
{
    return isWholeNumberType(type) || type.id() == QMetaType::Double ||
           type.id() == QMetaType::Float;
}

bool ZelkField::isWholeNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool ZelkField::isDateTime() const
{
    return isDateTimeType(m_type);
}

bool ZelkField::isDateTimeType(QMetaType type)
{
    const int id = type.id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

QVariant ZelkField::value() const
{
    return m_dataset->value(m_index);
}
bool ZelkField::isNull() const
{
    return value().isNull();
}
QString ZelkField::asString() const
{
    return textOf(value());
}
int ZelkField::asInteger() const
{
    return value().toInt();
}
double ZelkField::asFloat() const
{
    return value().toDouble();
}

// A DATE value becomes midnight of its day, so a caller gets a QDateTime from either type.
QDateTime ZelkField::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// NaN and infinite doubles stop here with an error; every other value goes to the dataset by this
// field's column index.
bool ZelkField::setValue(const QVariant &value)
{
    if ((value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        && !std::isfinite(value.toDouble()))
        return m_dataset->fail(
            QStringLiteral("Het veld %1 krijgt geen oneindige of ongeldige waarde.").arg(m_name));
    return m_dataset->setValue(m_index, value);
}

void ZelkField::setIntegerRange(qint64 lowest, qint64 highest)
{
    m_hasRange = true;
    m_lowest = lowest;
    m_highest = highest;
}

// The scale is held to 0..18, and m_largest is the largest value with `precision` digits, `scale`
// of them after the point. For example, precision 5 and scale 2 give 10^3 - 10^-2 = 999.99.
void ZelkField::setDecimalDigits(int precision, int scale)
{
    m_scale = qBound(0, scale, 18);
    m_largest = std::pow(10.0, precision - m_scale) - std::pow(10.0, -m_scale);
}

double ZelkField::largestValue() const
{
    // A field with no NUMERIC digits set leaves m_largest at 0 and is bounded by MaxBedrag alone;
    // otherwise the lower of the two limits applies.
    return m_largest > 0 ? std::min(m_largest, MaxBedrag) : MaxBedrag;
}

// Counts code points rather than QChars by skipping each low surrogate, so a surrogate pair counts
// once. For example, "a" followed by an emoji is three QChars but counts as 2.
qsizetype ZelkField::characterCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

// Empty means the text is accepted. Empty text in a number or date field is accepted, and
// setAsString then clears the field.
QString ZelkField::refusal(const QString &text) const
{
    const QString t = text.trimmed();
    const auto geen = [&] {
        return QStringLiteral("\"%1\" is geen geldige waarde voor het veld %2.").arg(t, m_name);
    };
    if (t.isEmpty() && (isNumeric() || isDateTime()))
        return {};
    if (isNumeric()) {
        const std::optional<TypedNumber> n = readNumber(t);
        if (!n)
            return geen();
        // Whole numbers are required of integer types and of a float field from a NUMERIC column
        // with scale 0. For example, "2,5" is refused for NUMERIC(5,0).
        const bool whole = !isFloat() || (m_largest > 0 && m_scale == 0);
        if (whole && !n->isWhole())
            return QStringLiteral("\"%1\" is geen geheel getal; het veld %2 bevat alleen gehele "
                                  "getallen.")
                .arg(t, m_name);
        if (isFloat()) {
            // A NUMERIC column keeps its decimals exactly; more would be rounded by the server,
            // each server its own way.
            if (m_largest > 0 && n->fraction.size() > m_scale)
                return QStringLiteral("\"%1\" heeft te veel decimalen voor het veld %2: ten hoogste "
                                      "%3 na de komma.")
                    .arg(t, m_name)
                    .arg(m_scale);
            const double largest = largestValue();
            if (std::fabs(n->toDouble()) <= largest)
                return {};
            // The limit is shown with the column's own scale, or with two decimals when only
            // MaxBedrag bounds it.
            const QString grens = formatFixed(largest, m_largest > 0 ? m_scale : 2, true);
            return QStringLiteral("De waarde %1 past niet in het veld %2: toegestaan is -%3 tot en "
                                  "met %3.")
                .arg(t, m_name, grens);
        }
        // Without a range from the column, the whole qint64 range applies.
        const qint64 lowest = m_hasRange ? m_lowest : std::numeric_limits<qint64>::min();
        const qint64 highest = m_hasRange ? m_highest : std::numeric_limits<qint64>::max();
        // Read digit for digit: a number beyond 64 bits has no integer, and none is rounded.
        const std::optional<qint64> i = n->toInteger();
        if (!i || *i < lowest || *i > highest)
            return QStringLiteral("De waarde %1 past niet in het veld %2: toegestaan is %3 tot en "
                                  "met %4.")
                .arg(t, m_name)
                .arg(lowest)
                .arg(highest);
        return {};
    }
    if (isDateTime()) {
        const TypedMoment typed = readDateTime(t);
        if (!typed.moment.isValid())
            return geen();
        if (m_type.id() == QMetaType::QDate && typed.withTime)
            return QStringLiteral("\"%1\": het veld %2 bevat alleen een datum, zonder tijd; typ "
                                  "de datum als dd-mm-jjjj.")
                .arg(t, m_name);
        return {};
    }
    // Length is counted on the untrimmed text, because that is the text setAsString writes.
    if (m_type.id() == QMetaType::QString && m_length > 0 && characterCount(text) > m_length)
        return QStringLiteral("De tekst is te lang voor het veld %1: ten hoogste %2 tekens.")
            .arg(m_name)
            .arg(m_length);
    return {};
}

bool ZelkField::setAsString(const QString &text)
{
    // refusal runs first, so the dereferences of readNumber and toInteger below cannot meet an
    // empty optional.
    if (const QString waarom = refusal(text); !waarom.isEmpty())
        return m_dataset->fail(waarom);
    const QString t = text.trimmed();
    if (t.isEmpty() && (isNumeric() || isDateTime()))
        return clear();
    if (isNumeric()) {
        const TypedNumber n = *readNumber(t);
        return setValue(isFloat() ? QVariant(n.toDouble()) : QVariant(qlonglong(*n.toInteger())));
    }
    if (isDateTime()) {
        const QDateTime dt = readDateTime(t).moment;
        // A DATE column keeps only the date part of what was read.
        return setValue(m_type.id() == QMetaType::QDate ? QVariant(dt.date()) : QVariant(dt));
    }
    return setValue(text);
}

QString ZelkField::displayFormat() const
{
    return m_dataset->displayFormat(m_name);
}
void ZelkField::setDisplayFormat(const QString &mask)
{
    m_dataset->setDisplayFormat(m_name, mask);
}
QString ZelkField::displayText() const
{
    return m_dataset->displayTextOf(m_index, value());
}

// A null value gives empty text, which setAsString reads back as a clear.
QString ZelkField::textOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Every digit the number has, and no more: the text read back is the same number (15
        // digits made 2,706422018348624 another value), and no exponent a reader would refuse.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A moment at exactly midnight is shown as a date only, so reading the text back gives the
        // same moment.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd-MM-yyyy"))
                                        : dt.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    }
    default:
        return v.toString();
    }
}

// Without a mask, or on a null value, the text is the same as textOf. Strings and byte arrays are
// never masked. Any other value that converts to a double is formatted as a number.
QString ZelkField::displayTextOf(const QVariant &v, const QString &mask)
{
    if (mask.isEmpty() || v.isNull())
        return textOf(v);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(mask, v.toDate().startOfDay());
    case QMetaType::QDateTime:
        return formatDateTime(mask, v.toDateTime());
    case QMetaType::QTime:
        // A bare time is placed on 30-12-1899 so that formatDateTime has a full QDateTime to
        // format.
        return formatDateTime(mask, QDateTime(QDate(1899, 12, 30), v.toTime()));
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return textOf(v);
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // This covers integers and doubles. A value that does not convert falls back to its plain
        // text.
        return ok ? formatFloat(mask, d) : textOf(v);
    }
    }
}
