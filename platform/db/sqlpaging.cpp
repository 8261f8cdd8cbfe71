#include "platform/db/sqlpaging.h"

#include <QRegularExpression>

namespace {

// A condition of the page's where clause: always true, never true, or a text with its bound
// values in the order of their "?".
struct Condition
{
    enum Kind { Never, Always, Text } kind = Always;
    QString text;
    QList<int> bound;

    static Condition never() { return {Never, {}, {}}; }
    static Condition of(const QString &text, QList<int> bound = {})
    {
        return {Text, text, std::move(bound)};
    }
};

Condition either(const Condition &a, const Condition &b)
{
    if (a.kind == Condition::Always || b.kind == Condition::Never)
        return a;
    if (b.kind == Condition::Always || a.kind == Condition::Never)
        return b;
    return Condition::of(QStringLiteral("(") + a.text + QStringLiteral(" or ") + b.text +
                             QStringLiteral(")"),
                         a.bound + b.bound);
}

Condition both(const Condition &a, const Condition &b)
{
    if (a.kind == Condition::Never || b.kind == Condition::Always)
        return a;
    if (b.kind == Condition::Never || a.kind == Condition::Always)
        return b;
    return Condition::of(a.text + QStringLiteral(" and ") + b.text, a.bound + b.bound);
}

QString quotedColumn(const QString &name)
{
    return QStringLiteral("zelk_blad.`") +
           QString(name).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

// The rows after the place in columns i.. (or level with it, `end.levelToo`); `backwards`, the rows
// before it. MariaDB sorts a null before every value: first going up, last going down, so going
// backwards is going the other way. A place's value i is bound as value `offset + i`.
Condition beyond(const QStringList &columns, const QList<bool> &descending, const SqlPageEnd &end,
                 bool backwards, int offset, qsizetype i)
{
    const QString c = quotedColumn(columns.at(i));
    const bool down = descending.value(i) != backwards, null = end.nullAt.at(i);
    const int at = offset + int(i);
    const Condition level = null ? Condition::of(c + QStringLiteral(" is null"))
                                 : Condition::of(c + QStringLiteral(" = ?"), {at});
    Condition after, levelOrAfter;
    if (null && !down) {
        after = Condition::of(c + QStringLiteral(" is not null"));
        levelOrAfter = Condition();
    } else if (null) {
        after = Condition::never();
        levelOrAfter = level;
    } else if (!down) {
        after = Condition::of(c + QStringLiteral(" > ?"), {at});
        levelOrAfter = Condition::of(c + QStringLiteral(" >= ?"), {at});
    } else {
        after = Condition::of(QStringLiteral("(") + c + QStringLiteral(" < ? or ") + c +
                                  QStringLiteral(" is null)"),
                              {at});
        levelOrAfter = Condition::of(QStringLiteral("(") + c + QStringLiteral(" <= ? or ") + c +
                                         QStringLiteral(" is null)"),
                                     {at});
    }
    if (i + 1 == columns.size())
        return end.levelToo ? levelOrAfter : after;
    return either(after, both(level, beyond(columns, descending, end, backwards, offset, i + 1)));
}

QString limitOf(qint64 count)
{
    // MariaDB's way of saying "to the end".
    return count < 0 ? QStringLiteral("18446744073709551615") : QString::number(count);
}

} // namespace

QString sqlWithoutCommentsAndTexts(const QString &sql)
{
    QString out = sql;
    const qsizetype n = sql.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out.at(k) != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    for (qsizetype i = 0; i < n;) {
        const QChar ch = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        qsizetype end = i + 1;
        if ((ch == QLatin1Char('-') && next == QLatin1Char('-')) || ch == QLatin1Char('#')) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
        } else if (ch == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            // Up to the closing quote; a doubled quote or (MariaDB) a backslash escapes one.
            end = i + 1;
            while (end < n) {
                if (sql.at(end) == QLatin1Char('\\') && ch != QLatin1Char('`')) {
                    end += 2;
                } else if (sql.at(end) == ch) {
                    if (end + 1 < n && sql.at(end + 1) == ch) {
                        end += 2;
                    } else {
                        ++end;
                        break;
                    }
                } else {
                    ++end;
                }
            }
            end = std::min(end, n);
            blank(i + 1, std::max(i + 1, end - 1));
        }
        i = end;
    }
    return out;
}

