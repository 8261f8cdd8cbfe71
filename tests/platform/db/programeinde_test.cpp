#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"

#include "support/bevrorenserver.h"
#include "support/dbtest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>

#include <csignal>

// A program ends while the guard's probes are under way: connecting, asking a live server, or
// waiting on a frozen one. Each run is a process of its own (this test program, running only the
// case below), ended as the program ends, and any crash or hang at its end fails.

namespace {

const char *const endsChild = "ZELK_TEST_EINDE";

// The values a child connects with, handed over in its environment.
QString childValues(const ScratchDatabase &scratch, bool freeze)
{
    return QStringList{scratch.protocol(),
                       scratch.host(),
                       QString::number(scratch.port()),
                       scratch.database(),
                       scratch.user(),
                       scratch.password(),
                       freeze ? QString::number(TestServerPid(scratch)) : QString()}
        .join('\n');
}

struct Ended
{
    int runs = 0;
    QStringList failures;
};

// Runs the child `runs` times; a run that crashed, hung, failed or did not run at all is a failure.
Ended endChildren(const QString &values, int runs)
{
    Ended ended;
    for (int run = 0; run < runs; ++run, ++ended.runs) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(endsChild), values);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ProgramEndChild.*")});
        const bool finished = child.waitForFinished(60'000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (!finished) {
            child.kill();
            child.waitForFinished();
            ended.failures << QStringLiteral("run %1 hung at its end").arg(run);
        } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
                   !output.contains(QStringLiteral("[  PASSED  ] 1 test"))) {
            ended.failures << QStringLiteral("run %1: %2 (status %3)\n%4")
                                  .arg(run)
                                  .arg(child.exitStatus() == QProcess::CrashExit ? "crashed"
                                                                                 : "failed")
                                  .arg(child.exitCode())
                                  .arg(output.right(600));
        }
    }
    return ended;
}

class ProgramEndTest : public DatabaseTest
{
};

class ProgramEndBevrorenServerTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        DatabaseTest::SetUp();
    }
};

} // namespace

// The child: opens guarded connections, each with a probe connecting at once, closes some of them
// again (their probes retired while still connecting or asking), and ends as soon as the last is
// open. With a server to freeze, it freezes it, has a statement cut, and ends while the silent
// server is being asked again.
TEST(ProgramEndChild, EndsWithProbesUnderWay)
{
    const QStringList values = qEnvironmentVariable(endsChild).split('\n');
    if (values.size() != 7)
        GTEST_SKIP() << "run by ProgramEndTest";
    const ZelkConnectionParams params{values[0], values[1], values[2].toInt(), values[3], values[4],
                                      values[5], 1};
    constexpr int connections = 6;
    for (int i = 0; i < connections; ++i) {
        const QString name = QStringLiteral("einde_%1").arg(i);
        ASSERT_EQ(openZelkConnection(params, name), QString());
        if (i % 2 == 0 && i + 1 < connections)
            closeZelkConnection(name);
    }
    const qint64 server = values[6].toLongLong();
    if (server <= 0)
        return;
    // One connection left, as the program has: closing the others would wait on the frozen server.
    for (int i = 1; i + 1 < connections; i += 2)
        closeZelkConnection(QStringLiteral("einde_%1").arg(i));
    const QString name = QStringLiteral("einde_%1").arg(connections - 1);
    QSqlDatabase db = QSqlDatabase::database(name, false);
    BevriesServer(pid_t(server)); // thawed by the parent once this has ended
    QSqlQuery q(db);
    bool answered = false;
    {
        const ServerWait wait(db);
        answered = q.exec(params.kind() == ZelkServerKind::MySQL
                              ? QStringLiteral("select 1")
                              : QStringLiteral("select 1 from rdb$database"));
    }
    EXPECT_FALSE(answered);
    EXPECT_TRUE(serverWaitCut(name));
    noteServerSilent(name);
}

TEST_P(ProgramEndTest, AProgramEndingWithProbesUnderWayEndsCleanly)
{
    const Ended ended = endChildren(childValues(*scratch, false), 25);
    EXPECT_TRUE(ended.failures.isEmpty())
        << ended.failures.size() << " of " << ended.runs << " runs:\n"
        << ended.failures.join('\n').toStdString();
}

TEST_P(ProgramEndBevrorenServerTest, AProgramEndingWhileItsServerIsFrozenEndsCleanly)
{
    const qint64 server = TestServerPid(*scratch);
    ASSERT_GT(server, 0);
    Ended ended;
    for (int run = 0; run < 4; ++run) {
        const Ended one = endChildren(childValues(*scratch, true), 1);
        ::kill(pid_t(server), SIGCONT);
        ended.failures += one.failures;
        ended.runs += one.runs;
    }
    EXPECT_TRUE(ended.failures.isEmpty())
        << ended.failures.size() << " of " << ended.runs << " runs:\n"
        << ended.failures.join('\n').toStdString();
}

ZELK_ON_BOTH_SERVERS(ProgramEndTest);
ZELK_ON_BOTH_SERVERS(ProgramEndBevrorenServerTest);
