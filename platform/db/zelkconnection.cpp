#include "platform/db/zelkconnection.h"

#include "platform/db/firebirdtransactions.h"

#include <QSqlError>
#include <QSqlQuery>

ZelkServerKind zelkServerKind(const QString &protocol)
{
    if (protocol.contains(QLatin1String("mysql"), Qt::CaseInsensitive))
        return ZelkServerKind::MySQL;
    if (protocol.contains(QLatin1String("firebird"), Qt::CaseInsensitive))
        return ZelkServerKind::Firebird;
    return ZelkServerKind::Unknown;
}

namespace {

QString failed(const QString &connectionName, const QString &reason)
{
    closeZelkConnection(connectionName);
    return reason.isEmpty() ? QStringLiteral("Onbekende fout bij het verbinden") : reason;
}

} // namespace

QString openZelkConnection(const ZelkConnectionParams &params, const QString &connectionName)
{
    const ZelkServerKind kind = zelkServerKind(params.protocol);
    if (kind == ZelkServerKind::Unknown)
        return QStringLiteral("Onbekend protocol: %1").arg(params.protocol);
    closeZelkConnection(connectionName);

    const QString driver =
        kind == ZelkServerKind::MySQL ? QStringLiteral("QMYSQL") : QStringLiteral("QIBASE");
    if (!QSqlDatabase::isDriverAvailable(driver))
        return QStringLiteral("Databasestuurprogramma %1 ontbreekt").arg(driver);

    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setHostName(params.host);
        if (params.port > 0 && !params.host.isEmpty())
            db.setPort(params.port);
        db.setDatabaseName(params.database);
        db.setUserName(params.user);
        db.setPassword(params.password);
        // The driver prepares every statement in dialect 3.
        if (kind == ZelkServerKind::Firebird)
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        // Rows matched, not rows changed, as Firebird counts them: an update that writes the
        // values a row already holds still finds its row. The client's own time-outs end a
        // wait for a server that does not answer.
        if (kind == ZelkServerKind::MySQL) {
            QString options = QStringLiteral("CLIENT_FOUND_ROWS");
            if (params.timeoutSeconds > 0)
                for (const char *timeout : {"MYSQL_OPT_CONNECT_TIMEOUT", "MYSQL_OPT_READ_TIMEOUT",
                                            "MYSQL_OPT_WRITE_TIMEOUT"})
                    options += QStringLiteral(";%1=%2")
                                   .arg(QLatin1String(timeout))
                                   .arg(params.timeoutSeconds);
            db.setConnectOptions(options);
        }
        if (!db.open()) {
            reason = db.lastError().text();
        } else if (kind == ZelkServerKind::MySQL) {
            QSqlQuery q(db);
            for (const QString &sql :
                 {QStringLiteral("SET NAMES utf8mb4"),
                  QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'"),
                  QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"),
                  QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                      .arg(zelkLockTimeoutSeconds)}) {
                if (!q.exec(sql)) {
                    reason = q.lastError().text();
                    break;
                }
            }
        } else if (!firebirdReadCommittedActive(db)) {
            reason = QStringLiteral("Firebird-transacties kunnen niet read committed starten");
        }
    }
    if (!reason.isEmpty())
        return failed(connectionName, reason);
    // The embedded engine runs inside the program: there is no server to stop answering, and
    // aborting its attachment would only end a statement that is still working.
    const bool embedded = kind == ZelkServerKind::Firebird && params.host.isEmpty();
    setServerTimeout(connectionName, embedded ? 0 : params.timeoutSeconds);
    return {};
}

void closeZelkConnection(const QString &connectionName)
{
    setServerTimeout(connectionName, 0);
    if (!QSqlDatabase::contains(connectionName))
        return;
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}
