#include "platform/db/sqlpaging.h"

#include <QRegularExpression>

SqlPageOrder sqlPageOrderOf(const QString &sql)
{
    static const QRegularExpression wholeTable(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+[A-Za-z_][A-Za-z0-9_$]*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // A column, maybe with its table's alias, or a column's number; then its direction.
    static const QRegularExpression term(
        QStringLiteral(R"(^(?:[A-Za-z_][A-Za-z0-9_$]*\.)?([A-Za-z_][A-Za-z0-9_$]*|[1-9][0-9]*)(?:\s+(?:asc|desc))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notPaged(QStringLiteral(R"(\b(?:limit|union|for\s+update|lock\s+in|into)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    SqlPageOrder order;
    if (!sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return order;
    if (wholeTable.match(sql).hasMatch()) {
        order.pageable = true;
        return order;
    }
    const qsizetype begin = sqlOrderTermsStart(sql);
    if (begin < 0)
        return order;
    // Whatever follows the last "order by" must be its terms and nothing else: a limit, a lock or
    // a closing bracket of a subquery makes another statement of it.
    const QString tail = sql.mid(begin);
    if (notPaged.match(tail).hasMatch())
        return order;
    for (const QString &t : tail.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = term.match(t.trimmed());
        if (!m.hasMatch())
            return {};
        order.columns << m.captured(1);
    }
    order.pageable = !order.columns.isEmpty();
    return order;
}

qsizetype sqlOrderTermsStart(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral(R"(\border\s+by\s)"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype begin = -1;
    for (auto it = orderBy.globalMatch(sql); it.hasNext();)
        begin = it.next().capturedEnd();
    return begin;
}

QString sqlPage(const QString &sql, qint64 offset, qint64 count)
{
    // MariaDB's way of saying "to the end".
    const QString rows = count < 0 ? QStringLiteral("18446744073709551615") : QString::number(count);
    return sql + QStringLiteral("\nlimit ") + QString::number(offset) + QStringLiteral(", ") + rows;
}
