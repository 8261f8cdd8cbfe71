#pragma once

#include "support/scratchdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Another workstation on the database under test, on connections of its own, as another user of
// the shop works meanwhile. Between two steps of the workstation under test it changes, removes,
// or removes and adds again with the same code the record a page holds (doe); or it does the same
// as the workstation under test at the same moment: it runs its statements in one transaction and
// keeps that open until the workstation under test waits for one of its rows (houdVast, laatLos).
class TweedeWerkplek
{
public:
    enum class Zet { Wijzigt, Verwijdert, VoegtOpnieuwToe };

    explicit TweedeWerkplek(const ScratchDatabase &scratch)
        : m_scratch(scratch)
        , m_verbinding(scratch)
    {
        // As the program's own connection reads what others committed.
        if (m_verbinding.ok() && scratch.isMySQL())
            m_fout = m_verbinding.exec(
                QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        else
            m_fout = m_verbinding.error();
    }
    ~TweedeWerkplek() { laatLos(); }
    TweedeWerkplek(const TweedeWerkplek &) = delete;
    TweedeWerkplek &operator=(const TweedeWerkplek &) = delete;

    bool ok() const { return m_fout.isEmpty(); }
    QString fout() const
    {
        std::lock_guard lock(m_mutex);
        return m_fout;
    }

    static QString naam(Zet zet)
    {
        switch (zet) {
        case Zet::Wijzigt:
            return QStringLiteral("wijzigt");
        case Zet::Verwijdert:
            return QStringLiteral("verwijdert");
        case Zet::VoegtOpnieuwToe:
            return QStringLiteral("voegt opnieuw toe");
        }
        return {};
    }

    // Does `zet` to the one row of `tabel` that `waar` selects, in one transaction: `wijziging`
    // (a SET list) is the change, also of the row added again with the same values. The server's
    // error when it failed (also when `waar` did not select exactly one row), else empty.
    QString doe(Zet zet, const QString &tabel, const QString &waar, const QString &wijziging)
    {
        QSqlDatabase db = m_verbinding.db();
        if (!db.transaction())
            return db.lastError().text();
        QString fout = stap(zet, tabel, waar, wijziging);
        if (fout.isEmpty() && !db.commit())
            fout = db.lastError().text();
        if (!fout.isEmpty())
            db.rollback();
        return fout;
    }

    // Runs `statements` in one transaction (rows of a locking select all fetched, as Firebird
    // locks a row when it is fetched) and keeps it open; false when one failed (fout() says which).
    bool houdVast(const QStringList &statements)
    {
        laatLos();
        m_gereed = false;
        m_klaar = m_zagWachten = false;
        m_draad = std::thread([this, statements] { houdVastInDraad(statements); });
        std::unique_lock lock(m_mutex);
        m_wacht.wait(lock, [this] { return m_gereed; });
        return m_fout.isEmpty();
    }
    // The workstation under test has done its part: what houdVast holds is committed when this
    // returns.
    void laatLos()
    {
        if (!m_draad.joinable())
            return;
        m_klaar = true;
        m_draad.join();
    }
    // Whether the workstation under test was seen waiting for the rows houdVast held.
    bool zagWachten() const { return m_zagWachten; }

private:
    QString voerUit(const QString &sql, const QVariantList &waarden = {}, int rijen = 1)
    {
        QSqlQuery q(m_verbinding.db());
        q.prepare(sql);
        for (const QVariant &w : waarden)
            q.addBindValue(w);
        if (!q.exec())
            return q.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')');
        if (rijen >= 0 && q.numRowsAffected() != rijen)
            return QStringLiteral("%1 rijen in plaats van %2: %3")
                .arg(q.numRowsAffected())
                .arg(rijen)
                .arg(sql);
        return {};
    }

