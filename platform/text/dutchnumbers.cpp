/*
 * Formats doubles as Dutch number text and reads typed numbers back as digit strings. Fixed-point
 * formatting runs through roundedDigits, which splits the value's fifteen significant digits into
 * integer and fraction digits, rounded half away from zero; fixedText and applySection then add
 * thousands points, the decimal comma and a sign. formatFloat splits a mask into up to three
 * sections and picks one by the value's sign or zero, while formatSpec maps a printf-style field
 * onto fixedText, formatFixed or QString::number. readNumber checks the typed text's shape,
 * chooses comma or point as decimal separator, validates grouping, applies an exponent by moving
 * the split between digits, and stores the digits in a TypedNumber.
 */
#include "platform/text/dutchnumbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct Digits
{
    QString integer;  // without leading zeros; empty for zero
    QString fraction; // exactly the requested number of decimals
    // Zero after rounding, so callers can leave the minus sign off a negative value that rounds to
    // all zeros.
    bool isZero() const
    {
        return integer.isEmpty() && std::all_of(fraction.begin(), fraction.end(),
                                                [](QChar c) { return c == QLatin1Char('0'); });
    }
};

// |value| rounded to `decimals` places, half away from zero, on 15 significant digits.
Digits roundedDigits(double value, int decimals)
{
    char buffer[64];
    // Scientific notation with 14 decimals gives exactly 15 significant digits: 1234.5 becomes
    // "1.23450000000000e+03", so digits is "123450000000000" and point is 3 + 1 = 4.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e).remove(QLatin1Char('.'));
    int point = text.mid(e + 1).toInt() + 1; // digits before the decimal point
    // An exponent below -1 means zeros between the decimal separator and the first digit: 0.005
    // gives point -2, so two zeros are prepended ("005...") and point becomes 0.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    const int keep = point + decimals;
    // Only rounds when digits reach past the kept places; shorter digit strings are zero-padded
    // further down.
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        // Carries the round-up leftwards through nines; running off the front (i == -1) adds a
        // leading 1. Example 9.996 at two decimals: keep 3 gives "999" with '6' next, all nines
        // turn to "000", then "1000" with point 2, so "10" and "00".
        for (qsizetype i = digits.size() - 1; up && i >= -1; --i) {
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++point;
                break;
            }
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
    }
    // Pads when the exponent puts the point beyond the 15 digits, as for 1e20, or when fewer
    // decimals exist than requested.
    digits = digits.leftJustified(point + decimals, QLatin1Char('0'));
    Digits result;
    result.integer = digits.left(point);
    result.fraction = digits.mid(point, decimals);
    // Strips leading zeros so a zero integer part is empty, as Digits requires; 0.7 at zero
    // decimals rounds "" up to "1", but 0.2 leaves "".
    while (result.integer.startsWith(QLatin1Char('0')))
        result.integer.remove(0, 1);
    return result;
}

// Puts a point before each group of three digits counted from the right: "1234" gets one at i = 1
// (4 - 1 = 3), giving "1.234"; "123" gets none.
QString withThousands(const QString &integer)
{
    QString out;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += integer.at(i);
    }
    return out;
}

// The sign is left off when the rounded digits are all zero, so -0.001 at two decimals gives
// "0,00", not "-0,00".
QString fixedText(double value, int decimals, bool thousands, bool allowSign)
{
    const Digits d = roundedDigits(value, decimals);
    QString integer = d.integer.isEmpty() ? QStringLiteral("0") : d.integer;
    QString text = thousands ? withThousands(integer) : integer;
    if (decimals > 0)
        text += QLatin1Char(',') + d.fraction;
    if (allowSign && value < 0 && !d.isZero())
        text.prepend(QLatin1Char('-'));
    return text;
}

