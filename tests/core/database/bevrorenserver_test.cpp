#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"

#include "support/bewaardetoestand.h"
#include "support/dbtest.h"
#include "support/verbindingnaarscratch.h"

#include <QFile>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

// A server that stops answering (here one frozen with SIGSTOP) ends a statement in the runner's
// error path, so the program can go on or be closed, instead of a window that hangs as long as
// the server does. Freezing a server would stall every other test on it: this runs only where
// scripts/test-frozen-server.sh has started a private pair of servers and says so.
class BevrorenServerTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        DatabaseTest::SetUp();
    }
    qint64 serverPid() const
    {
        QFile pid(qEnvironmentVariable("ZELK_TEST_DIR") +
                  (scratch->isMySQL() ? QStringLiteral("/mariadb/pid")
                                      : QStringLiteral("/firebird/pid")));
        return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
    }
};

// Holds the server still while it lives; thaws it when it ends, or when the statement has waited
// far longer than any time-out (so a regression fails the test instead of hanging it).
class Bevriezing
{
public:
    explicit Bevriezing(pid_t pid)
        : m_pid(pid)
    {
        ::kill(m_pid, SIGSTOP);
        // The stop reaches every thread of the server in turn: wait until it has (state T).
        for (int i = 0; i < 500 && !gestopt(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_ontdooier = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_klaar.wait_for(lock, std::chrono::seconds(60), [this] { return m_einde; }))
                ontdooid = true;
            ::kill(m_pid, SIGCONT);
        });
    }
    ~Bevriezing()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_einde = true;
        }
        m_klaar.notify_one();
        m_ontdooier.join();
    }
    std::atomic<bool> ontdooid = false;

private:
    bool gestopt() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray regel = stat.readAll();
        const qsizetype na = regel.lastIndexOf(')'); // the name may hold blanks
        return na > 0 && regel.mid(na + 2, 1) == "T";
    }
    pid_t m_pid;
    std::mutex m_mutex;
    std::condition_variable m_klaar;
    bool m_einde = false;
    std::thread m_ontdooier;
};

TEST_P(BevrorenServerTest, AStatementEndsWithTheConnectionMessage)
{
    BewaardeToestand toestand;
    ZetVerbindingNaar(*scratch);
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE T (A INTEGER)")), QString());
    MaxQueryNr = 338;
    QueryCatalogus[301].Soort = 1;
    QueryCatalogus[301].Params = 0;
    QueryCatalogus[301].SQL = QStringLiteral("select * from T");
    TdmZelkDatabase db;
    db.PauzeTussenPogingenMs = 1;
    db.ServerTimeoutSeconden = 2;
    ASSERT_EQ(db.Verbind(), 0) << db.VerbindFout.toStdString();
    const int open = db.DoeDbQuery(301, {});
    ASSERT_GT(open, 0);
    db.Sluitquery(open);

    const qint64 pid = serverPid();
    ASSERT_GT(pid, 0);
    int slot = -1;
    bool ontdooid = false;
    {
        Bevriezing bevroren{pid_t(pid)};
        slot = db.DoeDbQuery(301, {});
        ontdooid = bevroren.ontdooid;
    }
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(ontdooid) << "the statement waited until the server answered again";
    EXPECT_EQ(toestand.meldingen->getoond,
              QStringList{QStringLiteral("Fout in verbinding met server bij query 301")});
}

ZELK_ON_BOTH_SERVERS(BevrorenServerTest);

} // namespace
