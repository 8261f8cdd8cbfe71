#pragma once

#include "platform/db/servertimeout.h"

#include <QSqlDatabase>
#include <QString>

// Opens the program's database connections. The server kind follows from the protocol text of
// the connection file ("MySQL-3.23", "mysql-5", "firebird-3.0", ...).
enum class ZelkServerKind { Unknown, MySQL, Firebird };

ZelkServerKind zelkServerKind(const QString &protocol);

struct ZelkConnectionParams
{
    QString protocol;
    QString host;     // empty with Firebird: the embedded engine opens the database file
    int port = 0;     // 0 or less: the driver's default
    QString database; // MariaDB schema name or Firebird database path
    QString user;
    QString password;
    // How long one wait for the server may last (see servertimeout.h); 0 or less: no limit.
    int timeoutSeconds = zelkServerTimeoutSeconds;
};

// How long a statement waits for a row that another connection holds before it fails.
constexpr int zelkLockTimeoutSeconds = 10;

// Opens (or re-opens) the connection registered as connectionName: QMYSQL for a protocol that
// contains "mysql", QIBASE for "firebird" (case ignored). The session speaks UTF-8; MariaDB gets an
// explicit sql_mode: strict, so a value too long or out of range for its column is refused as on
// Firebird, never cut or changed; without ANSI_QUOTES (the statements use double-quoted strings).
// Firebird uses dialect 3. Affected-row counts are matched rows on both. Transactions are read
// committed on both and wait up to zelkLockTimeoutSeconds for a locked row. A server that stops
// answering fails a statement after timeoutSeconds. Returns an empty text on success, else the
// reason; on failure the name is released.
QString openZelkConnection(const ZelkConnectionParams &params, const QString &connectionName);

// Closes and releases a connection opened above; harmless for an unknown name.
void closeZelkConnection(const QString &connectionName);
