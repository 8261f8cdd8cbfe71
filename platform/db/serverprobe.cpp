#include "platform/db/serverprobe.h"

#include "platform/db/firebirdconnect.h"
#include "platform/db/firebirdtransactions.h"
#include "platform/db/guardseams.h"
#include "platform/db/zelkconnection.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <dlfcn.h>

namespace {

using IscStatus = intptr_t;
using IscHandle = unsigned int;
using CancelOperation = IscStatus (*)(IscStatus *, IscHandle *, unsigned short);
using MariadbCancel = int (*)(void *);
constexpr unsigned short fbCancelAbort = 4;

// The client's own limits on the probe's connection, in time-outs: beyond the longest the guard
// waits for a probe.
constexpr int probeClientTimeouts = 3;

std::atomic<bool> libraryAbort = true;

CancelOperation firebirdCancel()
{
    static const auto cancel =
        reinterpret_cast<CancelOperation>(firebirdClientSymbol("fb_cancel_operation"));
    return cancel;
}

MariadbCancel mariadbCancel()
{
    static const auto cancel = [] {
        void *client = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD);
        return reinterpret_cast<MariadbCancel>(client ? dlsym(client, "mariadb_cancel") : nullptr);
    }();
    return cancel;
}

} // namespace

ConnectionCut::ConnectionCut(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || !db.isOpen())
        return;
    m_socket = clientSocketOf(db.connectionName());
    if (db.driverName() == QLatin1String("QIBASE") &&
        handle.metaType() == QMetaType::fromType<IscHandle>()) {
        m_firebird = handle.value<IscHandle>();
        m_kind = ZelkServerKind::Firebird;
    } else if ((m_mysql = mariadbHandleOf(db))) {
        m_kind = ZelkServerKind::MySQL;
    }
}

void GuardSeams::setLibraryAbort(bool used)
{
    libraryAbort = used;
}

void ConnectionCut::operator()() const
{
    // The socket's shut-down first: the waiting call then ends on its own thread, and the client
    // library closes its connection there. Its own abort, from this thread, may close the socket
    // under the waiting call, whose descriptor can then be given to another connection (the
    // probe's, opened anew) and waited on for good.
    if (m_socket.isValid()) {
        m_socket.shutDown();
        return;
    }
    if (!libraryAbort)
        return;
    if (m_kind == ZelkServerKind::Firebird) {
        if (const CancelOperation cancel = firebirdCancel()) {
            IscStatus status[20] = {};
            IscHandle handle = m_firebird;
            cancel(status, &handle, fbCancelAbort);
        }
    } else if (m_kind == ZelkServerKind::MySQL) {
        if (const MariadbCancel cancel = mariadbCancel())
            cancel(m_mysql);
    }
}

ServerProbe::ServerProbe(const ZelkConnectionParams &params)
    : m_params(params)
{
    static QAtomicInt count;
    m_name = QStringLiteral("zelk_peiling_%1").arg(count.fetchAndAddRelaxed(1));
    m_params.timeoutSeconds = probeClientTimeouts * std::max(params.timeoutSeconds, 1);
}

ServerProbe::~ServerProbe()
{
    close();
}

bool ServerProbe::isOpen() const
{
    return QSqlDatabase::contains(m_name);
}

bool ServerProbe::ask()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cutDone = false;
    }
    const bool wasOpen = isOpen();
    if (!wasOpen && !open())
        return false;
    if (answers())
        return true;
    bool cutDone = false;
    {
        const std::lock_guard lock(m_mutex);
        cutDone = m_cutDone;
    }
    close();
    // A connection the server let go of since the last probe is opened again; one that got no
    // answer in time was cut, and its server is asked again by the next probe.
    return wasOpen && !cutDone && isConnectionLostError(m_error) && open() && answers();
}

void ServerProbe::cut()
{
    const std::lock_guard lock(m_mutex);
    m_cutDone = true;
    if (m_cut.isValid())
        m_cut();
}

bool ServerProbe::open()
{
    bool opened = false;
    {
        QSqlDatabase db = addZelkDatabase(m_params, m_name, m_params.timeoutSeconds);
        const FirebirdConnectTimeoutOfThread limit(m_params.timeoutSeconds);
        opened = db.open();
        if (opened) {
            keepClientSocket(m_name, connectionSocket(db, m_params, clientAddress(db)));
            const std::lock_guard lock(m_mutex);
            m_cut = ConnectionCut(db);
        } else {
            m_error = db.lastError();
        }
    }
    if (!opened)
        QSqlDatabase::removeDatabase(m_name);
    return opened;
}

QString ServerProbe::clientAddress(const QSqlDatabase &db) const
{
    if (m_params.kind() != ZelkServerKind::Firebird || m_params.embedded())
        return {};
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select mon$remote_address from mon$attachments "
                                 "where mon$attachment_id = current_connection")) &&
                   q.next()
               ? q.value(0).toString()
               : QString();
}

bool ServerProbe::answers()
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    const bool answered = q.exec(m_params.kind() == ZelkServerKind::MySQL
                                     ? QStringLiteral("select 1")
                                     : QStringLiteral("select 1 from rdb$database")) &&
                          q.next();
    if (!answered)
        m_error = q.lastError();
    return answered;
}

void ServerProbe::close()
{
    if (!isOpen())
        return;
    forgetClientSocket(m_name);
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // Firebird's detach waits for the server and may be cut; a MariaDB client closes without
        // waiting, and its handle is freed by closing.
        if (m_params.kind() == ZelkServerKind::MySQL) {
            const std::lock_guard lock(m_mutex);
            m_cut = ConnectionCut();
        }
        db.close();
        const std::lock_guard lock(m_mutex);
        m_cut = ConnectionCut();
    }
    QSqlDatabase::removeDatabase(m_name);
}
