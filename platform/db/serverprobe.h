#pragma once

#include "platform/db/connectionparams.h"

#include <QSqlDatabase>

#include <functional>

// Ends the exchange a connection is waiting in, from another thread, without the server's help:
// the client side of the connection is aborted (MariaDB's client shuts its socket down, Firebird's
// client aborts the attachment), the waiting call returns with a network error and the connection
// is lost. Made on the thread that owns the connection, used under the guard's lock.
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
};

// Whether the server answers: a connection of its own is opened and runs a trivial statement,
// each within the params' time-out. `opened` is told how to cut the probe's own connection once it
// is open, and told again with an invalid cut before the connection closes.
bool probeServer(const ZelkConnectionParams &params,
                 const std::function<void(const ConnectionCut &)> &opened);
