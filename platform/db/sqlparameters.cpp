/*
 * Rewrites ":name" parameters to "?" in one left-to-right pass. Quoted stretches and comments are
 * copied whole, so colons inside them stay as written. Each name found is looked up
 * case-insensitively among those already seen and added if new, and its index is appended to
 * positions.
 */
#include "platform/db/sqlparameters.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past the quoted stretch that starts at i (a doubled quote stays inside).
qsizetype skipQuoted(const QString &sql, qsizetype i)
{
    const QChar quote = sql.at(i);
    const qsizetype n = sql.size();
    for (++i; i < n; ++i) {
        // A backslash skips the next character, so the quote in 'it\'s' does not end the text;
        // backtick identifiers take no such escape.
        if (sql.at(i) == QLatin1Char('\\') && quote != QLatin1Char('`')) {
            ++i; // MariaDB's backslash escape; harmless elsewhere
            continue;
        }
        if (sql.at(i) == quote) {
            if (i + 1 < n && sql.at(i + 1) == quote) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return n;
}

} // namespace

PositionalSql toPositionalSql(const QString &sql)
{
    PositionalSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        qsizetype end = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            end = skipQuoted(sql, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // A "--" comment runs to the line end; the newline itself is copied on the next pass
            // as an ordinary character.
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1)) &&
                   (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            // A colon right after another colon, as in a "::" cast, starts no parameter; for
            // example ":id = :ID" gives "? = ?", names ["id"] and positions [0, 0].
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k) {
                if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                index = out.names.size();
                out.names << name;
            }
            out.positions << int(index);
            out.sql += QLatin1Char('?');
            // The name is consumed here, and continue skips the copy below.
            i = j;
            continue;
        } else {
            end = i + 1;
        }
        out.sql += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}
