#pragma once

#include "support/scratchdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>

// Another workstation on the database under test: a connection of its own that, while a page
// holds a record, changes it, removes it, or removes it and adds a record with the same code, as
// another user of the shop does meanwhile.
class AndereWerkplek
{
public:
    enum class Zet { Wijzigt, Verwijdert, VoegtOpnieuwToe };

    explicit AndereWerkplek(const ScratchDatabase &scratch)
        : m_naam(QStringLiteral("anderewerkplek_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(scratch.db(), m_naam);
        if (!db.open()) {
            m_fout = db.lastError().text();
            return;
        }
        if (scratch.isMySQL())
            for (const char *sql :
                 {"SET NAMES utf8mb4", "SET SESSION sql_mode='STRICT_TRANS_TABLES,"
                                       "NO_ENGINE_SUBSTITUTION'"})
                if (QSqlQuery q(db); !q.exec(QString::fromLatin1(sql)))
                    m_fout = q.lastError().text();
    }
    ~AndereWerkplek() { QSqlDatabase::removeDatabase(m_naam); }
    AndereWerkplek(const AndereWerkplek &) = delete;
    AndereWerkplek &operator=(const AndereWerkplek &) = delete;

    bool ok() const { return m_fout.isEmpty(); }
    QString fout() const { return m_fout; }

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
        QSqlDatabase db = QSqlDatabase::database(m_naam);
        if (!db.transaction())
            return db.lastError().text();
        QString fout = stap(zet, tabel, waar, wijziging);
        if (fout.isEmpty() && !db.commit())
            fout = db.lastError().text();
        if (!fout.isEmpty())
            db.rollback();
        return fout;
    }

private:
    QString voerUit(const QString &sql, const QVariantList &waarden = {}, int rijen = 1)
    {
        QSqlQuery q(QSqlDatabase::database(m_naam));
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
        QSqlQuery lees(QSqlDatabase::database(m_naam));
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

    QString m_naam;
    QString m_fout;
};