// Splits on semicolons outside single or double quotes, keeping the quotes in each section so
// applySection still reads them as literals. There is always one section at least; "0;;" gives
// three, the last two empty.
QStringList maskSections(const QString &mask)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// A single pass over the mask sorts each character into the prefix, the digit pattern or the
// suffix; the first literal after any pattern character ends the pattern. For "#,##0.00" the
// result is thousands on, integerZeros 1, fractionMax 2 and fractionZeros 2.
QString applySection(const QString &mask, double value, bool withSign)
{
    // Split the mask into the literal text before the digits, the digit pattern and after.
    QString prefix, suffix;
    int integerZeros = 0, fractionZeros = 0, fractionMax = 0;
    bool thousands = false, inFraction = false, seenDigits = false, pastDigits = false;
    QChar quote;
    for (const QChar c : mask) {
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        const bool patternChar = placeholder || c == QLatin1Char('.') || c == QLatin1Char(',');
        // A character is literal when inside quotes, when it is a quote, when it is no pattern
        // character, or when the digit pattern has already ended; opening and closing quotes
        // themselves are dropped.
        if (!quote.isNull() || c == QLatin1Char('"') || c == QLatin1Char('\'') || !patternChar ||
            pastDigits) {
            if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
                quote = c;
            } else if (!quote.isNull() && c == quote) {
                quote = QChar();
            } else {
                (seenDigits ? suffix : prefix) += c;
            }
            // A literal after the digits ends the pattern for good, so in "0.00 EUR 0" the last 0
            // is suffix text.
            if (seenDigits)
                pastDigits = true;
            continue;
        }
        seenDigits = true;
        if (c == QLatin1Char('.')) {
            inFraction = true;
        } else if (c == QLatin1Char(',')) {
            thousands = true;
        } else if (inFraction) {
            ++fractionMax;
            if (c == QLatin1Char('0'))
                fractionZeros = fractionMax;
        } else if (c == QLatin1Char('0')) {
            ++integerZeros;
        }
    }
    // A mask without any placeholder or separator yields only its literal text, whatever the
    // value.
    if (!seenDigits)
        return prefix;

    const Digits d = roundedDigits(value, fractionMax);
    // Zero-pads to the number of '0' placeholders; with none ("#.##") an integer part of zero
    // stays empty, so 0.5 shows as ",5".
    QString integer = d.integer.rightJustified(integerZeros, QLatin1Char('0'));
    if (thousands)
        integer = withThousands(integer);
    QString fraction = d.fraction;
    // Drops trailing zeros down to the forced decimals: with QuantityMask "0.##", 1.50 gives "5"
    // and "1,5", while 150 gives an empty fraction and no comma.
    while (fraction.size() > fractionZeros && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = integer;
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    // withSign is false for the negative and zero sections, which write any sign as literal text.
    if (withSign && value < 0 && !d.isZero())
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

} // namespace

QString formatFloat(const QString &mask, double value)
{
    // Infinity and NaN bypass the mask entirely.
    if (!std::isfinite(value))
        return QString::number(value);
    const QStringList sections = maskSections(mask);
    const QString &positive = sections.at(0);
    // The negative section is tried first and only when present and non-empty; otherwise a
    // negative value takes the positive section with a minus sign.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return applySection(sections.at(1), value, false);
    // The zero section tests the unrounded value, so 0.001 under "0.00;;nil" takes the positive
    // section and shows "0,00".
    if (sections.size() > 2 && !sections.at(2).isEmpty() && value == 0)
        return applySection(sections.at(2), value, false);
    return applySection(positive, value, true);
}

QString formatAmount(double value)
{
    return formatFloat(QStringLiteral("#,##0.00"), value);
}

QString formatQuantity(double value)
{
    return formatFloat(QuantityMask, value);
}

QString formatFixed(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Decimals are clamped to 0..18 before formatting.
    return fixedText(value, qBound(0, decimals, 18), thousands, true);
}

