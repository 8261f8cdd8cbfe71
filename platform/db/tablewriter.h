#pragma once

#include "platform/db/columnstorage.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

// Writes the edits of an updatable select back to its single table. A row is found by the table's
// primary key when the select carries it, else by all its original column values, and a change
// must touch exactly one row: one that finds none, or cannot tell the row from another, fails.
// The values written are first made what the columns keep (see ColumnStorage), and the caller's
// row holds them so afterwards: the row as the server stored it.
class TableWriter
{
public:
    // Learns the table of a select and how its result columns map onto it; false with a reason
    // when the select is not a plain select of one table.
    bool prepare(const QSqlDatabase &db, const QString &selectSql, const QSqlRecord &result);
    bool isPrepared() const { return m_prepared; }
    QString error() const { return m_error; }
    // The server's error of the last failed write; no error when the failure was not the server's.
    QSqlError sqlError() const { return m_sqlError; }
    QString table() const { return m_table; }

    // Column defaults of the table per result column (null where the server decides).
    QList<QVariant> defaults() const { return m_defaults; }

    // The first result column that must hold a value and holds none (one the server fills in on
    // an insert, from a default or a counter, needs none then); -1 when every one has its value.
    int missingValue(const QList<QVariant> &values, bool inserting) const;

    // Both leave in values what the server stored: each value as its column keeps it, and on an
    // insert what the server filled in (a counter's key, a column default).
    bool update(const QList<QVariant> &original, QList<QVariant> &values);
    bool insert(QList<QVariant> &values);
    bool remove(const QList<QVariant> &original);

    // The table named by a select of one table, empty when it joins or selects from several.
    static QString tableOfSelect(const QString &sql);

private:
    QString quoted(const QString &identifier) const;
    QString quotedTable() const;
    int columnOf(const QString &name) const;
    QString whereClause(const QList<QVariant> &original, QList<QVariant> &binds) const;
    QString matchTerms(const QList<QVariant> &original, QList<QVariant> &binds) const;
    QString selectColumns() const;
    bool findsOnlyThisRow(const QList<QVariant> &original);
    void keep(QList<QVariant> &values) const;
    QVariant kept(int column, const QVariant &value) const;
    bool sameStored(int column, const QVariant &stored, const QVariant &held) const;
    void fillServerValues(QList<QVariant> &values, const QList<bool> &omitted, const QVariant &id);
    bool readBack(QList<QVariant> &values);
    bool failed(const QString &error, const QSqlError &sqlError = {});
    bool execute(class QSqlQuery &query, const QString &sql, const QList<QVariant> &binds);
    bool run(const QString &sql, const QList<QVariant> &binds, bool exactlyOne,
             QVariant *insertId = nullptr);
    void loadDefaults();

    QSqlDatabase m_db;
    bool m_mysql = false;
    bool m_prepared = false;
    QString m_error;
    QSqlError m_sqlError;
    QString m_table;
    QList<int> m_columns;     // result columns that are table columns
    QStringList m_names;      // their names in the table, per result column (empty when none)
    QList<int> m_keyColumns;  // result columns of the primary key; empty: match all columns
    QList<bool> m_comparable; // result columns usable in a where clause (no blobs)
    QList<QVariant> m_defaults;
    QList<bool> m_notNull;     // per result column: the table's column is NOT NULL
    QList<bool> m_serverFills; // per result column: a default or a counter fills it on an insert
    QList<bool> m_defaultKnown; // per result column: its default is a value, not an expression
    QList<ColumnStorage> m_storage; // per result column: how its table column keeps a value
    QList<QMetaType> m_types;
};
