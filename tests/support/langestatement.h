#pragma once

#include "support/scratchdatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <chrono>
#include <thread>

// A select of one row, KLAAR = 7, that the server works on for a given number of seconds: a long
// statement of a live server. Firebird has no sleep: a procedure WACHT works until the time is up.
inline bool MaakWacht(const ScratchDatabase &scratch)
{
    return scratch.isMySQL() ||
           scratch
               .exec(QStringLiteral(
                   "create procedure WACHT (SECONDEN integer) returns (KLAAR integer) as "
                   "declare begint timestamp; "
                   "begin "
                   "  begint = cast('NOW' as timestamp); "
                   "  klaar = 0; "
                   "  while (datediff(second from begint to cast('NOW' as timestamp)) < seconden) "
                   "    do klaar = klaar + 1; "
                   "  klaar = 7; "
                   "  suspend; "
                   "end"))
               .isEmpty();
}

inline QString Wacht(const ScratchDatabase &scratch, int seconden)
{
    return scratch.isMySQL() ? QStringLiteral("select sleep(%1) + 7 as KLAAR").arg(seconden)
                             : QStringLiteral("select KLAAR from WACHT(%1)").arg(seconden);
}

// Whether a statement whose text begins so runs on the server now, asked on a connection of this
// thread's own, until it does or the time is up.
inline bool LooptOpServer(const ScratchDatabase &scratch, const QString &begin, int seconden)
{
    const QString naam = QStringLiteral("kijker");
    bool loopt = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            scratch.isMySQL() ? QStringLiteral("QMYSQL") : QStringLiteral("QIBASE"), naam);
        db.setHostName(scratch.host());
        db.setPort(scratch.port());
        db.setDatabaseName(scratch.database());
        db.setUserName(scratch.user());
        db.setPassword(scratch.password());
        const QString vraag =
            scratch.isMySQL()
                ? QStringLiteral("select count(*) from information_schema.processlist "
                                 "where info like ?")
                : QStringLiteral("select count(*) from mon$statements "
                                 "where mon$state = 1 and mon$sql_text like ?");
        const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(seconden);
        while (db.isOpen() || db.open()) {
            QSqlQuery q(db);
            q.prepare(vraag);
            q.addBindValue(begin + QLatin1Char('%'));
            loopt = q.exec() && q.next() && q.value(0).toInt() > 0;
            if (loopt || std::chrono::steady_clock::now() > tot)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return loopt;
}
