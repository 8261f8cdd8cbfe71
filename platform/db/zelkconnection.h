#pragma once

#include "platform/db/servertimeout.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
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

// A lost connection (cut by the guard, or gone by the server's own word) is opened again by its
// next user instead of failing every statement until the program starts again.
bool isConnectionLostError(const QSqlError &error);
// Marks the connection lost when the error says it is; answers whether it did.
bool noteConnectionError(const QString &connectionName, const QSqlError &error);
void markZelkConnectionLost(const QString &connectionName);
bool zelkConnectionLost(const QString &connectionName);
// Opens the connection again on the same QSqlDatabase, with the values it was first opened with.
// The server session the connection had before is ended first and waited for (within the
// time-out): whatever a commit that got no answer did is final before anything reads. Empty on
// success, else the reason (the connection then stays lost).
QString reopenZelkConnection(const QString &connectionName);
// Opens the connection again when it was lost; true when it is usable.
bool ensureZelkConnection(const QString &connectionName);

// Told just before a connection is opened again: what holds a result of the old session lets go.
class ZelkConnections : public QObject
{
    Q_OBJECT
public:
    static ZelkConnections &instance();

signals:
    void aboutToReopen(const QString &connectionName);
};
