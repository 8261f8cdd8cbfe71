#include "platform/db/zelkconnection.h"

#include "platform/db/clientsocket.h"
#include "platform/db/firebirdconnect.h"
#include "platform/db/firebirdtransactions.h"
#include "platform/db/servertimeout.h"
#include "platform/db/sqltrace.h"
#include "platform/db/transaction.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <optional>

namespace {

// Firebird's detach waits for the server, so it is guarded; MariaDB's client closes without
// waiting and frees the handle a guard would cut.
void closeDatabase(QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QIBASE")) {
        db.close();
        return;
    }
    const ServerWait wait(db);
    db.close();
}

// A session on the server: its id, and what tells it apart from a later one that got the same id
// (ids start again when the server does): MariaDB's client address, Firebird's attachment time.
struct Session
{
    qint64 id = 0;
    QString mark;
    QString address; // where the server saw the connection come from
};

// What the program knows of each connection it opened.
struct Opened
{
    ZelkConnectionParams params;
    Session session; // to end it after a loss
    // Sessions it had before that were still on the server when it came back: until they have
    // gone, what they were doing (a commit that got no answer) may still be made.
    QList<Session> lingering;
    bool lost = false;
};

QHash<QString, Opened> &opened()
{
    static QHash<QString, Opened> connections;
    return connections;
}

QString failed(const QString &connectionName, const QString &reason)
{
    closeZelkConnection(connectionName);
    return reason.isEmpty() ? QStringLiteral("Onbekende fout bij het verbinden") : reason;
}

// The session's own settings, and its id on the server; empty on success, else the reason.
QString startSession(QSqlDatabase &db, ZelkServerKind kind, Session &session)
{
    QSqlQuery q(db);
    const ServerWait wait(db);
    if (kind == ZelkServerKind::MySQL) {
        for (const QString &sql :
             {QStringLiteral("SET NAMES utf8mb4"),
              QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'"),
              QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"),
              QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                  .arg(zelkLockTimeoutSeconds)}) {
            if (!q.exec(sql))
                return q.lastError().text();
        }
    } else if (!firebirdReadCommittedActive(db)) {
        return QStringLiteral("Firebird-transacties kunnen niet read committed starten");
    }
    const QString id =
        kind == ZelkServerKind::MySQL
            ? QStringLiteral("select id, host from information_schema.processlist "
                             "where id = connection_id()")
            : QStringLiteral("select mon$attachment_id, cast(mon$timestamp as varchar(40)), "
                             "mon$remote_address from mon$attachments "
                             "where mon$attachment_id = current_connection");
    if (!q.exec(id) || !q.next())
        return q.lastError().text();
    session = {q.value(0).toLongLong(), q.value(1).toString(),
               q.value(kind == ZelkServerKind::MySQL ? 1 : 2).toString()};
    return {};
}

// Qt's Firebird driver keeps the handle of a transaction whose session went with a lost
// connection (nobody could roll it back), and refuses to start another while it does. A handle of
// a session that is gone is let go by the client library itself, without asking the server.
void dropTransactionOfGoneSession(QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QIBASE"))
        return;
    const ServerWait wait(db);
    db.rollback();
}

QString connect(QSqlDatabase &db, const Opened &o, Session &session)
{
    forgetClientSocket(db.connectionName());
    if (!o.params.embedded())
        setFirebirdConnectTimeout(o.params.timeoutSeconds);
    if (!db.open())
        return db.lastError().text();
    dropTransactionOfGoneSession(db);
    const QString reason = startSession(db, o.params.kind(), session);
    if (reason.isEmpty())
        keepClientSocket(db.connectionName(), connectionSocket(db, o.params, session.address));
    return reason;
}

// Whether a session is still on the server; nullopt when the server could not be asked.
std::optional<bool> sessionPresent(QSqlDatabase &db, ZelkServerKind kind, const Session &session)
{
    const QString present =
        kind == ZelkServerKind::MySQL
            ? QStringLiteral("select count(*) from information_schema.processlist "
                             "where id = %1 and host = ?")
            : QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = %1 "
                             "and cast(mon$timestamp as varchar(40)) = ?");
    QSqlQuery q(db);
    const ServerWait wait(db);
    q.prepare(present.arg(session.id));
    q.addBindValue(session.mark);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toInt() > 0;
}

