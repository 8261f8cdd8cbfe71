/*
 * Formats date-times by the documents' pattern letters with Dutch names, and reads typed dates.
 * formatDateTime scans the pattern once: it copies quoted text, groups each run of one letter
 * regardless of case, and chooses the output by the letter and the run's length. A run of m reads
 * as minutes only when the letter run before it was an hour. readDateTime splits off an optional
 * time and tries day-month-year before ISO.
 */
#include "platform/text/dutchdates.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Built once on first use and shared by every name lookup.
const QLocale &dutch()
{
    static const QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

// Zero-pads to the width; a wider value keeps all its digits, so number(2026, 2) gives 2026.
QString number(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
        // pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar letter = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == letter)
            ++run;
        const int n = int(run);
        bool hour = false;
        switch (letter.unicode()) {
        case 'd':
            if (n == 1 || n == 2)
                out += number(date.day(), n);
            else if (n == 3)
                out += dutch().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += dutch().dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            // In "hh:mm" the ':' is no letter and leaves afterHour set, so mm gives minutes; in
            // "dd-mm" it gives the month.
            if (afterHour && n <= 2)
                out += number(time.minute(), n);
            else if (n <= 2)
                out += number(date.month(), n);
            else if (n == 3)
                out += dutch().monthName(date.month(), QLocale::ShortFormat);
            else
                out += dutch().monthName(date.month(), QLocale::LongFormat);
            break;
        case 'y':
            // Both y and yy give two digits, so 2026 gives 26.
            out += n <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'h':
            out += number(time.hour(), qMin(n, 2));
            hour = true;
            break;
        case 'n': out += number(time.minute(), qMin(n, 2)); break;
        case 's': out += number(time.second(), qMin(n, 2)); break;
        // One or two z give the milliseconds unpadded; three or more give three digits.
        case 'z': out += number(time.msec(), n >= 3 ? 3 : 1); break;
        case '/': out += QString(n, QLatin1Char('-')); break;
        default: out += pattern.mid(i, run); break;
        }
        if (letter.isLetter())
            afterHour = hour;
        i += run;
    }
    return out;
}

QString formatDate(QDate date)
{
    return formatDateTime(QStringLiteral("dd-mm-yyyy"), QDateTime(date, QTime(0, 0)));
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

TypedMoment readDateTime(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^\\s*(\\S+)(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\\s*$"));
    // Four digits of the year, never a sign: the calendar of both servers runs from year 1.
    static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return {};
    QDate date = parseDate(m.captured(1));
    // When day-month-year fails, ISO year-month-day is tried.
    if (!date.isValid() && iso.match(m.captured(1)).hasMatch())
        date = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    const bool withTime = m.hasCaptured(2);
    // Missing seconds read as 0, because an uncaptured group converts to 0. An hour of 24 or
    // minutes of 60 make the time invalid, and the whole text is then rejected.
    const QTime time = withTime ? QTime(m.captured(2).toInt(), m.captured(3).toInt(),
                                        m.captured(4).toInt())
                                : QTime(0, 0);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || !time.isValid())
        return {};
    return {QDateTime(date, time), withTime};
}
