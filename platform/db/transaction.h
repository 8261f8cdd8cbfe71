#pragma once

#include <QSqlDatabase>

// A database transaction that rolls back unless commit() was called, so that an early return or
// a failed statement never leaves half a booking behind.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db)
        : m_db(db)
        , m_active(m_db.transaction())
    {}
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not be started.
    bool ok() const { return m_active; }
    // Commits; false (and rolled back) when the server refuses.
    bool commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        if (m_db.commit())
            return true;
        m_db.rollback();
        return false;
    }
    void rollback()
    {
        if (m_active)
            m_db.rollback();
        m_active = false;
    }

private:
    QSqlDatabase m_db;
    bool m_active;
};