// Ends a session the connection left behind on the server and waits until it has gone, so that
// a transaction it still held is rolled back or committed for good before anyone reads. A user
// may not be allowed to end a session (Firebird lets only its administrators delete from
// MON$ATTACHMENTS): the refusal goes to the trace, and the wait tells whether the session went by
// itself. False when it is still there (or the server could not say) when the time is up.
bool endSession(QSqlDatabase &db, ZelkServerKind kind, const Session &session, int seconds)
{
    if (session.id <= 0)
        return true;
    std::optional<bool> present = sessionPresent(db, kind, session);
    if (present == false)
        return true;
    QSqlQuery q(db);
    bool ended = false;
    {
        const ServerWait wait(db);
        // Firebird refuses the delete already when it is prepared.
        if (kind == ZelkServerKind::MySQL) {
            ended = q.exec(QStringLiteral("KILL CONNECTION %1").arg(session.id));
        } else if (q.prepare(QStringLiteral("delete from mon$attachments where "
                                            "mon$attachment_id = %1 and "
                                            "cast(mon$timestamp as varchar(40)) = ?")
                                 .arg(session.id))) {
            q.addBindValue(session.mark);
            ended = q.exec();
        }
    }
    if (!ended)
        SqlTrace::instance().write(QStringLiteral("Error: ") + q.lastError().text());
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(seconds, 1)));
    while ((present = sessionPresent(db, kind, session)) != false && !deadline.hasExpired())
        QThread::msleep(50);
    return present == false;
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

    Opened o;
    o.params = params;
    QString reason;
    {
        QSqlDatabase db = addZelkDatabase(params, connectionName, zelkLastResortSeconds);
        setServerGuard(connectionName, params);
        reason = connect(db, o, o.session);
    }
    if (!reason.isEmpty())
        return failed(connectionName, reason);
    opened().insert(connectionName, o);
    return {};
}

QSqlDatabase addZelkDatabase(const ZelkConnectionParams &params, const QString &connectionName,
                             int waitSeconds)
{
    const ZelkServerKind kind = params.kind();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        kind == ZelkServerKind::MySQL ? QStringLiteral("QMYSQL") : QStringLiteral("QIBASE"),
        connectionName);
    db.setHostName(params.host);
    if (params.port > 0 && !params.host.isEmpty())
        db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    // The driver prepares every statement in dialect 3.
    if (kind == ZelkServerKind::Firebird)
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // Rows matched, not rows changed, as Firebird counts them: an update that writes the values a
    // row already holds still finds its row.
    if (kind == ZelkServerKind::MySQL) {
        QString options = QStringLiteral("CLIENT_FOUND_ROWS");
        if (params.timeoutSeconds > 0)
            options += QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(params.timeoutSeconds);
        if (waitSeconds > 0)
            options += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                           .arg(waitSeconds);
        db.setConnectOptions(options);
    }
    return db;
}

void closeZelkConnection(const QString &connectionName)
{
    opened().remove(connectionName);
    forgetClientSocket(connectionName);
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        closeDatabase(db);
    }
    clearServerGuard(connectionName);
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
}

bool isConnectionLostError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // MariaDB's client: cannot connect, server gone, connection lost (while reading); the
    // server: connection killed, shutting down, disconnected for inactivity.
    for (const char *lost : {"2002", "2003", "2006", "2013", "2055", "1927", "1053", "4031"}) {
        if (code == QLatin1String(lost))
            return true;
    }
    // Firebird: SQLCODE -902, its network errors and a connection or database shut down.
    return code == QLatin1String("-902");
}

bool noteConnectionError(const QString &connectionName, const QSqlError &error)
{
    if (!isConnectionLostError(error))
        return false;
    markZelkConnectionLost(connectionName);
    return true;
}

void markZelkConnectionLost(const QString &connectionName)
{
    if (const auto it = opened().find(connectionName); it != opened().end())
        it->lost = true;
}

bool zelkConnectionLost(const QString &connectionName)
{
    return opened().value(connectionName).lost || serverWaitCut(connectionName);
}

