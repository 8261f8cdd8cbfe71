#include "platform/db/serverprobe.h"

#include "platform/db/firebirdtransactions.h"
#include "platform/db/zelkconnection.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <cstdint>
#include <dlfcn.h>

namespace {

using IscStatus = intptr_t;
using IscHandle = unsigned int;
using CancelOperation = IscStatus (*)(IscStatus *, IscHandle *, unsigned short);
using MariadbCancel = int (*)(void *);
constexpr unsigned short fbCancelAbort = 4;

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
    if (db.driverName() == QLatin1String("QIBASE") &&
        handle.metaType() == QMetaType::fromType<IscHandle>()) {
        m_firebird = handle.value<IscHandle>();
        m_kind = ZelkServerKind::Firebird;
    } else if (db.driverName() == QLatin1String("QMYSQL") &&
               handle.metaType().flags().testFlag(QMetaType::IsPointer)) {
        m_mysql = *static_cast<void *const *>(handle.constData());
        m_kind = m_mysql ? ZelkServerKind::MySQL : ZelkServerKind::Unknown;
    }
}

void ConnectionCut::operator()() const
{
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

bool probeServer(const ZelkConnectionParams &params,
                 const std::function<void(const ConnectionCut &)> &opened)
{
    static QAtomicInt count;
    const QString name = QStringLiteral("zelk_peiling_%1").arg(count.fetchAndAddRelaxed(1));
    bool answered = false;
    {
        QSqlDatabase db = addZelkDatabase(params, name, params.timeoutSeconds);
        if (db.isValid() && db.open()) {
            opened(ConnectionCut(db));
            {
                QSqlQuery q(db);
                answered = q.exec(params.kind() == ZelkServerKind::MySQL
                                      ? QStringLiteral("select 1")
                                      : QStringLiteral("select 1 from rdb$database")) &&
                           q.next();
            }
            // Firebird's detach waits for the server and may be cut; a MariaDB client closes
            // without waiting, and its handle is freed by closing.
            if (params.kind() == ZelkServerKind::MySQL)
                opened(ConnectionCut());
            db.close();
            opened(ConnectionCut());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return answered;
}
