#pragma once

// Qt's Firebird driver attaches without a limit on how long the server may take to answer: a
// frozen server would hold the program's start, or a connection opened again, for as long as it
// stays frozen. The executables export isc_attach_database so that the driver takes the
// program's, which adds a connect time-out to every attachment of a server over the network.
void setFirebirdConnectTimeout(int seconds);

// While it lives, the attachments the calling thread makes wait this long instead (a probe's
// connection, on a thread of its own).
class FirebirdConnectTimeoutOfThread
{
public:
    explicit FirebirdConnectTimeoutOfThread(int seconds);
    ~FirebirdConnectTimeoutOfThread();
    FirebirdConnectTimeoutOfThread(const FirebirdConnectTimeoutOfThread &) = delete;
    FirebirdConnectTimeoutOfThread &operator=(const FirebirdConnectTimeoutOfThread &) = delete;

private:
    int m_before;
};
