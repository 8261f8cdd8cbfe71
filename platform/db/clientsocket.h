#pragma once

#include <QString>

#include <mutex>

// The TCP socket a connection of this process talks to its server over, found by the port the
// server saw the connection come from. A cut shuts it down: that ends any wait on it, whatever state
// the client library is in.
class ClientSocket
{
public:
    ClientSocket() = default;
    bool isValid() const { return m_fd >= 0; }
    // Shuts the socket down for reading and writing, unless its descriptor now stands for
    // another socket (closed and given out again). Safe from any thread.
    void shutDown() const;

    // The socket connected from `localPort` to `peerPort` (the port this process connected to);
    // invalid when there is none, or more than one.
    static ClientSocket find(quint16 localPort, quint16 peerPort);

private:
    int m_fd = -1;
    quint64 m_inode = 0;
};

// The client port in the address a server reports for a session: MariaDB's "host:port",
// Firebird's "address/port"; 0 when there is none (a local socket, a named pipe).
quint16 clientPortOf(const QString &address);

// The socket of each open connection, by connection name: kept when a session starts, dropped
// when the connection closes.
void keepClientSocket(const QString &connectionName, const ClientSocket &socket);
void forgetClientSocket(const QString &connectionName);
ClientSocket clientSocketOf(const QString &connectionName);