QString reopenZelkConnection(const QString &connectionName)
{
    const auto it = opened().find(connectionName);
    if (it == opened().end() || !QSqlDatabase::contains(connectionName))
        return QStringLiteral("Geen verbinding %1").arg(connectionName);
    it->lost = true;
    // Waiting for a server that has long stopped answering would only keep the user waiting
    // again: it is asked in the background instead.
    if (serverGivenUp(connectionName))
        return QStringLiteral("De server antwoordt niet");
    emit ZelkConnections::instance().aboutToReopen(connectionName);
    const Opened before = *it;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    closeDatabase(db);
    Session session;
    QElapsedTimer connecting;
    connecting.start();
    const QString reason = connect(db, before, session);
    if (!reason.isEmpty()) {
        closeDatabase(db);
        // A connect that waited (most of) its whole time-out found a server that does not answer.
        if (connecting.elapsed() >= 800 * qint64(before.params.timeoutSeconds))
            noteServerSilent(connectionName);
        return reason;
    }
    const bool ended =
        endSession(db, before.params.kind(), before.session, before.params.timeoutSeconds);
    // The hash may have changed while the server was asked.
    if (const auto now = opened().find(connectionName); now != opened().end()) {
        if (!ended) {
            now->lingering << before.session;
            SqlTrace::instance().write(
                QStringLiteral("Vorige sessie %1 nog niet beëindigd").arg(before.session.id));
        }
        now->session = session;
        now->lost = false;
    }
    forgetServerWaitCut(connectionName);
    emit ZelkConnections::instance().reopened(connectionName);
    return {};
}

bool zelkEarlierSessionsEnded(const QString &connectionName)
{
    const auto it = opened().find(connectionName);
    if (it == opened().end())
        return false;
    if (it->lingering.isEmpty())
        return true;
    if (zelkConnectionLost(connectionName))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const ZelkServerKind kind = it->params.kind();
    QList<Session> still;
    for (const Session &session : std::as_const(it->lingering)) {
        if (sessionPresent(db, kind, session) != false)
            still << session;
    }
    // The hash may have changed while the server was asked.
    if (const auto now = opened().find(connectionName); now != opened().end())
        now->lingering = still;
    return still.isEmpty();
}

bool ensureZelkConnection(const QString &connectionName)
{
    return !zelkConnectionLost(connectionName) || reopenZelkConnection(connectionName).isEmpty();
}

bool prepareZelkQuery(QSqlQuery &query, const QSqlDatabase &db, const QString &sql,
                      QSqlError &error)
{
    const QString name = db.connectionName();
    for (int attempt = 0;; ++attempt) {
        const bool inTransaction = Transaction::isOpenOn(name);
        QString notReopened;
        bool reopened = false;
        if (!inTransaction && zelkConnectionLost(name)) {
            notReopened = reopenZelkConnection(name);
            reopened = notReopened.isEmpty();
        }
        if (attempt > 0 || reopened) {
            // A result made on the old session goes with it: Firebird's keeps the handle of the
            // session it was made on, and would prepare on a connection that is gone.
            const bool forwardOnly = query.isForwardOnly();
            query = QSqlQuery(db);
            query.setForwardOnly(forwardOnly);
        }
        bool prepared = false;
        // A connection that could not be opened again has nothing to prepare on.
        if (notReopened.isEmpty()) {
            const ServerWait wait(db);
            prepared = query.prepare(sql);
        }
        if (prepared)
            return true;
        error = notReopened.isEmpty() ? query.lastError() : QSqlError();
        if (error.type() == QSqlError::NoError) {
            const QString why = notReopened.isEmpty() ? db.lastError().text() : notReopened;
            error = QSqlError(QStringLiteral("Geen verbinding met de server") +
                                  (why.trimmed().isEmpty() ? QString()
                                                           : QStringLiteral(": ") + why.trimmed()),
                              {}, QSqlError::ConnectionError);
        }
        if (attempt > 0 || inTransaction || !noteConnectionError(name, error))
            return false;
    }
}

ZelkConnections &ZelkConnections::instance()
{
    static ZelkConnections connections;
    return connections;
}
