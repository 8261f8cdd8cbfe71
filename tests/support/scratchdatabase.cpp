/*
 * Creates, connects to and removes a throwaway database on the local MariaDB or Firebird test
 * server. The constructors pass the database name to setUp, which chooses port, user, password and
 * database name or file path for the server kind. createOnServer then makes the database, through
 * an admin connection or isql-fb, and openConnection opens the fixture's named connection.
 * Failures end up as text in m_error rather than as exceptions. The destructor closes and removes
 * the named connection and drops the database unless it is kept; ScratchConnection opens further
 * uniquely named connections with the same settings.
 */
#include "support/scratchdatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A variable that is set but empty counts as unset.
QString env(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QString testDir()
{
    return env("ZELK_TEST_DIR", QStringLiteral("/tmp/zelk-test"));
}

// ISC_PASSWORD of a shell-style file, as the test script and Debian's package write it.
QString passwordFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("ISC_PASSWORD="))) {
            // Skips the 13 characters of "ISC_PASSWORD=". A quoted value such as "abc" in quotes
            // loses its first and last character, giving abc.
            QString value = line.mid(13);
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The SYSDBA password of the test server: its own, kept beside its data by the test script; a
// server started without its own root has the system's.
QString firebirdPassword()
{
    // The environment variable wins over both password files.
    const QString fromEnv = qEnvironmentVariable("ZELK_TEST_FIREBIRD_PASSWORD");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString own = passwordFromFile(testDir() + QStringLiteral("/firebird/sysdba.password"));
    return own.isEmpty() ? passwordFromFile(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"))
                         : own;
}

// Process id, a per-process counter and a random number together keep names apart across parallel
// test processes and several fixtures in one process, for example zt_4242_0_123456.
QString uniqueName()
{
    static QAtomicInt counter;
    return QStringLiteral("zt_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

} // namespace

QString serverKindName(ServerKind kind)
{
    return kind == ServerKind::MariaDB ? QStringLiteral("MariaDB") : QStringLiteral("Firebird");
}

ScratchDatabase::ScratchDatabase(ServerKind kind)
    : m_kind(kind)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_connectionName(uniqueName())
{
    setUp(kind, m_connectionName);
}

// For a kept database only the database name is fixed; the connection name is still unique.
ScratchDatabase::ScratchDatabase(ServerKind kind, const QString &keptName)
    : m_kind(kind)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_connectionName(uniqueName())
    , m_kept(true)
{
    setUp(kind, keptName);
}

void ScratchDatabase::setUp(ServerKind kind, const QString &name)
{
    if (kind == ServerKind::MariaDB) {
        m_port = env("ZELK_TEST_MARIADB_PORT", QStringLiteral("33306")).toInt();
        m_user = QStringLiteral("zelktest");
        m_password = QStringLiteral("zelktest");
        m_database = name;
    } else {
        m_port = env("ZELK_TEST_FIREBIRD_PORT", QStringLiteral("33050")).toInt();
        m_user = QStringLiteral("SYSDBA");
        m_password = firebirdPassword();
        m_database = testDir() + QStringLiteral("/firebird/data/") + name + QStringLiteral(".fdb");
    }
    // The connection is opened only when creation succeeded; otherwise m_error already holds the
    // reason.
    if (createOnServer())
        m_error = openConnection(m_connectionName);
}

ScratchDatabase::~ScratchDatabase()
{
    // The connection may never have been added when creation failed.
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    if (!m_kept)
        dropOnServer();
}

bool ScratchDatabase::createOnServer()
{
    if (isMySQL()) {
        // This admin connection has no database name, because the database does not exist yet.
        const QString admin = m_connectionName + QStringLiteral("_admin");
        bool created = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), admin);
            db.setHostName(m_host);
            db.setPort(m_port);
            db.setUserName(m_user);
            db.setPassword(m_password);
            if (!db.open()) {
                m_error =
                    QStringLiteral(
                        "MariaDB test server not reachable (scripts/test-servers.sh start): ") +
                    db.lastError().text();
            } else {
                QSqlQuery q(db);
                // A kept schema that already exists is reused, and m_created then stays false.
                const bool bestaat =
                    m_kept && q.exec(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(m_database)) &&
                    q.next();
                m_created = !bestaat;
                created =
                    bestaat || q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4")
                                          .arg(m_database));
                if (!created)
                    m_error = q.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(admin);
        return created;
    }
    // A kept Firebird file that already exists is reused as it is.
    if (m_kept && QFile::exists(m_database))
        return true;
    m_created = true;
    QProcess isql;
    // isql-fb reads the statement from stdin; closing the write channel ends its input so it can
    // finish.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    const QString sql = QStringLiteral("create database '%1/%2:%3' user '%4' password '%5' "
                                       "page_size 8192 default character set UTF8;\nquit;\n")
                            .arg(m_host)
                            .arg(m_port)
                            .arg(m_database, m_user, m_password);
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    // A timeout and a nonzero exit are both reported as unreachable, with isql's stderr appended.
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
        m_error =
            QStringLiteral("Firebird test server not reachable (scripts/test-servers.sh start): ") +
            QString::fromLocal8Bit(isql.readAllStandardError());
        return false;
    }
    return true;
}

