#pragma once

#include "platform/db/clientsocket.h"
#include "platform/db/connectionparams.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <mutex>

// Ends the exchange a connection is waiting in, from another thread, without the server's help:
// the connection's socket is shut down where it is known (clientsocket.h), else the client library
// aborts it (MariaDB's client shuts its socket down, Firebird's client aborts the attachment); the
// waiting call returns with a network error and the connection is lost. Made on the thread that
// owns the connection, used under the guard's lock.
class ConnectionCut
{
public:
    ConnectionCut() = default;
    explicit ConnectionCut(const QSqlDatabase &db);
    bool isValid() const { return m_kind != ZelkServerKind::Unknown; }
    void operator()() const;

private:
    ZelkServerKind m_kind = ZelkServerKind::Unknown;
    unsigned int m_firebird = 0;
    void *m_mysql = nullptr;
    ClientSocket m_socket;
};

// Whether the server answers, asked on a connection of its own that stays open between probes: on
// a busy server a connect takes far longer than a trivial statement on an open connection, and a
// slow connect is no sign of a server gone. Its client gives up on a connect, or on an answer, only
// after three time-outs of the params: the guard decides well before (servertimeout.h).
class ServerProbe
{
public:
    explicit ServerProbe(const ZelkConnectionParams &params);
    // Closes the connection: on the thread that asked.
    ~ServerProbe();
    ServerProbe(const ServerProbe &) = delete;
    ServerProbe &operator=(const ServerProbe &) = delete;

    // Connects when the connection is not open, then runs a trivial statement. An open connection
    // found lost (the server was restarted, or ended idle sessions) is opened again once. Always
    // on the same thread.
    bool ask();
    bool isOpen() const;
    // From any thread: ends a wait on the open connection (a server frozen in the middle of the
    // statement); the next ask opens it again. A connect ends at its own time-out.
    void cut();
    void close();

private:
    bool open();
    // Where the server saw the connection come from (Firebird), to find its socket by.
    QString clientAddress(const QSqlDatabase &db) const;
    bool answers();

    ZelkConnectionParams m_params;
    QString m_name;
    QSqlError m_error;
    mutable std::mutex m_mutex;
    ConnectionCut m_cut; // while the connection is open
    bool m_cutDone = false;
};