QString formatSpec(const QString &spec, double value)
{
    // Groups are: 1 a "-" for left alignment, 2 the width, 3 the precision, 4 the kind, in either
    // case.
    static const QRegularExpression pattern(
        QStringLiteral("^%(-?)(\\d*)(?:\\.(\\d+))?([fFnNdDgG])$"));
    const QRegularExpressionMatch m = pattern.match(spec);
    if (!m.hasMatch())
        return {};
    const QChar kind = m.captured(4).at(0).toLower();
    const bool hasPrecision = !m.captured(3).isEmpty();
    const int precision = hasPrecision ? m.captured(3).toInt() : 2;
    QString text;
    if (kind == QLatin1Char('d')) {
        text = fixedText(value, 0, false, true);
    } else if (kind == QLatin1Char('g')) {
        // Without a precision "%g" uses 15 significant digits; a precision of 0 counts as 1. Only
        // the decimal point becomes a comma, so an exponent such as "e+20" stays.
        text = QString::number(value, 'g', hasPrecision ? qMax(precision, 1) : 15)
                   .replace(QLatin1Char('.'), QLatin1Char(','));
    } else {
        text = formatFixed(value, precision, kind == QLatin1Char('n'));
    }
    // Width 0 when absent; text longer than the width is not cut. "%-8.2f" with 3.14159 gives
    // "3,14" followed by four spaces.
    const int width = m.captured(2).toInt();
    return m.captured(1).isEmpty() ? text.rightJustified(width, QLatin1Char(' '))
                                   : text.leftJustified(width, QLatin1Char(' '));
}

namespace {

// Thousands marks stand only between groups of three digits, as the formats write them: the
// first group starts with 1 to 9, so "0.500.000" and "012.500,00" are no number.
bool groupedInThrees(const QString &integer, QChar mark)
{
    // Turning the mark into 'x' lets one pattern serve points, commas and spaces alike; at least
    // one mark is required, so callers only ask when a mark occurs.
    static const QRegularExpression groups(QStringLiteral("^[1-9][0-9]{0,2}(?:x[0-9]{3})+$"));
    return groups.match(QString(integer).replace(mark, QLatin1Char('x'))).hasMatch();
}

// A lone point between one to three digits (the first not a zero) and exactly three more is a
// thousands mark to a Dutch reader: "1.000" is one thousand; "1.5", "0.500" and "012.500",
// which no format writes with a thousands point, are fractions.
bool pointMarksThousands(const QString &body)
{
    static const QRegularExpression thousand(QStringLiteral("^[1-9][0-9]{0,2}\\.[0-9]{3}$"));
    return thousand.match(body).hasMatch();
}

} // namespace

bool TypedNumber::isWhole() const
{
    // readNumber strips trailing zeros, so "5,00" counts as whole.
    return fraction.isEmpty();
}