void ScratchDatabase::dropOnServer()
{
    // When the server was never reached, no further connection is attempted just to drop.
    if (!ok() && m_error.contains(QLatin1String("not reachable")))
        return;
    if (isMySQL()) {
        const QString admin = m_connectionName + QStringLiteral("_drop");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), admin);
            db.setHostName(m_host);
            db.setPort(m_port);
            db.setUserName(m_user);
            db.setPassword(m_password);
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
            db.close();
        }
        QSqlDatabase::removeDatabase(admin);
    } else {
        // The Firebird database is a file under the test directory; the named connection was
        // closed above before the file is removed.
        QFile::remove(m_database);
    }
}

QString ScratchDatabase::openConnection(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(
        isMySQL() ? QStringLiteral("QMYSQL") : QStringLiteral("QIBASE"), name);
    db.setHostName(m_host);
    db.setPort(m_port);
    db.setDatabaseName(m_database);
    db.setUserName(m_user);
    db.setPassword(m_password);
    // As the program's own connection: MariaDB counts the rows an update matched, not the rows it
    // changed.
    db.setConnectOptions(isMySQL() ? QStringLiteral("CLIENT_FOUND_ROWS")
                                   : QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open())
        return db.lastError().text();
    // These session settings hold per connection, so each new connection runs them; the first
    // failure is returned.
    if (isMySQL())
        for (const QString &sql :
             {QStringLiteral("SET NAMES utf8mb4"),
              QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'")})
            if (QSqlQuery q(db); !q.exec(sql))
                return q.lastError().text();
    return {};
}

ScratchConnection ScratchDatabase::ownConnection() const
{
    return ScratchConnection(*this);
}

ScratchConnection::ScratchConnection(const ScratchDatabase &scratch)
    : m_name(uniqueName())
{
    // openConnection is reached through the friend declaration, so every extra connection gets the
    // same options as db().
    m_error = scratch.openConnection(m_name);
}

ScratchConnection::~ScratchConnection()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QString ScratchConnection::exec(const QString &sql) const
{
    QSqlQuery q(db());
    return q.exec(sql) ? QString() : q.lastError().text();
}

QString ScratchDatabase::exec(const QString &sql) const
{
    QSqlQuery q(db());
    if (q.exec(sql))
        return {};
    return q.lastError().text();
}

QString ScratchDatabase::fill(const QString &insertSql, int count,
                              const std::function<QVariantList(int)> &row) const
{
    QSqlDatabase connection = db();
    if (!connection.transaction())
        return connection.lastError().text();
    QSqlQuery q(connection);
    bool ok = q.prepare(insertSql);
    // The loop stops at the first failed insert, and the rollback then leaves the table as it was
    // before fill.
    for (int i = 0; ok && i < count; ++i) {
        // Values bind by position, in the order row(i) returns them, filling the placeholders from
        // left to right.
        for (const QVariant &value : row(i))
            q.addBindValue(value);
        ok = q.exec();
    }
    if (!ok) {
        const QString error = q.lastError().text();
        connection.rollback();
        return error;
    }
    return connection.commit() ? QString() : connection.lastError().text();
}
