/*
 * Turns a value into the form a column will keep it, so that a row written and then read back
 * compares equal to what was sent. ofMariaDb and ofFirebird map each server's catalog description
 * of a column to a Kind and a digit count. kept then dispatches on that Kind to the helpers here:
 * keptTime cuts fractional seconds, plainDecimal and roundedDecimal produce the exact decimal text
 * of a scaled value, and keptNumber narrows a number to single precision or to a whole number.
 * Every result is finally converted to the select's own column type wherever that conversion
 * succeeds.
 */
#include "platform/db/columnstorage.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds as a column with `digits` fractional digits of a second keeps them: cut off, as
// MariaDB does (Firebird keeps four digits, more than a QTime holds).
QTime keptTime(const QTime &time, int digits)
{
    // Three or more digits keep every millisecond a QTime holds, so Firebird's four digits leave
    // the time untouched; an invalid time is returned as it is.
    if (!time.isValid() || digits >= 3)
        return time;
    // unit is ten to the power of the dropped millisecond digits: one digit gives 100, so
    // 12:00:00.567 becomes 12:00:00.500, and zero digits give 1000, which drops every millisecond.
    int unit = 1;
    for (int d = digits; d < 3; ++d)
        unit *= 10;
    return QTime(time.hour(), time.minute(), time.second(), time.msec() - time.msec() % unit);
}

