#pragma once

#include "platform/db/zelkconnection.h"
#include "support/scratchdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another workstation doing the same at the same moment: it runs its statements in one
// transaction on a connection of its own (rows of a locking select are all fetched, as Firebird
// locks a row when it is fetched) and keeps that transaction open until the workstation under
// test waits for one of its rows, or has gone on without waiting; then it commits.
class WachtendeWerkplek
{
public:
    WachtendeWerkplek(const ScratchDatabase &scratch, QStringList statements)
        : m_params{scratch.protocol(), scratch.host(), scratch.port(),
                   scratch.database(), scratch.user(), scratch.password()}
        , m_mysql(scratch.isMySQL())
        , m_statements(std::move(statements))
        , m_draad([this] { werk(); })
    {}
    ~WachtendeWerkplek()
    {
        klaar();
        m_draad.join();
    }

    // Waits until the statements have run and their transaction is open; false when one failed
    // (fout() says which).
    bool houdtVast()
    {
        std::unique_lock lock(m_mutex);
        m_wacht.wait(lock, [this] { return m_gereed; });
        return m_fout.isEmpty();
    }
    // The workstation under test has done its part: the other commits now if it has not yet.
    void klaar()
    {
        m_klaar = true;
        std::unique_lock lock(m_mutex);
        m_wacht.wait(lock, [this] { return m_gecommit; });
    }
    // Whether the workstation under test was seen waiting for the other's rows.
    bool zagWachten() const { return m_zagWachten; }
    QString fout() const
    {
        std::lock_guard lock(m_mutex);
        return m_fout;
    }

private:
    void werk()
    {
        const QString naam = QStringLiteral("andere-werkplek");
        const QString kijkerNaam = QStringLiteral("andere-werkplek-kijker");
        QString fout = openZelkConnection(m_params, naam);
        if (fout.isEmpty())
            fout = openZelkConnection(m_params, kijkerNaam);
        {
            QSqlDatabase db = QSqlDatabase::database(naam, false);
            if (fout.isEmpty() && !db.transaction())
                fout = db.lastError().text();
            for (const QString &sql : std::as_const(m_statements)) {
                if (!fout.isEmpty())
                    break;
                QSqlQuery q(db);
                if (!q.exec(sql))
                    fout = sql + QStringLiteral(": ") + q.lastError().text();
                while (q.isSelect() && q.next()) {
                }
            }
            meld([&] {
                m_fout = fout;
                m_gereed = true;
            });
            if (fout.isEmpty()) {
                QSqlDatabase kijker = QSqlDatabase::database(kijkerNaam, false);
                while (!m_klaar && !wachtErEen(kijker))
                    QThread::msleep(5);
                m_zagWachten = !m_klaar;
                db.commit();
            } else if (db.isOpen()) {
                db.rollback();
            }
        }
        closeZelkConnection(kijkerNaam);
        closeZelkConnection(naam);
        meld([&] { m_gecommit = true; });
    }
    // A statement of another connection of this database is waiting for a row lock.
    bool wachtErEen(QSqlDatabase &kijker) const
    {
        QSqlQuery q(kijker);
        const QString sql =
            m_mysql ? QStringLiteral("select count(*) from information_schema.processlist where "
                                     "db = database() and id <> connection_id() and info is not "
                                     "null and info not like '%information_schema%'")
                    : QStringLiteral("select count(*) from mon$statements s join mon$attachments a "
                                     "on a.mon$attachment_id = s.mon$attachment_id where "
                                     "s.mon$state = 1 and s.mon$attachment_id <> "
                                     "current_connection and a.mon$remote_process is not null "
                                     "and s.mon$sql_text not containing 'mon$'");
        return q.exec(sql) && q.next() && q.value(0).toInt() > 0;
    }
    template <class F> void meld(F f)
    {
        {
            std::lock_guard lock(m_mutex);
            f();
        }
        m_wacht.notify_all();
    }

    ZelkConnectionParams m_params;
    bool m_mysql;
    QStringList m_statements;
    mutable std::mutex m_mutex;
    std::condition_variable m_wacht;
    bool m_gereed = false;
    bool m_gecommit = false;
    QString m_fout;
    std::atomic<bool> m_klaar{false};
    std::atomic<bool> m_zagWachten{false};
    std::thread m_draad;
};
