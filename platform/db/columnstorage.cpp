#include "platform/db/columnstorage.h"

#include <QDateTime>

#include <cmath>

namespace {

// Milliseconds as a column with `digits` fractional digits of a second keeps them: cut off, as
// MariaDB does (Firebird keeps four digits, more than a QTime holds).
QTime keptTime(const QTime &time, int digits)
{
    if (!time.isValid() || digits >= 3)
        return time;
    int unit = 1;
    for (int d = digits; d < 3; ++d)
        unit *= 10;
    return QTime(time.hour(), time.minute(), time.second(), time.msec() - time.msec() % unit);
}

QVariant keptNumber(const QVariant &value, ColumnStorage::Kind kind, int digits)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    switch (kind) {
    case ColumnStorage::Kind::Single:
        return double(float(number));
    case ColumnStorage::Kind::Scaled: {
        const double unit = std::pow(10.0, digits);
        return std::round(number * unit) / unit;
    }
    default: {
        const QMetaType type = value.metaType();
        const bool whole = type.id() != QMetaType::Double && type.id() != QMetaType::Float &&
                           type.id() != QMetaType::QString;
        if (whole)
            return value; // an integer already: through a double it could lose digits
        const qlonglong rounded = value.toLongLong(&ok);
        return ok ? QVariant(rounded) : QVariant(qlonglong(std::llround(number)));
    }
    }
}

} // namespace

ColumnStorage ColumnStorage::ofMariaDb(const QString &dataType, const QVariant &timePrecision,
                                       const QVariant &scale)
{
    const QString type = dataType.toLower();
    if (type == QLatin1String("datetime") || type == QLatin1String("timestamp"))
        return {Kind::Moment, timePrecision.toInt()};
    if (type == QLatin1String("time"))
        return {Kind::TimeOfDay, timePrecision.toInt()};
    if (type == QLatin1String("date"))
        return {Kind::Day, 0};
    if (type == QLatin1String("char"))
        return {Kind::FixedText, 0};
    if (type == QLatin1String("float"))
        return {Kind::Single, 0};
    if (type == QLatin1String("decimal"))
        return {Kind::Scaled, scale.toInt()};
    if (type.endsWith(QLatin1String("int")))
        return {Kind::Whole, 0};
    return {};
}

ColumnStorage ColumnStorage::ofFirebird(int fieldType, int scale)
{
    constexpr int Short = 7, Long = 8, Int64 = 16, Float = 10, Double = 27, Date = 12, Time = 13,
                  Timestamp = 35, Text = 14;
    constexpr int FirebirdTimeDigits = 4;
    switch (fieldType) {
    case Short:
    case Long:
    case Int64:
        return scale < 0 ? ColumnStorage(Kind::Scaled, -scale) : ColumnStorage(Kind::Whole, 0);
    case Double:
        return scale < 0 ? ColumnStorage(Kind::Scaled, -scale) : ColumnStorage();
    case Float:
        return {Kind::Single, 0};
    case Date:
        return {Kind::Day, 0};
    case Time:
        return {Kind::TimeOfDay, FirebirdTimeDigits};
    case Timestamp:
        return {Kind::Moment, FirebirdTimeDigits};
    case Text:
        return {Kind::FixedText, 0};
    default:
        return {};
    }
}

QVariant ColumnStorage::kept(const QVariant &value, QMetaType type) const
{
    if (value.isNull())
        return value;
    QVariant out = value;
    switch (m_kind) {
    case Kind::AsGiven:
        break;
    case Kind::FixedText: {
        const QString text = value.toString();
        qsizetype n = text.size();
        while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
            --n;
        out = text.left(n);
        break;
    }
    case Kind::Moment: {
        QDateTime moment = value.toDateTime();
        if (moment.isValid()) {
            moment.setTime(keptTime(moment.time(), m_digits));
            out = moment;
        }
        break;
    }
    case Kind::Day:
        if (const QDate day = value.toDate(); day.isValid())
            out = day;
        break;
    case Kind::TimeOfDay:
        if (const QTime time = value.toTime(); time.isValid())
            out = keptTime(time, m_digits);
        break;
    case Kind::Single:
    case Kind::Scaled:
    case Kind::Whole:
        out = keptNumber(value, m_kind, m_digits);
        break;
    }
    // Typed as a row read from the server is, so that it shows and compares alike.
    if (type.isValid() && out.metaType() != type) {
        QVariant typed = out;
        if (typed.convert(type))
            out = typed;
    }
    return out;
}
