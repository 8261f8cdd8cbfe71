#include "platform/db/duplicatekey.h"

bool isDuplicateKey(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // MariaDB: ER_DUP_ENTRY, and its variant that names the key. Firebird: SQLCODE -803, a
    // violation of a PRIMARY or UNIQUE KEY constraint or of a unique index.
    return code == QLatin1String("1062") || code == QLatin1String("1586") ||
           code == QLatin1String("-803");
}