// A number's decimal digits: a text as given (a decimal comma read as a point), a whole number
// digit for digit, a double by its shortest text (1.005 is "1.005", not 1.00499999...).
QString plainDecimal(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Texts and byte arrays are trimmed and a comma becomes the point, so " 3,5 " yields
        // "3.5".
        return value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    case QMetaType::Double:
    case QMetaType::Float:
        // FloatingPointShortest gives the fewest digits that read back as the same double, not its
        // binary expansion.
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Rounds a plain decimal text to `digits` decimals, halves away from zero, as both servers round
// a value given with more decimals than the column keeps. Anything but a plain decimal is left
// as it is, for the server to refuse.
QString roundedDecimal(QString text, int digits)
{
    // The sign is taken off and remembered, so that only digits and one point remain to check; a
    // leading plus is dropped for good.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const auto digitsOnly = [](const QString &t) {
        return std::all_of(t.cbegin(), t.cend(),
                           [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    };
    // An empty number, a second point (it lands in the fraction and fails the digit test) or any
    // non-ASCII digit returns the text unchanged, with its minus restored.
    if ((whole.isEmpty() && fraction.isEmpty()) || !digitsOnly(whole) || !digitsOnly(fraction))
        return (negative ? QStringLiteral("-") : QString()) + text;
    // Only the first dropped digit decides: for 1.005 at two digits the fraction is "005" and its
    // third character is '5', so it rounds up; because the sign was removed, a negative value
    // rounds away from zero too.
    const bool up = fraction.size() > digits && fraction.at(digits) >= QLatin1Char('5');
    fraction = fraction.left(digits).leftJustified(digits, QLatin1Char('0'));
    // Whole and fraction are joined into one digit string so that a carry can cross the point: "1"
    // and "00" give "100", plus one is "101", read back as 1.01.
    QString all = (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction;
    if (up) {
        qsizetype k = all.size() - 1;
        // Trailing nines become zeros and carry left; when every digit was a nine a leading one is
        // added, as for 9.995 at two digits: "999" becomes "000", then "1000", read back as 10.00.
        while (k >= 0 && all.at(k) == QLatin1Char('9'))
            all[k--] = QLatin1Char('0');
        if (k < 0)
            all.prepend(QLatin1Char('1'));
        else
            all[k] = QChar(all.at(k).unicode() + 1);
    }
    // The last `digits` characters are the fraction again; leading zeros of the whole part are
    // removed down to one, so "0" stays.
    whole = all.left(all.size() - digits);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    fraction = all.right(digits);
    // A value rounded to all zeros loses its minus sign: -0.001 at two digits gives "0.00".
    const bool zero =
        std::all_of(all.cbegin(), all.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    // With zero digits no point is written: 2.5 then gives "3".
    return (negative && !zero ? QStringLiteral("-") : QString()) + whole +
           (digits > 0 ? QLatin1Char('.') + fraction : QString());
}

// Narrows a number to what a FLOAT or an integer column holds: Single goes through float and back,
// so 0.1 becomes the nearest single-precision value. A value that does not read as a number is
// returned for the server to judge.
QVariant keptNumber(const QVariant &value, ColumnStorage::Kind kind)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    switch (kind) {
    case ColumnStorage::Kind::Single:
        return double(float(number));
    default: {
        const QMetaType type = value.metaType();
        // Integer types pass through untouched; only doubles, floats and texts are made whole.
        // When toLongLong fails, as for the text "2.5", the double is rounded with llround, halves
        // away from zero.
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

// The lower-cased DATA_TYPE is matched in order, and the suffix tests take in whole families such
// as bigint, mediumtext, longblob and varbinary. A type no test matches gives AsGiven. A NULL
// precision or scale reads as 0.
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
    if (type == QLatin1String("varchar") || type.endsWith(QLatin1String("text")) ||
        type == QLatin1String("enum") || type == QLatin1String("set"))
        return {Kind::Text, 0};
    if (type.endsWith(QLatin1String("blob")) || type.endsWith(QLatin1String("binary")))
        return {Kind::Bytes, 0};
    if (type == QLatin1String("float"))
        return {Kind::Single, 0};
    if (type == QLatin1String("double"))
        return {Kind::Double, 0};
    if (type == QLatin1String("decimal"))
        return {Kind::Scaled, scale.toInt()};
    if (type.endsWith(QLatin1String("int")))
        return {Kind::Whole, 0};
    return {};
}

ColumnStorage ColumnStorage::ofFirebird(int fieldType, int scale)
{
    // The RDB$FIELD_TYPE codes this mapping handles; any other code gives AsGiven.
    constexpr int Short = 7, Long = 8, Int64 = 16, Float = 10, Double = 27, Date = 12, Time = 13,
                  Timestamp = 35, Text = 14, Varying = 37, Blob = 261;
    constexpr int FirebirdTimeDigits = 4;
    switch (fieldType) {
    case Short:
    case Long:
    case Int64:
        // A negative scale marks a NUMERIC or DECIMAL stored in an integer or a double: a scale of
        // -2 gives Scaled with 2 digits.
        return scale < 0 ? ColumnStorage(Kind::Scaled, -scale) : ColumnStorage(Kind::Whole, 0);
    case Double:
        return scale < 0 ? ColumnStorage(Kind::Scaled, -scale) : ColumnStorage(Kind::Double, 0);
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
    case Varying:
        return {Kind::Text, 0};
    case Blob:
        return {Kind::Long, 0};
    default:
        return {};
    }
}

// In Qt 6 a variant holding a null QString or QByteArray is not itself null, so the text's own
// null state is checked; an empty but non-null text counts as a value.
bool ColumnStorage::isNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isNull();
    return false;
}

QString ColumnStorage::decimalText(const QVariant &value) const
{
    return roundedDecimal(plainDecimal(value), m_digits);
}

QVariant momentAsStored(const QVariant &value)
{
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime moment = value.toDateTime();
    // Only a moment that is invalid as a whole while its date and its time are each valid is the
    // skipped-hour case; anything else goes back unchanged.
    if (moment.isValid() || !moment.date().isValid() || !moment.time().isValid())
        return value;
    // The offset is taken a day earlier at the same wall time, before the clock change, so a
    // moment in the skipped hour keeps the offset the zone had before the jump.
    const int offset = QDateTime(moment.date().addDays(-1), moment.time()).offsetFromUtc();
    return QDateTime(moment.date(), moment.time(), Qt::OffsetFromUTC, offset);
}

QVariant ColumnStorage::kept(const QVariant &value, QMetaType type) const
{
    // A null keeps the select's type, so that it compares with a null read from the server.
    if (isNull(value))
        return type.isValid() ? QVariant(type) : QVariant();
    QVariant out = value;
    switch (m_kind) {
    case Kind::AsGiven:
    case Kind::Text:
    case Kind::Long:
    case Kind::Bytes:
    case Kind::Double:
        break;
    case Kind::FixedText: {
        const QString text = value.toString();
        qsizetype n = text.size();
        // Only trailing blanks are removed: "ab  " is kept as "ab", and leading blanks stay.
        while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
            --n;
        out = text.left(n);
        break;
    }
    case Kind::Moment: {
        // The moment is first repaired for a skipped hour; one still invalid afterwards stays as
        // given.
        QDateTime moment = momentAsStored(value).toDateTime();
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
    case Kind::Scaled:
        // A scaled value becomes its exact decimal text; the conversion below may then turn it
        // into the select's type.
        out = decimalText(value);
        break;
    case Kind::Single:
    case Kind::Whole:
        out = keptNumber(value, m_kind);
        break;
    }
    // Typed as a row read from the server is, so that it shows and compares alike.
    if (type.isValid() && out.metaType() != type) {
        // A failed conversion leaves the kept value in its own type rather than putting an empty
        // converted value in its place.
        QVariant typed = out;
        if (typed.convert(type))
            out = typed;
    }
    return out;
}
