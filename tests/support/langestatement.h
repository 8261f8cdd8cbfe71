#pragma once

#include "support/scratchdatabase.h"

#include <QString>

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