    QString stap(Zet zet, const QString &tabel, const QString &waar, const QString &wijziging)
    {
        const QString voorwaarde = QStringLiteral(" where ") + waar;
        if (zet == Zet::Wijzigt)
            return voerUit(QStringLiteral("update %1 set %2").arg(tabel, wijziging) + voorwaarde);
        if (zet == Zet::Verwijdert)
            return voerUit(QStringLiteral("delete from ") + tabel + voorwaarde);
        QSqlQuery lees(m_verbinding.db());
        if (!lees.exec(QStringLiteral("select * from ") + tabel + voorwaarde) || !lees.next())
            return QStringLiteral("geen rij: ") + lees.lastError().text();
        const QSqlRecord rij = lees.record();
        if (lees.next())
            return QStringLiteral("meer dan een rij");
        lees.finish();
        QStringList namen, tekens;
        QVariantList waarden;
        for (int i = 0; i < rij.count(); ++i) {
            namen << rij.fieldName(i);
            tekens << QStringLiteral("?");
            waarden << rij.value(i);
        }
        QString fout = voerUit(QStringLiteral("delete from ") + tabel + voorwaarde);
        if (fout.isEmpty())
            fout = voerUit(
                QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(tabel, namen.join(QLatin1Char(',')), tekens.join(QLatin1Char(','))),
                waarden);
        if (fout.isEmpty())
            fout = voerUit(QStringLiteral("update %1 set %2").arg(tabel, wijziging) + voorwaarde);
        return fout;
    }

    void houdVastInDraad(const QStringList &statements)
    {
        QString fout;
        {
            const ScratchConnection verbinding(m_scratch), kijker(m_scratch);
            QSqlDatabase db = verbinding.db();
            fout = verbinding.ok() ? kijker.error() : verbinding.error();
            if (fout.isEmpty() && m_scratch.isMySQL())
                fout = verbinding.exec(
                    QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
            if (fout.isEmpty() && !db.transaction())
                fout = db.lastError().text();
            // The server may still show the holder's own last statement as running for a moment
            // after it has answered: that is no one waiting.
            QString houder = QStringLiteral("0");
            if (fout.isEmpty()) {
                QSqlQuery id(db);
                if (id.exec(m_scratch.isMySQL()
                                ? QStringLiteral("select connection_id()")
                                : QStringLiteral("select current_connection from rdb$database")) &&
                    id.next())
                    houder = id.value(0).toString();
                else
                    fout = id.lastError().text();
            }
            for (const QString &sql : statements) {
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
                QSqlDatabase kijkerDb = kijker.db();
                while (!m_klaar && !wachtErEen(kijkerDb, houder))
                    QThread::msleep(5);
                m_zagWachten = !m_klaar;
                db.commit();
            } else if (db.isOpen()) {
                db.rollback();
            }
        }
    }
    // A statement of a connection of this database other than the holder's and the watcher's
    // is running: it waits for a row the holder holds.
    bool wachtErEen(QSqlDatabase &kijker, const QString &houder) const
    {
        QSqlQuery q(kijker);
        const QString sql =
            (m_scratch.isMySQL()
                 ? QStringLiteral("select count(*) from information_schema.processlist where "
                                  "db = database() and id <> connection_id() and id <> %1 and "
                                  "info is not null and info not like '%information_schema%'")
                 : QStringLiteral("select count(*) from mon$statements s join mon$attachments a "
                                  "on a.mon$attachment_id = s.mon$attachment_id where "
                                  "s.mon$state = 1 and s.mon$attachment_id <> "
                                  "current_connection and s.mon$attachment_id <> %1 and "
                                  "a.mon$remote_process is not null "
                                  "and s.mon$sql_text not containing 'mon$'"))
                .arg(houder);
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

    const ScratchDatabase &m_scratch;
    ScratchConnection m_verbinding;
    mutable std::mutex m_mutex;
    std::condition_variable m_wacht;
    bool m_gereed = false;
    QString m_fout;
    std::atomic<bool> m_klaar{false};
    std::atomic<bool> m_zagWachten{false};
    std::thread m_draad;
};
