#pragma once

#include <QSqlError>

// A statement that failed because another connection held a row it needed: waiting ran out, a
// deadlock was found, or (Firebird) the row changed under it. Trying again can succeed; what must
// be tried again depends on what the server undid.
enum class LockConflict {
    None,        // another failure
    Statement,   // only the statement was undone; the transaction goes on
    Transaction, // the server rolled the whole transaction back (a MariaDB deadlock)
};

LockConflict lockConflictOf(const QSqlError &error);
