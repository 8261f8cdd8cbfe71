#pragma once

#include <QString>
#include <QStringList>

// A MariaDB client is handed a statement's whole result at once, so a long list is read a page
// at a time there: the statement with a row limit, run again from further on for the next page.
// That is sound only for a statement whose rows come in the same order every time: one that ends
// in an "order by" of plain columns, or that reads a whole table as stored.
struct SqlPageOrder
{
    bool pageable = false;
    // The result columns the rows are sorted by, by name or by 1-based number as written; empty
    // for a whole table read as stored, whose rows are told apart by all their values.
    QStringList columns;
};

SqlPageOrder sqlPageOrderOf(const QString &sql);

// Where the terms of the statement's last "order by" begin; -1 without one.
qsizetype sqlOrderTermsStart(const QString &sql);

// The statement limited to `count` rows after the first `offset`; a negative count reads on to
// the end.
QString sqlPage(const QString &sql, qint64 offset, qint64 count);
