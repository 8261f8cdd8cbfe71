/*
 * Renders numbers and dates through the masks the pages use. formatNumberMask splits a mask into
 * the text before its first digit place, the digit places, and the text after its last one, and
 * fills only the middle from the value. dateTimeMaskToQt rewrites a date/time mask run of letters
 * by run of letters into QDateTime notation, which formatDateTimeMask then applies.
 */
#include "platform/db/displayformat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

} // namespace

QString formatNumberMask(const QString &fullMask, double value)
{
    // Only the positive section matters here; a minus sign leads a negative value.
    const QString mask = fullMask.section(QLatin1Char(';'), 0, 0);
    // first and last span every '#' and '0', so separators inside that span belong to the number:
    // in "€ #,##0.00" the number part is "#,##0.00".
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isDigitPlace(mask.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A mask without any digit place is returned as literal text.
    if (first < 0)
        return mask;
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);
    const QString number = mask.mid(first, last - first + 1);

    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? number : number.left(point);
    const QString fracMask = point < 0 ? QString() : number.mid(point + 1);
    // Each '0' after the point is a decimal that is always shown, each '#' one shown only when it
    // is not zero: "0.0#" rounds to two decimals and keeps at least one.
    const int maxDecimals =
        int(fracMask.count(QLatin1Char('0')) + fracMask.count(QLatin1Char('#')));
    const int minDecimals = int(fracMask.count(QLatin1Char('0')));
    const int minIntDigits = int(intMask.count(QLatin1Char('0')));
    const bool grouped = intMask.contains(QLatin1Char(','));

    QString digits = QString::number(std::fabs(value), 'f', maxDecimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString fracPart = digits.section(QLatin1Char('.'), 1, 1);
    // With "0.0#" and 2.50 the digits are "2.50"; one trailing zero goes and "2.5" shows.
    while (fracPart.size() > minDecimals && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // With no '0' before the point, a zero whole part vanishes: "#.00" shows 0.25 as ".25" when
    // the locale's decimal point is a point.
    if (intPart == QLatin1String("0") && minIntDigits == 0)
        intPart.clear();
    while (intPart.size() < minIntDigits)
        intPart.prepend(QLatin1Char('0'));

    const QLocale locale;
    if (grouped) {
        // Groups of three are counted from the right, so 1234567 becomes 1,234,567 with the
        // locale's separator; any comma in the integer mask turns grouping on.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, locale.groupSeparator());
    }
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += locale.decimalPoint() + fracPart;
    // A value that rounds to zero shows no minus sign.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

QString dateTimeMaskToQt(const QString &mask)
{
    QString out;
    bool afterHour = false;
    // Letters are read in runs of one repeated letter, case ignored. An 'm' run after an hour run
    // means minutes, otherwise months; 'n' always means minutes, 'z' milliseconds, and other
    // letters are quoted so that Qt prints them as they are. "dd-mm-yyyy hh:mm" becomes
    // "dd-MM-yyyy hh:mm".
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i).toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask.at(i + run).toLower() == c)
            ++run;
        const QString same(run, c);
        if (c == QLatin1Char('m')) {
            out += afterHour ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += same;
            afterHour = true;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s')) {
            out += same;
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            out += QLatin1Char('\'') + mask.mid(i, run) + QLatin1Char('\'');
        } else {
            out += mask.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString formatDateTimeMask(const QString &mask, const QDateTime &value)
{
    // An invalid moment, a null one among them, shows as empty text.
    if (!value.isValid())
        return {};
    return value.toString(dateTimeMaskToQt(mask));
}
