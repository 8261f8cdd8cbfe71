#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// A fresh, empty database on one of the two test servers that scripts/test-servers.sh starts.
// Creating one never throws: on failure the object holds the reason in error().
enum class ServerKind { MariaDB, Firebird };

class ScratchConnection;

class ScratchDatabase
{
public:
    explicit ScratchDatabase(ServerKind kind);
    // A named database kept between runs (the benchmarks fill theirs once): made when missing,
    // never dropped.
    ScratchDatabase(ServerKind kind, const QString &keptName);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // This object made the database on the server (always so for a scratch database).
    bool created() const { return m_created; }

    ServerKind kind() const { return m_kind; }
    bool isMySQL() const { return m_kind == ServerKind::MariaDB; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString database() const { return m_database; } // MariaDB schema name or Firebird file path
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    // A protocol text as the connection file holds it ("mysql-5" or "firebird-3.0").
    QString protocol() const
    {
        return isMySQL() ? QStringLiteral("mysql-5") : QStringLiteral("firebird-3.0");
    }

    // An open connection of the fixture's own (UTF-8, explicit sql_mode); the name is unique.
    QSqlDatabase db() const { return QSqlDatabase::database(m_connectionName); }
    QString connectionName() const { return m_connectionName; }

    // A connection of the calling thread's own to the same database, set up as db() is: for a
    // second connection beside db(), or for a thread (a connection serves only the thread that
    // opened it).
    ScratchConnection ownConnection() const;

    // Runs one statement on db(); returns the server's error text, empty on success.
    QString exec(const QString &sql) const;
    // Runs an insert with "?" placeholders `count` times in one transaction, with the values
    // `row` gives for 0, 1, ...; returns the server's error text, empty on success.
    QString fill(const QString &insertSql, int count,
                 const std::function<QVariantList(int)> &row) const;

private:
    friend class ScratchConnection;
    void setUp(ServerKind kind, const QString &name);
    bool createOnServer();
    void dropOnServer();
    // Opens a connection named `name` as db() is opened; the server's error, else empty.
    QString openConnection(const QString &name) const;

    ServerKind m_kind;
    QString m_host;
    int m_port = 0;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_connectionName;
    QString m_error;
    bool m_kept = false;
    bool m_created = false;
};

// An open connection to a scratch database, of the thread that made it; closed and removed when
// it goes, in that thread.
class ScratchConnection
{
public:
    explicit ScratchConnection(const ScratchDatabase &scratch);
    ~ScratchConnection();
    ScratchConnection(const ScratchConnection &) = delete;
    ScratchConnection &operator=(const ScratchConnection &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString name() const { return m_name; }
    // Runs one statement; returns the server's error text, empty on success.
    QString exec(const QString &sql) const;

private:
    QString m_name;
    QString m_error;
};

QString serverKindName(ServerKind kind);
