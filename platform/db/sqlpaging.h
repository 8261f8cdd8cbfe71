#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A MariaDB client is handed a statement's whole result at once, so a long list is read a page
// at a time there: the first page is the statement with a row limit, each next one the rows from
// the place the last page ended, asked of the server by the sort columns' values. That is sound
// only for a statement whose order is known: one that ends in an "order by" of plain columns, or
// a whole table read in its primary key's order.
struct SqlPageOrder
{
    bool pageable = false;
    // The result columns the rows are sorted by, by name or by 1-based number as written, each
    // with its direction and the table (or alias) it was qualified with, if any; empty for a whole
    // table read as stored.
    QStringList columns;
    QList<bool> descending;
    QStringList tables;
};

SqlPageOrder sqlPageOrderOf(const QString &sql);

// The table a statement reads whole, as stored (`select * from TABLE`); empty for any other.
QString sqlWholeTable(const QString &sql);

// Where the terms of the statement's last "order by" begin; -1 without one. An "order by" in a
// comment or a text counts for nothing.
qsizetype sqlOrderTermsStart(const QString &sql);

// The statement with its comments and texts blanked out, of the same length: what is left is what
// the server reads as the statement's words.
QString sqlWithoutCommentsAndTexts(const QString &sql);

// The statement limited to `count` rows after the first `offset`; a negative count reads on to
// the end.
QString sqlPage(const QString &sql, qint64 offset, qint64 count);

// One end of the rows asked for: a place in the order, known by which of its values are null, and
// whether the rows sorted level with it count too.
struct SqlPageEnd
{
    QList<bool> nullAt;
    bool levelToo = true;
};

// The rows of `sql` between two places, in its order: after `from` (or level with it) and before
// `to` (or level with it); an end not given is open. `columns` are the result's column names. The
// places' values that are not null are bound, in the order `bound` gives, after the statement's
// own parameters.
struct SqlPageFrom
{
    QString sql;
    // Per added "?", the index of its value: `from`'s values first, then `to`'s.
    QList<int> bound;
};
SqlPageFrom sqlPageFrom(const QString &sql, const QStringList &columns,
                        const QList<bool> &descending, const std::optional<SqlPageEnd> &from,
                        const std::optional<SqlPageEnd> &to, qint64 count);
