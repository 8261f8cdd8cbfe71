#pragma once

#include "platform/db/servertimeout.h"

#include <QHash>
#include <QSqlDatabase>

// A database transaction that rolls back unless commit() was called, so that an early return or
// a failed statement never leaves half a booking behind.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db)
        : m_db(db)
        , m_active(begin(m_db))
    {
        if (m_active)
            ++openOn()[m_db.connectionName()];
    }
    ~Transaction() { rollback(); }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not be started.
    bool ok() const { return m_active; }
    // Commits; false (and rolled back) when the server refuses.
    bool commit()
    {
        if (!m_active)
            return false;
        ended();
        const ServerWait wait(m_db);
        if (m_db.commit())
            return true;
        m_db.rollback();
        return false;
    }
    void rollback()
    {
        if (!m_active)
            return;
        ended();
        const ServerWait wait(m_db);
        m_db.rollback();
    }

    // True while a transaction of this class is open on the named connection: a statement that
    // fails there must not simply be tried again when the server ended the transaction.
    static bool isOpenOn(const QString &connectionName)
    {
        return openOn().value(connectionName) > 0;
    }

private:
    static bool begin(QSqlDatabase &db)
    {
        const ServerWait wait(db);
        return db.transaction();
    }
    static QHash<QString, int> &openOn()
    {
        static QHash<QString, int> open;
        return open;
    }
    void ended()
    {
        m_active = false;
        --openOn()[m_db.connectionName()];
    }

    QSqlDatabase m_db;
    bool m_active;
};
