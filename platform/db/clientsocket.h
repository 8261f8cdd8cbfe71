#pragma once

#include "platform/db/connectionparams.h"

#include <QSqlDatabase>
#include <QString>

// The TCP socket a connection of this process talks to its server over. A cut shuts it down: that
// ends any wait on it, whatever state the client library is in.
class ClientSocket
{
public:
    ClientSocket() = default;
    bool isValid() const { return m_fd >= 0; }
    // Shuts the socket down for reading and writing through a duplicate of its descriptor, and
    // only when the duplicate is still the socket that was found: a descriptor closed meanwhile and
    // given to another socket is never touched, and the duplicate keeps the socket it checked
    // until the shut-down is done. Safe from any thread.
    void shutDown() const;

    // The socket behind a descriptor (one the client library reports as its own); invalid when
    // the descriptor is no socket.
    static ClientSocket ofDescriptor(int fd);
    // The one socket of this process connected from `clientAddress` (the address and port the
    // server saw the connection come from, "host:port" or "address/port") to `serverHost` on
    // `serverPort`; invalid when there is none or more than one (a connection through NAT or a
    // proxy, seen from another address).
    static ClientSocket find(const QString &clientAddress, const QString &serverHost,
                             quint16 serverPort);

private:
    friend void shutDownUnclaimedSockets(const ZelkConnectionParams &params);
    static QList<ClientSocket> socketsOf(const QList<quint64> &inodes);

    int m_fd = -1;
    quint64 m_inode = 0;
};

// MariaDB's client handle of a connection; null for any other driver.
void *mariadbHandleOf(const QSqlDatabase &db);

// The socket of an open connection: the one MariaDB's client reports, Firebird's found by the
// address the server reports for the session (`clientAddress`). Invalid when it is not known (the
// embedded engine, a local socket, no match): a cut then falls back to the client library's abort.
ClientSocket connectionSocket(const QSqlDatabase &db, const ZelkConnectionParams &params,
                              const QString &clientAddress);

// The program is ending: every socket of this process to the server of `params` that no open
// connection has claimed (a probe's connect or close still waiting on a silent server) is shut
// down, so that the thread waiting on it ends.
void shutDownUnclaimedSockets(const ZelkConnectionParams &params);

// The socket of each open connection, by connection name: kept when a session starts, dropped
// when the connection closes.
void keepClientSocket(const QString &connectionName, const ClientSocket &socket);
void forgetClientSocket(const QString &connectionName);
ClientSocket clientSocketOf(const QString &connectionName);
