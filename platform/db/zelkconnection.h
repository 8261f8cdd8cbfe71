#pragma once

#include "platform/db/connectionparams.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// How long a statement waits for a row that another connection holds before it fails.
constexpr int zelkLockTimeoutSeconds = 10;

// Opens (or re-opens) the connection registered as connectionName: QMYSQL for a protocol that
// contains "mysql", QIBASE for "firebird" (case ignored). The session speaks UTF-8; MariaDB gets an
// explicit sql_mode: strict, so a value too long or out of range for its column is refused as on
// Firebird, never cut or changed; without ANSI_QUOTES (the statements use double-quoted strings).
// Firebird uses dialect 3. Affected-row counts are matched rows on both. Transactions are read
// committed on both and wait up to zelkLockTimeoutSeconds for a locked row. Connecting waits at
// most timeoutSeconds for the server; every exchange afterwards is guarded (servertimeout.h).
// Returns an empty text on success, else the reason; on failure the name is released.
QString openZelkConnection(const ZelkConnectionParams &params, const QString &connectionName);

// Registers (does not open) a connection with these values, whose client waits at most
// waitSeconds for any one answer of the server (MariaDB; Firebird's client has no such limit).
QSqlDatabase addZelkDatabase(const ZelkConnectionParams &params, const QString &connectionName,
                             int waitSeconds);

// Closes and releases a connection opened above; harmless for an unknown name.
void closeZelkConnection(const QString &connectionName);

// A lost connection (cut by the guard, or gone by the server's own word) is opened again by its
// next user instead of failing every statement until the program starts again.
bool isConnectionLostError(const QSqlError &error);
// Marks the connection lost when the error says it is; answers whether it did.
bool noteConnectionError(const QString &connectionName, const QSqlError &error);
void markZelkConnectionLost(const QString &connectionName);
bool zelkConnectionLost(const QString &connectionName);
// Opens the connection again on the same QSqlDatabase, with the values it was first opened with.
// The server session the connection had before is ended first and waited for (within the
// time-out): whatever a commit that got no answer did is final before anything reads. One that
// could not be ended and is still there is kept for zelkEarlierSessionsEnded. Empty on success,
// else the reason (the connection then stays lost).
QString reopenZelkConnection(const QString &connectionName);
// Whether the sessions the connection had before it was opened again have all ended on the
// server. One that was still there when it came back (its user may not end it, and it had not
// gone in time) is asked after again here: while it is there, what it did (a commit that got no
// answer) may still become final, so nothing read now can tell. False when the server can't say
// (the connection is lost: it is not opened again here, a transaction may be open on it).
bool zelkEarlierSessionsEnded(const QString &connectionName);
// Opens the connection again when it was lost; true when it is usable.
bool ensureZelkConnection(const QString &connectionName);
// Prepares a statement. A connection that was lost, or is found lost by preparing (a server
// restarted since; nothing has run yet), is opened again first, unless a transaction is open on
// it: the statement then fails with the transaction. On failure `error` says why, also when the
// connection could not be opened again (the driver itself then says nothing).
bool prepareZelkQuery(QSqlQuery &query, const QSqlDatabase &db, const QString &sql,
                      QSqlError &error);

// Told just before a connection is opened again: what holds a result of the old session lets go;
// and once it has been opened again.
class ZelkConnections : public QObject
{
    Q_OBJECT
public:
    static ZelkConnections &instance();

signals:
    void aboutToReopen(const QString &connectionName);
    void reopened(const QString &connectionName);
};
