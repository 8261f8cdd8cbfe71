#include "platform/db/lockconflict.h"

LockConflict lockConflictOf(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // MariaDB: ER_LOCK_DEADLOCK ends the transaction, ER_LOCK_WAIT_TIMEOUT only the statement.
    if (code == QLatin1String("1213"))
        return LockConflict::Transaction;
    if (code == QLatin1String("1205"))
        return LockConflict::Statement;
    // Firebird answers a deadlock, an update conflict and a wait that ran out with SQLCODE -913,
    // a lock conflict without waiting with -901; both undo the statement only.
    if (code == QLatin1String("-913"))
        return LockConflict::Statement;
    if (code == QLatin1String("-901") &&
        error.text().contains(QLatin1String("lock"), Qt::CaseInsensitive))
        return LockConflict::Statement;
    return LockConflict::None;
}
