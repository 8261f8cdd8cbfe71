#include "platform/db/servertimeout.h"

#include "platform/db/serverprobe.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Probes in a row that get no answer before an exchange is cut: one lost probe is not a dead
// server.
constexpr int probesToCut = 2;

// A probe on a thread of its own, so that one that gets no answer in time can be cut.
struct Probe
{
    std::mutex mutex;
    std::condition_variable ended;
    ConnectionCut cut; // of the probe's own connection while it is open
    bool done = false;
    bool answered = false;
};

// One thread for the program watches every guarded exchange under way (the database is used
// from the main thread, so mostly one).
class Watchdog
{
public:
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Every row a cursor fetches is an exchange of its own: the thread is woken only when it
    // would otherwise sleep past the new watch's first probe.
    void arm(const QString &name, const ConnectionCut &cut, const ZelkConnectionParams &params)
    {
        bool earlier = false;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            const Clock::time_point firstProbe = Clock::now() + seconds(params);
            m_watches.insert(name, {cut, params, firstProbe, 0, ++m_armed});
            earlier = firstProbe < m_lookAgain;
        }
        if (earlier)
            m_wake.notify_one();
    }

    // After this no cut of the exchange can come: a cut is made under the same lock. The thread
    // is not woken: the watches left are due no earlier than the time it sleeps until.
    void disarm(const QString &name)
    {
        const std::lock_guard lock(m_mutex);
        m_watches.remove(name);
    }

    bool wasCut(const QString &name)
    {
        const std::lock_guard lock(m_mutex);
        return m_cut.contains(name);
    }

    void forgetCut(const QString &name)
    {
        const std::lock_guard lock(m_mutex);
        m_cut.remove(name);
    }

    // Waits for a hook that is being told.
    void setProbeHook(std::function<void(bool)> hook)
    {
        const std::lock_guard lock(m_hookMutex);
        m_probeHook = std::move(hook);
    }

private:
    struct Watch
    {
        ConnectionCut cut;
        ZelkConnectionParams params;
        Clock::time_point nextProbe;
        int failures;
        quint64 armed;
    };

    static Clock::duration seconds(const ZelkConnectionParams &params)
    {
        return std::chrono::seconds(std::max(params.timeoutSeconds, 1));
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_watches.isEmpty()) {
                sleep(lock, Clock::time_point::max());
                continue;
            }
            auto due = m_watches.begin();
            for (auto it = m_watches.begin(); it != m_watches.end(); ++it)
                if (it->nextProbe < due->nextProbe)
                    due = it;
            if (Clock::now() < due->nextProbe) {
                sleep(lock, due->nextProbe);
                continue;
            }
            const QString name = due.key();
            const quint64 armed = due->armed;
            const ZelkConnectionParams params = due->params;
            lock.unlock();
            const bool answered = probe(params);
            {
                const std::lock_guard hook(m_hookMutex);
                if (m_probeHook)
                    m_probeHook(answered);
            }
            lock.lock();
            const auto it = m_watches.find(name);
            if (it == m_watches.end() || it->armed != armed)
                continue; // the exchange ended meanwhile
            if (answered) {
                it->failures = 0;
                it->nextProbe = Clock::now() + seconds(params);
            } else if (++it->failures < probesToCut) {
                it->nextProbe = Clock::now();
            } else {
                it->cut();
                m_cut.insert(name);
                m_watches.erase(it);
            }
        }
    }

    // Until the time, or until woken (max: only then); on waking the watches are looked at anew.
    void sleep(std::unique_lock<std::mutex> &lock, Clock::time_point until)
    {
        m_lookAgain = until;
        if (until == Clock::time_point::max())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, until);
        m_lookAgain = Clock::time_point::min();
    }

    static bool probe(const ZelkConnectionParams &params)
    {
        auto state = std::make_shared<Probe>();
        std::thread prober([state, params] {
            const bool answered = probeServer(params, [&state](const ConnectionCut &cut) {
                const std::lock_guard lock(state->mutex);
                state->cut = cut;
            });
            {
                const std::lock_guard lock(state->mutex);
                state->done = true;
                state->answered = answered;
            }
            state->ended.notify_all();
        });
        // Connecting and the statement, each within the time-out.
        std::unique_lock lock(state->mutex);
        const bool inTime =
            state->ended.wait_for(lock, 2 * seconds(params), [&] { return state->done; });
        if (!inTime) {
            if (state->cut.isValid())
                state->cut();
            // A connect still waiting ends at its own time-out.
            state->ended.wait_for(lock, 2 * seconds(params), [&] { return state->done; });
        }
        const bool done = state->done;
        const bool answered = inTime && state->answered;
        lock.unlock();
        if (done)
            prober.join();
        else
            prober.detach(); // held by a server that froze halfway through an attachment
        return answered;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    quint64 m_armed = 0;
    // When the thread looks at the watches again by itself: min while it is awake.
    Clock::time_point m_lookAgain = Clock::time_point::min();
    QHash<QString, Watch> m_watches;
    QSet<QString> m_cut;
    std::mutex m_hookMutex;
    std::function<void(bool)> m_probeHook;
};

Watchdog &watchdog()
{
    static Watchdog dog;
    return dog;
}

// The guarded connections and how deep their guards are nested (main thread).
struct Guarded
{
    ZelkConnectionParams params;
    int depth = 0;
};

QHash<QString, Guarded> &guarded()
{
    static QHash<QString, Guarded> connections;
    return connections;
}

} // namespace

void setServerGuard(const QString &connectionName, const ZelkConnectionParams &params)
{
    if (params.timeoutSeconds > 0 && !params.embedded())
        guarded().insert(connectionName, {params, 0});
    else
        guarded().remove(connectionName);
    watchdog().forgetCut(connectionName);
}

void clearServerGuard(const QString &connectionName)
{
    guarded().remove(connectionName);
    watchdog().forgetCut(connectionName);
}

bool serverWaitCut(const QString &connectionName)
{
    return watchdog().wasCut(connectionName);
}

void forgetServerWaitCut(const QString &connectionName)
{
    watchdog().forgetCut(connectionName);
}

void setServerProbeHook(std::function<void(bool answered)> hook)
{
    watchdog().setProbeHook(std::move(hook));
}

ServerWait::ServerWait(const QSqlDatabase &db)
    : m_name(db.connectionName())
{
    const auto it = guarded().find(m_name);
    if (it == guarded().end() || it->depth++ > 0)
        return;
    const ConnectionCut cut(db);
    if (!cut.isValid())
        return;
    watchdog().arm(m_name, cut, it->params);
    m_armed = true;
}

ServerWait::~ServerWait()
{
    if (const auto it = guarded().find(m_name); it != guarded().end() && it->depth > 0)
        --it->depth;
    if (m_armed)
        watchdog().disarm(m_name);
}