QString sqlWholeTable(const QString &sql)
{
    static const QRegularExpression wholeTable(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_$]*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wholeTable.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

SqlPageOrder sqlPageOrderOf(const QString &sql)
{
    // A column, maybe with its table's alias, or a column's number; then its direction.
    static const QRegularExpression term(
        QStringLiteral(
            R"(^(?:([A-Za-z_][A-Za-z0-9_$]*)\.)?([A-Za-z_][A-Za-z0-9_$]*|[1-9][0-9]*)(?:\s+(asc|desc))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notPaged(
        QStringLiteral(R"(\b(?:limit|union|for\s+update|lock\s+in|into)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    SqlPageOrder order;
    const QString words = sqlWithoutCommentsAndTexts(sql);
    if (!words.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return order;
    if (!sqlWholeTable(sql).isEmpty()) {
        order.pageable = true;
        return order;
    }
    const qsizetype begin = sqlOrderTermsStart(sql);
    if (begin < 0)
        return order;
    // Whatever follows the last "order by" must be its terms and nothing else: a limit, a lock,
    // a comment or a closing bracket of a subquery makes another statement of it.
    const QString tail = sql.mid(begin);
    if (notPaged.match(tail).hasMatch() || words.mid(begin) != tail)
        return order;
    for (const QString &t : tail.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = term.match(t.trimmed());
        if (!m.hasMatch())
            return {};
        // A column of a table named where the select shows another value under that name: the
        // rows are not in the order of the result column of that name.
        if (m.hasCaptured(1) && !m.captured(1).isEmpty()) {
            const QRegularExpression alias(QStringLiteral(R"(\bas\s+)") +
                                               QRegularExpression::escape(m.captured(2)) +
                                               QStringLiteral(R"(\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
            if (alias.match(words.left(begin)).hasMatch())
                return {};
        }
        order.columns << m.captured(2);
        order.tables << m.captured(1);
        order.descending << (m.captured(3).compare(QLatin1String("desc"), Qt::CaseInsensitive) ==
                             0);
    }
    order.pageable = !order.columns.isEmpty();
    return order;
}

qsizetype sqlOrderTermsStart(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral(R"(\border\s+by\s)"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype begin = -1;
    for (auto it = orderBy.globalMatch(sqlWithoutCommentsAndTexts(sql)); it.hasNext();)
        begin = it.next().capturedEnd();
    return begin;
}

QString sqlPage(const QString &sql, qint64 offset, qint64 count)
{
    return sql + QStringLiteral("\nlimit ") + QString::number(offset) + QStringLiteral(", ") +
           limitOf(count);
}

SqlPageFrom sqlPageFrom(const QString &sql, const QStringList &columns,
                        const QList<bool> &descending, const std::optional<SqlPageEnd> &from,
                        const std::optional<SqlPageEnd> &to, qint64 count)
{
    const int n = int(columns.size());
    const Condition where =
        both(from ? beyond(columns, descending, *from, false, 0, 0) : Condition(),
             to ? beyond(columns, descending, *to, true, n, 0) : Condition());
    QStringList terms;
    for (qsizetype i = 0; i < columns.size(); ++i)
        terms << quotedColumn(columns.at(i)) +
                     (descending.value(i) ? QStringLiteral(" desc") : QString());
    // The statement as a derived table, so that the place is asked by the result's own column
    // names; its newline ends a comment the statement may end in.
    QString text = QStringLiteral("select * from (\n") + sql + QStringLiteral("\n) zelk_blad");
    if (where.kind == Condition::Text)
        text += QStringLiteral(" where ") + where.text;
    else if (where.kind == Condition::Never)
        text += QStringLiteral(" where 1 = 0");
    text += QStringLiteral(" order by ") + terms.join(QStringLiteral(", ")) +
            QStringLiteral("\nlimit ") + limitOf(count);
    return {text, where.bound};
}
