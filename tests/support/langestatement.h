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
    const ScratchConnection kijker(scratch);
    const QString vraag =
        scratch.isMySQL() ? QStringLiteral("select count(*) from information_schema.processlist "
                                           "where info like ?")
                          : QStringLiteral("select count(*) from mon$statements "
                                           "where mon$state = 1 and mon$sql_text like ?");
    const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(seconden);
    while (kijker.ok()) {
        QSqlQuery q(kijker.db());
        q.prepare(vraag);
        q.addBindValue(begin + QLatin1Char('%'));
        if (q.exec() && q.next() && q.value(0).toInt() > 0)
            return true;
        if (std::chrono::steady_clock::now() > tot)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
