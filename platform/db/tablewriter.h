#pragma once

#include "platform/db/columnstorage.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// Writes the edits of an updatable select back to its single table. A row is found by the table's
// primary key when the select carries it, else by all its columns as they were read: texts and
// blobs byte for byte (not as the collation compares them), inexact numbers as the server shows
// them. Rows alike in every column are interchangeable: a change touches one of them. A change
// that finds no row fails with the reason (changed or removed elsewhere). Afterwards the caller's
// row holds what the server stored, read back from the server.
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

    // Finding a row again among rows read anew (a list read again after a loss or a change
    // elsewhere): by every value as read, texts with their case and blanks.
    static bool sameValue(const QVariant &a, const QVariant &b);
    static bool sameRow(const QList<QVariant> &a, const QList<QVariant> &b);
    // Of `count` rows (`rowAt` gives each one's values), the one alike to `row` nearest to
    // `place`, the first of two as near; -1 when none is alike.
    static int nearestAlike(const QList<QVariant> &row, int count, int place,
                            const std::function<const QList<QVariant> &(int)> &rowAt);

private:
    QString quoted(const QString &identifier) const;
    QString quotedTable() const;
    int columnOf(const QString &name) const;
    // Where a row is found again (see rowfinding in the source): the terms and their values.
    struct Where
    {
        QString sql;
        QList<QVariant> binds;
    };
    enum class Held { Read, Written, Unknown };
    Where keyTerms(const QList<QVariant> &row) const;
    QString exactTerm(int column, const QVariant &value, bool asRead, QList<QVariant> &binds) const;
    Where exactTerms(const QList<QVariant> &row, const QList<Held> &held) const;
    Where looseTerms(const QList<QVariant> &row) const;
    std::optional<Where> findRow(const QList<QVariant> &held);
    std::optional<QVariant> rowKeyOf(const QList<QVariant> &held);
    static QVariant held(const QVariant &value);
    QString marker(int column) const;
    QVariant bound(int column, const QVariant &value) const;
    QString selectColumns() const;
    void keep(QList<QVariant> &values) const;
    QVariant kept(int column, const QVariant &value) const;
    QVariant asRead(int column, const QVariant &value) const;
    bool sameStored(int column, const QVariant &stored, const QVariant &held) const;
    QList<Held> fillServerValues(QList<QVariant> &values, const QList<bool> &omitted,
                                 const QVariant &id);
    void readBack(const Where &where, QList<QVariant> &values);
    bool rowGone();
    bool failed(const QString &error, const QSqlError &sqlError = {});
    bool execute(class QSqlQuery &query, const QString &sql, const QList<QVariant> &binds);
    bool run(const QString &sql, const QList<QVariant> &binds, bool exactlyOne,
             QVariant *insertId = nullptr, QVariant *returned = nullptr);
    void loadDefaults();

    QSqlDatabase m_db;
    bool m_mysql = false;
    bool m_prepared = false;
    QString m_error;
    QSqlError m_sqlError;
    QString m_table;
    QList<int> m_columns;    // result columns that are table columns
    QStringList m_names;     // their names in the table, per result column (empty when none)
    QList<int> m_keyColumns; // result columns of the primary key; empty: match all columns
    QList<QVariant> m_defaults;
    QList<bool> m_notNull;      // per result column: the table's column is NOT NULL
    QList<bool> m_serverFills;  // per result column: a default or a counter fills it on an insert
    QList<bool> m_defaultKnown; // per result column: its default is a value, not an expression
    QList<ColumnStorage> m_storage; // per result column: how its table column keeps a value
    QList<QMetaType> m_types;
};
