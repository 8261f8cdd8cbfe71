#pragma once

#include "platform/db/rowstore.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// Reads a MariaDB statement's rows a page at a time (see sqlpaging.h), every row once in the
// server's order whatever other workstations and the list itself change meanwhile. The first
// page is the statement with a row limit; each next one asks the server for the rows from the
// place the last page ended, so the server's own collation decides ties (accents, case, trailing
// blanks). Rows whose result carries their table's primary key are known by it: a next page
// starts level with the place, and the rows of it the list already holds are left out. Other
// rows have nothing to know them by but all their values, which another workstation may change:
// a page of them ends only where the rows sorted level with its last row end (a page that came
// full is read again up to and including them), and the next one starts after it. Rows written
// through the list are never taken again.
class PageReader
{
public:
    using Values = QList<QVariant>;

    // Whether `sql` (positional) can be read a page at a time; a whole table is read in its
    // primary key's order, or only its first page as a page when it has none.
    bool begin(const QSqlDatabase &db, const QString &sql, qint64 firstCount);
    // The first page's statement.
    QString firstPage() const;
    // Learns the result's columns after the first page ran; false when the rows cannot be placed
    // by them (the rest of the list is then read as one statement).
    bool placeBy(const QSqlRecord &record);
    bool more() const { return m_more; }
    void stop() { m_more = false; }

    struct Statement
    {
        QString sql;
        Values values;     // bound after the statement's own parameters
        qint64 count = -1; // rows asked for; -1 all
    };
    // The next page's statement; `toTheEnd` reads all the rows left.
    Statement nextPage(bool toTheEnd);
    // Where a page read by `statement` ends. A statement reads a few rows more than its count,
    // to tell whether rows follow: the page is its first `rows` rows, taken by `count` (-1 when
    // the list ends with them). A page ends after a row from its count on that its order tells
    // apart from the next (numbers and moments do, texts not); rows known by their key at its
    // count. Else it ends after such a row before its count, unless it is read `againLater`; else
    // it is read `again`, up to and including the rows level with the last row of its count.
    struct PageEnd
    {
        qint64 rows = 0;
        qint64 count = -1;
        std::optional<Statement> again;
    };
    PageEnd endOfPage(const RowStore &page, const Statement &statement, bool againLater = false);
    // Takes a page read: which of its rows are new to the list, given the rows the list holds
    // (as read or as written; rows not written yet do not count); moves the place to the page's
    // last row. Linear in both.
    std::vector<bool> take(const RowStore &page, const std::vector<const RowStore *> &held,
                           qint64 count);

    // What tells a row apart from the others: its key, else all its values.
    QString identityOf(const Values &values) const;

private:
    void findIdentity();
    bool keyed();
    // A row's identity, of the columns it is made of only; null for a row not written yet.
    QString identityAt(const RowStore &rows, qsizetype row) const;
    // The two rows are not level in the order, whatever the collation.
    bool surelyApart(const Values &a, const Values &b) const;
    Values boundValues(const QList<int> &bound, const Values &values) const;

    QSqlDatabase m_db;
    QString m_sql;               // the statement as paged
    QString m_table;             // the one table the statement reads, whose key may tell rows apart
    QStringList m_wholeTableKey; // the key a whole table is read in the order of
    qint64 m_firstCount = 0;
    QStringList m_terms;
    QList<bool> m_descending;
    QStringList m_termTables; // the table or alias a term is qualified with, if any
    QSqlRecord m_record;
    QList<int> m_sortColumns;
    QStringList m_sortNames;
    std::optional<QList<int>> m_identity; // found when a page came full
    bool m_keyed = false;                 // the identity is the table's key
    Values m_place;
    // Where a page read again up to its last row's ties ended: the next place.
    std::optional<Values> m_pageEnd;
    bool m_more = false;
    qint64 m_taken = 0; // rows handed out
    qint64 m_count = 0; // the next page's size
};
