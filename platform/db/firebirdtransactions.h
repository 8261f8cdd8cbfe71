#pragma once

#include "platform/db/zelkconnection.h"

#include <QSqlDatabase>

// Every Firebird transaction of the program, explicit or around a single statement, runs read
// committed (seeing the rows other connections have committed, never their uncommitted ones) and
// waits for a row another connection holds, at most this long before it fails with a lock
// conflict. The executables export isc_start_transaction so that the driver takes the program's.
constexpr int firebirdLockTimeoutSeconds = zelkLockTimeoutSeconds;

// A function of the Firebird client library that Qt's driver has loaded; null when it has not.
void *firebirdClientSymbol(const char *name);

// Starts and rolls back a transaction on an open Firebird connection: true when it started as
// above (false when a program was linked without the export).
bool firebirdReadCommittedActive(QSqlDatabase &db);
