#pragma once

#include "platform/db/transaction.h"
#include "support/scratchdatabase.h"

#include <QFile>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>

// Servers held still, stopped and started again, for the suites that scripts/test-frozen-server.sh
// runs on a private pair of servers (named *BevrorenServerTest*): anywhere else they would stall
// every other test on the shared servers.

// The process id of the private server a scratch database lives on; 0 when unknown.
inline qint64 TestServerPid(const ScratchDatabase &scratch)
{
    QFile pid(qEnvironmentVariable("ZELK_TEST_DIR") + (scratch.isMySQL()
                                                           ? QStringLiteral("/mariadb/pid")
                                                           : QStringLiteral("/firebird/pid")));
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

// Stops the server and starts it again on the same data: every session it had is gone.
inline bool HerstartTestServer(const ScratchDatabase &scratch)
{
    return QProcess::execute(
               QStringLiteral("bash"),
               {QStringLiteral(ZELK_TESTS_DIR "/../scripts/test-servers.sh"),
                QStringLiteral("restart"),
                scratch.isMySQL() ? QStringLiteral("mariadb") : QStringLiteral("firebird")}) == 0;
}

// Stops the server (SIGSTOP), and returns once it has stopped: the stop reaches every thread of
// the server in turn, so it waits until it has (state T). Thawing is the caller's.
inline void BevriesServer(pid_t pid)
{
    const auto gestopt = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray regel = stat.readAll();
        const qsizetype na = regel.lastIndexOf(')'); // the name may hold blanks
        return na > 0 && regel.mid(na + 2, 1) == "T";
    };
    ::kill(pid, SIGSTOP);
    for (int i = 0; i < 500 && !gestopt(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Holds the server still while it lives; thaws it when it ends, or when the statement has waited
// far longer than any time-out (so a regression fails the test instead of hanging it), or after
// the bound a test holds the program to.
class Bevriezing
{
public:
    explicit Bevriezing(pid_t pid, int ontdooiNaSeconden = 60)
        : m_pid(pid)
    {
        BevriesServer(m_pid);
        m_ontdooier = std::thread([this, ontdooiNaSeconden] {
            std::unique_lock lock(m_mutex);
            if (!m_klaar.wait_for(lock, std::chrono::seconds(ontdooiNaSeconden),
                                  [this] { return m_einde; }))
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
    Bevriezing(const Bevriezing &) = delete;
    Bevriezing &operator=(const Bevriezing &) = delete;

    // The safety thaw came first: whatever waited, waited for the server to answer again.
    std::atomic<bool> ontdooid = false;

private:
    pid_t m_pid;
    std::mutex m_mutex;
    std::condition_variable m_klaar;
    bool m_einde = false;
    std::thread m_ontdooier;
};

// Holds back the answer to the next commit: the server is frozen just before the commit is sent
// and thawed as soon as the commit call has returned (the guard having cut it). The server then
// finds the commit waiting, as if only its answer had been lost.
class CommitTegenhouden
{
public:
    explicit CommitTegenhouden(qint64 pid)
    {
        Transaction::setCommitHooks(
            [this, pid] {
                if (!m_gebeurd && !m_bevroren)
                    m_bevroren = std::make_unique<Bevriezing>(pid_t(pid));
            },
            [this] {
                if (!m_bevroren)
                    return;
                m_gebeurd = true;
                m_ontdooid = m_bevroren->ontdooid;
                m_bevroren.reset();
            });
    }
    ~CommitTegenhouden() { Transaction::setCommitHooks({}, {}); }
    CommitTegenhouden(const CommitTegenhouden &) = delete;
    CommitTegenhouden &operator=(const CommitTegenhouden &) = delete;

    // A commit was held back.
    bool gebeurd() const { return m_gebeurd; }
    // It waited until the safety thaw: nothing cut it.
    bool wachtteTotOntdooid() const { return m_ontdooid; }

private:
    std::unique_ptr<Bevriezing> m_bevroren;
    bool m_gebeurd = false;
    bool m_ontdooid = false;
};
