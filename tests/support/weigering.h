#pragma once

#include "support/scratchdatabase.h"

// A trigger that makes the server refuse a change of the rows that meet a condition, as a cut
// connection or a refused row would at that point, on either server. `gebeurtenis` is "UPDATE"
// or "DELETE"; the condition names the row as OLD or NEW. Returns the server's error, empty
// when the trigger is in place. Weiger again replaces it; StaToe removes it.
inline QString Weiger(const ScratchDatabase &db, const QString &tabel, const QString &gebeurtenis,
                      const QString &voorwaarde)
{
    db.exec(QStringLiteral("drop trigger zelk_weiger"));
    if (db.isMySQL())
        return db.exec(QStringLiteral("create trigger zelk_weiger before %1 on %2 for each row "
                                      "begin if %3 then signal sqlstate '45000' set "
                                      "message_text = 'geweigerd'; end if; end")
                           .arg(gebeurtenis, tabel, voorwaarde));
    db.exec(QStringLiteral("create exception zelk_geweigerd 'geweigerd'"));
    return db.exec(QStringLiteral("create trigger zelk_weiger for %2 before %1 as begin if (%3) "
                                  "then exception zelk_geweigerd; end")
                       .arg(gebeurtenis, tabel, voorwaarde));
}

inline void StaToe(const ScratchDatabase &db)
{
    db.exec(QStringLiteral("drop trigger zelk_weiger"));
}
