#pragma once

#include <QSqlDatabase>
#include <QString>

// How long one wait for the server may last before the statement fails: a frozen server, or one
// whose machine has gone from the network, ends in the caller's error path instead of a window
// that hangs as long as the server does.
constexpr int zelkServerTimeoutSeconds = 20;

// The time-out of a connection, set when it is opened; 0 or less: none. MariaDB's client keeps to
// its read and write time-outs itself. Firebird's client has none: a wait of a ServerWait longer
// than the time-out aborts the client side of the connection (the client library's
// fb_cancel_abort), the waiting call returns with a network error, and the connection is lost.
void setServerTimeout(const QString &connectionName, int seconds);

// Guards one exchange with the server (prepare, execute, fetch, commit) on a Firebird connection
// that has a time-out; nested guards keep the outer one's deadline.
class ServerWait
{
public:
    explicit ServerWait(const QSqlDatabase &db);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

private:
    bool m_armed = false;
};
