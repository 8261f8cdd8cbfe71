#pragma once

#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"

#include <QHash>
#include <QSqlDatabase>

#include <functional>

// What became of a commit: the server may have made it without the program ever hearing so.
enum class CommitOutcome {
    Committed,
    Refused, // the server answered no; the transaction was rolled back, nothing was made
    Unknown, // no answer came (the connection was lost on the way): made or not, nobody said
};

// A database transaction that rolls back unless commit() was called, so that an early return or
// a failed statement never leaves half a booking behind. A connection that was lost before is
// opened again before the transaction starts.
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
    // Commits; false (and rolled back when the server refused) otherwise; outcome() says which.
    bool commit()
    {
        if (!m_active) {
            m_outcome = CommitOutcome::Refused;
            return false;
        }
        ended();
        const QString name = m_db.connectionName();
        if (hooks().before)
            hooks().before();
        bool committed = false;
        QSqlError error;
        {
            const ServerWait wait(m_db);
            committed = m_db.commit();
            if (!committed)
                error = m_db.lastError();
        }
        if (hooks().after)
            hooks().after();
        if (committed) {
            m_outcome = CommitOutcome::Committed;
            return true;
        }
        if (noteConnectionError(name, error) || zelkConnectionLost(name)) {
            m_outcome = CommitOutcome::Unknown;
            return false;
        }
        m_outcome = CommitOutcome::Refused;
        const ServerWait wait(m_db);
        m_db.rollback();
        return false;
    }
    CommitOutcome outcome() const { return m_outcome; }
    void rollback()
    {
        if (!m_active)
            return;
        ended();
        // A lost connection has no transaction left to roll back; the server undoes it.
        if (zelkConnectionLost(m_db.connectionName()))
            return;
        const ServerWait wait(m_db);
        if (!m_db.rollback())
            noteConnectionError(m_db.connectionName(), m_db.lastError());
    }

    // True while a transaction of this class is open on the named connection: a statement that
    // fails there must not simply be tried again when the server ended the transaction.
    static bool isOpenOn(const QString &connectionName)
    {
        return openOn().value(connectionName) > 0;
    }

    // Tests hold a server still around a commit: `before` just before it is sent, `after` as
    // soon as it has returned. Empty functions remove them.
    static void setCommitHooks(std::function<void()> before, std::function<void()> after)
    {
        hooks() = {std::move(before), std::move(after)};
    }

private:
    struct Hooks
    {
        std::function<void()> before, after;
    };
    static Hooks &hooks()
    {
        static Hooks h;
        return h;
    }
    static bool begin(QSqlDatabase &db)
    {
        const QString name = db.connectionName();
        // A connection lost earlier, or found lost now (a server restarted since it was last
        // used), is opened again once: nothing of this transaction has happened yet.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!isOpenOn(name) && !ensureZelkConnection(name))
                return false;
            bool started = false;
            {
                const ServerWait wait(db);
                started = db.transaction();
            }
            if (started)
                return true;
            if (!noteConnectionError(name, db.lastError()))
                return false;
        }
        return false;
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
    CommitOutcome m_outcome = CommitOutcome::Refused;
};
