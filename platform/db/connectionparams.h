#pragma once

#include <QString>

// The server kind follows from the protocol text of the connection file ("MySQL-3.23",
// "mysql-5", "firebird-3.0", ...).
enum class ZelkServerKind { Unknown, MySQL, Firebird };

inline ZelkServerKind zelkServerKind(const QString &protocol)
{
    if (protocol.contains(QLatin1String("mysql"), Qt::CaseInsensitive))
        return ZelkServerKind::MySQL;
    if (protocol.contains(QLatin1String("firebird"), Qt::CaseInsensitive))
        return ZelkServerKind::Firebird;
    return ZelkServerKind::Unknown;
}

// How long a server may take to show that it still answers: to accept a new connection, and to
// answer a trivial statement on it. A statement itself runs as long as the server works on it;
// one that waits on a server that no longer answers is cut after about three times this (see
// servertimeout.h), and with the runner's tries the caller hears of it within half a minute.
constexpr int zelkServerTimeoutSeconds = 3;

// The MariaDB client's own read and write time-outs: only a last resort, far above any statement
// a live server works on, for a connection the server has forgotten while it still answers others.
constexpr int zelkLastResortSeconds = 3600;

struct ZelkConnectionParams
{
    QString protocol;
    QString host;     // empty with Firebird: the embedded engine opens the database file
    int port = 0;     // 0 or less: the driver's default
    QString database; // MariaDB schema name or Firebird database path
    QString user;
    QString password;
    // zelkServerTimeoutSeconds, shorter in tests; 0 or less: no limit and no guard.
    int timeoutSeconds = zelkServerTimeoutSeconds;

    ZelkServerKind kind() const { return zelkServerKind(protocol); }
    // The embedded engine runs inside the program: there is no server to stop answering.
    bool embedded() const { return kind() == ZelkServerKind::Firebird && host.isEmpty(); }
};