std::optional<qint64> TypedNumber::toInteger() const
{
    if (!isWhole())
        return std::nullopt;
    if (integer.isEmpty())
        return qint64(0);
    bool ok = false;
    // The sign goes onto the text before conversion, so the most negative qint64 still fits;
    // digits beyond 64 bits make toLongLong fail and give nullopt.
    const qint64 value = (negative ? QLatin1Char('-') + integer : integer).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

double TypedNumber::toDouble() const
{
    // Builds C-locale text with a point; the appended '0' keeps "12." readable when the fraction
    // is empty, and a text that cannot be read gives NaN.
    const QString text = (negative ? QStringLiteral("-") : QString()) +
                         (integer.isEmpty() ? QStringLiteral("0") : integer) + QLatin1Char('.') +
                         fraction + QLatin1Char('0');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

std::optional<TypedNumber> readNumber(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral("^([+-]?)\\s*([0-9][0-9 .,]*|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    // Non-breaking spaces count as ordinary spaces before trimming.
    const QString t = QString(text).replace(QChar(0x00A0), QLatin1Char(' ')).trimmed();
    const QRegularExpressionMatch m = shape.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString body = m.captured(2);
    // Trimming removed trailing spaces, so a body ending in one had a space before the exponent.
    if (body.endsWith(QLatin1Char(' ')))
        return std::nullopt; // a space before the exponent
    const qsizetype commas = body.count(QLatin1Char(','));
    const qsizetype points = body.count(QLatin1Char('.'));
    const bool spaces = body.contains(QLatin1Char(' '));
    QChar decimal, thousands;
    // With both separators, the last one is decimal: "1.234,56" uses a comma, "1,234.56" a point.
    if (commas > 0 && points > 0) {
        const bool commaLast =
            body.lastIndexOf(QLatin1Char(',')) > body.lastIndexOf(QLatin1Char('.'));
        decimal = commaLast ? QLatin1Char(',') : QLatin1Char('.');
        thousands = commaLast ? QLatin1Char('.') : QLatin1Char(',');
    } else if (commas == 1) {
        decimal = QLatin1Char(',');
    } else if (points == 1) {
        // An exponent makes a lone point decimal: "1.000" is 1000, but "1.000E2" is 100.
        if (pointMarksThousands(body) && !m.hasCaptured(3))
            thousands = QLatin1Char('.');
        else
            decimal = QLatin1Char('.');
    } else if (points > 1) {
        thousands = QLatin1Char('.');
    } else if (commas > 1) {
        return std::nullopt; // "12,345,67": no one number
    }
    // Rejects a repeated decimal separator, as in "1,2.3.4", where the point comes last and occurs
    // twice.
    if (!decimal.isNull() && body.count(decimal) > 1)
        return std::nullopt;
    const qsizetype split = decimal.isNull() ? -1 : body.indexOf(decimal);
    QString integer = split < 0 ? body : body.left(split);
    QString fraction = split < 0 ? QString() : body.mid(split + 1);
    // A space groups thousands as a point does, and only there: "305000 2793144" and
    // "1,5 25" are two numbers glued together.
    if (fraction.contains(QLatin1Char(' ')))
        return std::nullopt;
    // Spaces may not mix with the thousands mark in the integer part, and must group in threes: "1
    // 234 567" passes, "12 34" does not.
    if (spaces) {
        if ((!thousands.isNull() && integer.contains(thousands)) ||
            !groupedInThrees(integer, QLatin1Char(' ')))
            return std::nullopt;
        integer.remove(QLatin1Char(' '));
    }
    if (!thousands.isNull() && integer.contains(thousands)) {
        // A comma used as a thousands mark is checked the same way, so "1,23.4" is rejected.
        if (!groupedInThrees(integer, thousands))
            return std::nullopt;
        integer.remove(thousands);
    }
    if (integer.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // The exponent moves the decimal separator over the digits; beyond what any column holds
    // the number is none, and so is an exponent too long to read.
    bool exponentRead = true;
    const qint64 exponent = m.hasCaptured(3) ? m.captured(3).mid(1).toLongLong(&exponentRead) : 0;
    // Worked case "1,5E3": digits "15", point 1 + 3 = 4, padded to "1500", integer "1500",
    // fraction "". The ±400 bound keeps the zero padding small.
    if (!exponentRead || exponent > 400 || exponent < -400)
        return std::nullopt;
    QString digits = integer + fraction;
    qsizetype point = integer.size() + exponent;
    // A negative point adds leading zeros: ",5E-2" gives point -2, then "005" with point 0, so
    // fraction "005", which is 0,005.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    TypedNumber n;
    n.integer = digits.left(point);
    n.fraction = digits.mid(point);
    // Restores the TypedNumber invariants after shifting; the shift can create leading or trailing
    // zeros.
    while (n.integer.startsWith(QLatin1Char('0')))
        n.integer.remove(0, 1);
    while (n.fraction.endsWith(QLatin1Char('0')))
        n.fraction.chop(1);
    // "-0" and "-0,00" come out not negative, so zero has one form.
    n.negative =
        m.captured(1) == QLatin1String("-") && !(n.integer.isEmpty() && n.fraction.isEmpty());
    // Rejects numbers whose double would overflow, such as "9E400".
    if (!std::isfinite(n.toDouble()))
        return std::nullopt;
    return n;
}

std::optional<double> parseNumber(const QString &text)
{
    const std::optional<TypedNumber> n = readNumber(text);
    return n ? std::optional<double>(n->toDouble()) : std::nullopt;
}
