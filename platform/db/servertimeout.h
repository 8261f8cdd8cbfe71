#pragma once

#include "platform/db/connectionparams.h"

#include <QSqlDatabase>
#include <QString>

// The one guard of every exchange with a server (prepare, execute, fetch, commit, closing a
// cursor, connecting again). Slow is not gone: while an exchange waits, a watchdog asks the server
// whether it still answers, first after one time-out of waiting and then every time-out, with a
// trivial statement on a connection of its own that stays open between probes (serverprobe.h): on a
// busy server a connect is what takes longest. A probe that has not answered within a time-out (two
// when it had to connect first) counts as lost and goes on waiting, and a late answer still counts
// as an answer. While the server answers, the exchange waits as long as it takes; when two probes
// in a row are lost (or one is still without an answer a time-out after it was lost), the exchange
// is cut (see ConnectionCut), and with it the probe's own connection, and the connection is lost.

// Guards the named connection from now on, probing with these values; a time-out of 0 or less, or
// the embedded engine, leaves it unguarded.
void setServerGuard(const QString &connectionName, const ZelkConnectionParams &params);
void clearServerGuard(const QString &connectionName);
// An exchange of the connection was cut since it was last opened.
bool serverWaitCut(const QString &connectionName);
void forgetServerWaitCut(const QString &connectionName);

// A server found not answering (an exchange of the connection cut, or a connect that waited its
// whole time-out) is asked again in the background, on a connection of its own, until it
// answers. It is waited for three time-outs more, so that one that comes back soon is found
// again; after that nothing waits for it until it has answered, and whatever an action does,
// however many steps it has, it answers within a bound.
void noteServerSilent(const QString &connectionName);
// The connection's server has been silent longer than it is waited for.
bool serverGivenUp(const QString &connectionName);

// The program is ending: every probe is stopped and its thread joined, and nothing is guarded any
// more. Called before the application object goes, which closes every connection still
// registered, a probe's among them.
void stopServerGuards();

// Stops the guards when it goes: made right after the application object, so that it goes first.
struct ServerGuardsStop
{
    ServerGuardsStop() = default;
    ~ServerGuardsStop() { stopServerGuards(); }
    ServerGuardsStop(const ServerGuardsStop &) = delete;
    ServerGuardsStop &operator=(const ServerGuardsStop &) = delete;
};

// One exchange with the server. Guards nest per connection: an inner guard of the same connection
// keeps the outer one's watch, one of another connection has its own.
class ServerWait
{
public:
    explicit ServerWait(const QSqlDatabase &db);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

private:
    QString m_name;
    bool m_armed = false;
};
