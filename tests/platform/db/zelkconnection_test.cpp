/*
 * Opens named connections through openZelkConnection on each scratch server and checks how every
 * connection must behave. It must speak UTF-8, refuse values a column cannot hold, release its
 * name when opening fails, roll back a Transaction that was not committed, and read committed rows
 * only. Tests without a server check that the protocol text picks the driver and that Firebird
 * opens a database file when no host is given. The fixture closes its connection by name after
 * each test, so every test can open under the same name.
 */
#include "platform/db/transaction.h"
#include "platform/db/zelkconnection.h"

#include "support/dbtest.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class ZelkConnectionTest : public DatabaseTest
{
protected:
    ZelkConnectionParams params() const
    {
        // The scratch server's settings, in the member order of ZelkConnectionParams.
        return {scratch->protocol(), scratch->host(), scratch->port(),
                scratch->database(), scratch->user(), scratch->password()};
    }
    void TearDown() override
    {
        // Closing before the base teardown releases the name for the next test.
        closeZelkConnection(name);
        DatabaseTest::TearDown();
    }
    const QString name = QStringLiteral("zelkconnection_test");
};

TEST(ZelkServerKindTest, ProtocolTextDecidesTheDriver)
{
    struct Case
    {
        const char *protocol;
        ZelkServerKind kind;
    };
    // Neither case nor the version after the dash changes the kind; a protocol naming neither
    // server gives Unknown.
    const Case cases[] = {
        {"MySQL-3.23", ZelkServerKind::MySQL},      {"mysql-5", ZelkServerKind::MySQL},
        {"firebird-3.0", ZelkServerKind::Firebird}, {"FireBird", ZelkServerKind::Firebird},
        {"postgresql", ZelkServerKind::Unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zelkServerKind(QString::fromLatin1(c.protocol)), c.kind) << c.protocol;
}

TEST_P(ZelkConnectionTest, SpeaksUtf8AndAcceptsDoubleQuotedStrings)
{
    ASSERT_EQ(openZelkConnection(params(), name), QString());
    QSqlDatabase db = QSqlDatabase::database(name);
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (A VARCHAR(20))")));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T (A) VALUES ('Crème €')")));
    // MariaDB reads "x" as a string only without ANSI_QUOTES; Firebird never does.
    if (scratch->isMySQL()) {
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT A FROM T WHERE A <> \"x\"")));
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT A FROM T")));
    }
    ASSERT_TRUE(q.next());
    // The euro sign lies outside Latin-1, so it only comes back intact if the connection carries
    // UTF-8.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Crème €"));
}

// Both servers refuse a value their column cannot hold; MariaDB would cut or change it silently
// outside strict mode.
TEST_P(ZelkConnectionTest, ValuesAColumnCannotHoldAreRefused)
{
    ASSERT_EQ(openZelkConnection(params(), name), QString());
    QSqlDatabase db = QSqlDatabase::database(name);
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (A VARCHAR(3), N SMALLINT)")));
    // 'abcd' is one character too long for VARCHAR(3), and 40000 is above SMALLINT's largest
    // value, 32767.
    for (const char *sql :
         {"INSERT INTO T (A) VALUES ('abcd')", "INSERT INTO T (N) VALUES (40000)"})
        EXPECT_FALSE(QSqlQuery(db).exec(QString::fromLatin1(sql))) << sql;
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && q.next());
    // A count of 0 shows that neither insert left a shortened or clamped row behind.
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_P(ZelkConnectionTest, FailureGivesTheReasonAndReleasesTheName)
{
    ZelkConnectionParams p = params();
    p.password = QStringLiteral("wrong");
    EXPECT_FALSE(openZelkConnection(p, name).isEmpty());
    // A failed open leaves no connection registered under the name, so a later attempt with the
    // same name starts clean.
    EXPECT_FALSE(QSqlDatabase::contains(name));
    p.protocol = QStringLiteral("oracle");
    EXPECT_FALSE(openZelkConnection(p, name).isEmpty());
}

TEST_P(ZelkConnectionTest, TransactionRollsBackUnlessCommitted)
{
    ASSERT_EQ(openZelkConnection(params(), name), QString());
    QSqlDatabase db = QSqlDatabase::database(name);
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    {
        // This Transaction goes out of scope without commit, so the insert of 1 is rolled back.
        Transaction t(db);
        ASSERT_TRUE(t.ok());
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    }
    {
        Transaction t(db);
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO T (A) VALUES (2)"));
        EXPECT_TRUE(t.commit());
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT A FROM T")));
    ASSERT_TRUE(q.next());
    // Only the committed 2 remains, and no second row follows it.
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_FALSE(q.next());
}

// Transactions run read committed: within one transaction a second connection sees what the
// first committed meanwhile, and never what it has not committed yet (reading doesn't wait for it).
TEST_P(ZelkConnectionTest, SecondConnectionSeesCommittedRowsOnly)
{
    const QString tweede = name + QStringLiteral("_2");
    ASSERT_EQ(openZelkConnection(params(), name), QString());
    ASSERT_EQ(openZelkConnection(params(), tweede), QString());
    QSqlDatabase a = QSqlDatabase::database(name);
    QSqlDatabase b = QSqlDatabase::database(tweede);
    ASSERT_TRUE(QSqlQuery(a).exec(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    // A failed count gives -1, so a broken query cannot pass for an empty table.
    const auto rijen = [&b] {
        QSqlQuery q(b);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && q.next() ? q.value(0).toInt()
                                                                            : -1;
    };
    {
        Transaction lezer(b);
        ASSERT_TRUE(lezer.ok());
        EXPECT_EQ(rijen(), 0);
        {
            Transaction schrijver(a);
            ASSERT_TRUE(QSqlQuery(a).exec(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
            // Under read committed the reader sees 0 rows while the write is still open, and the
            // count returns without waiting for it.
            EXPECT_EQ(rijen(), 0) << "an uncommitted row";
            ASSERT_TRUE(schrijver.commit());
        }
        // The reader's transaction is still running, yet it now sees the committed row; a snapshot
        // taken at its start would still show 0.
        EXPECT_EQ(rijen(), 1) << "a row committed while the reader's transaction runs";
        ASSERT_TRUE(lezer.commit());
    }
    // TearDown closes only the fixture's own name, so the second connection is closed here.
    closeZelkConnection(tweede);
}

ZELK_ON_BOTH_SERVERS(ZelkConnectionTest);

TEST(ZelkEmbeddedTest, FirebirdWithoutHostOpensTheFileItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zelk.fdb"));
    QProcess isql;
    // isql-fb must be on the path. It creates the file with UTF8 as its default character set and
    // gets up to 60 seconds to finish.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    isql.write(
        QStringLiteral("create database '%1' user 'SYSDBA' default character set UTF8;\nquit;\n")
            .arg(file)
            .toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000) && isql.exitCode() == 0)
        << isql.readAllStandardError().toStdString();

    const QString name = QStringLiteral("embedded_test");
    // An empty host with a file path as the database makes Firebird open the file itself; the
    // password is left empty.
    ASSERT_EQ(openZelkConnection({QStringLiteral("firebird-3.0"), QString(), 3050, file,
                                  QStringLiteral("SYSDBA"), QString()},
                                 name),
              QString());
    {
        QSqlQuery q(QSqlDatabase::database(name));
        EXPECT_TRUE(q.exec(QStringLiteral("select 'ö' from RDB$DATABASE")));
        EXPECT_TRUE(q.next());
        // Trimmed in case the literal comes back in a padded fixed-width column.
        EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("ö"));
    }
    closeZelkConnection(name);
}

} // namespace
