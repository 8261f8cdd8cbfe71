#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A MariaDB client is handed a statement's whole result at once, so a long list is read a page
// at a time there: the first page is the statement with a row limit, each next one the rows from
// the place the last page ended, asked of the server by the sort columns' values. That is sound
// only for a statement whose order is known: one that ends in an "order by" of plain columns, or
// a whole table read in its primary key's order.
struct SqlPageOrder
{
    bool pageable = false;
    // The result columns the rows are sorted by, by name or by 1-based number as written, each
    // with its direction; empty for a whole table read as stored.
    QStringList columns;
    QList<bool> descending;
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

// The rows of `sql` from a place on, in its order: those sorted level with the place or after it.
// `columns` are the result's column names, `nullAt` says which of the place's values are null;
// the others are bound, in the order `bound` gives, after the statement's own parameters.
struct SqlPageFrom
{
    QString sql;
    QList<int> bound; // index into the place's values, per added "?"
};
SqlPageFrom sqlPageFrom(const QString &sql, const QStringList &columns,
                        const QList<bool> &descending, const QList<bool> &nullAt, qint64 count);
