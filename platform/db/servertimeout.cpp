#include "platform/db/servertimeout.h"

#include "platform/db/serverprobe.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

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
            startThread();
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

    // The connection was opened (again): its server answers.
    void forgetCut(const QString &name)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_cut.remove(name);
            m_silent.remove(name);
        }
        m_answered.notify_all();
    }

    void noteSilent(const QString &name, const ZelkConnectionParams &params)
    {
        bool earlier = false;
        {
            const std::lock_guard lock(m_mutex);
            earlier = noteSilentLocked(name, params);
        }
        if (earlier)
            m_wake.notify_one();
    }

    // A server given up on may have come back just now: the probe under way gets one moment (a
    // time-out) to say so, once for the whole silence, so that no later step waits again.
    bool givenUp(const QString &name)
    {
        std::unique_lock lock(m_mutex);
        const auto it = m_silent.find(name);
        if (it == m_silent.end() || Clock::now() - it->since < waitForSilent(it->params))
            return false;
        if (it->moment)
            return true;
        it->moment = true;
        m_answered.wait_for(lock, seconds(it->params), [&] { return !m_silent.contains(name); });
        return m_silent.contains(name);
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

    // A server found not answering, asked again in the background until it answers.
    struct Silence
    {
        ZelkConnectionParams params;
        Clock::time_point since;
        Clock::time_point nextProbe;
        bool moment = false; // the probe under way has had its moment (givenUp)
    };

    static Clock::duration seconds(const ZelkConnectionParams &params)
    {
        return std::chrono::seconds(std::max(params.timeoutSeconds, 1));
    }

    // How long a silent server is still waited for (tries, connecting again): long enough for one
    // that comes back soon (a restart, a moment's stall) to be found again.
    static Clock::duration waitForSilent(const ZelkConnectionParams &params)
    {
        return 3 * seconds(params);
    }

    void startThread()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }

    // True when the thread has to be woken for it.
    bool noteSilentLocked(const QString &name, const ZelkConnectionParams &params)
    {
        if (m_silent.contains(name))
            return false;
        startThread();
        const Clock::time_point now = Clock::now();
        m_silent.insert(name, {params, now, now});
        return true;
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            // The exchange or the silent server whose probe is due first.
            QString name;
            bool silent = false;
            Clock::time_point due = Clock::time_point::max();
            for (auto it = m_watches.cbegin(); it != m_watches.cend(); ++it)
                if (it->nextProbe < due)
                    std::tie(name, silent, due) = std::tuple(it.key(), false, it->nextProbe);
            for (auto it = m_silent.cbegin(); it != m_silent.cend(); ++it)
                if (it->nextProbe < due)
                    std::tie(name, silent, due) = std::tuple(it.key(), true, it->nextProbe);
            if (Clock::now() < due) {
                sleep(lock, due);
                continue;
            }
            if (silent)
                askSilent(lock, name);
            else
                probeWatch(lock, name);
        }
    }

    bool probeTold(std::unique_lock<std::mutex> &lock, const ZelkConnectionParams &params)
    {
        lock.unlock();
        const bool answered = probe(params);
        {
            const std::lock_guard hook(m_hookMutex);
            if (m_probeHook)
                m_probeHook(answered);
        }
        lock.lock();
        return answered;
    }

    void probeWatch(std::unique_lock<std::mutex> &lock, const QString &name)
    {
        const quint64 armed = m_watches.value(name).armed;
        const ZelkConnectionParams params = m_watches.value(name).params;
        const bool answered = probeTold(lock, params);
        const auto it = m_watches.find(name);
        if (it == m_watches.end() || it->armed != armed)
            return; // the exchange ended meanwhile
        if (answered) {
            it->failures = 0;
            it->nextProbe = Clock::now() + seconds(params);
        } else if (++it->failures < probesToCut) {
            it->nextProbe = Clock::now();
        } else {
            it->cut();
            m_cut.insert(name);
            m_watches.erase(it);
            noteSilentLocked(name, params);
        }
    }

    void askSilent(std::unique_lock<std::mutex> &lock, const QString &name)
    {
        const ZelkConnectionParams params = m_silent.value(name).params;
        const Clock::time_point started = Clock::now();
        const bool answered = probeTold(lock, params);
        const auto it = m_silent.find(name);
        if (it == m_silent.end())
            return; // opened again meanwhile
        if (answered) {
            m_silent.erase(it);
            m_answered.notify_all();
        } else {
            // Asked again at once: a server that comes back is found as soon as it answers (a
            // probe of a frozen server waits its time-out anyway; one that refuses is asked
            // once a time-out).
            it->nextProbe = std::max(Clock::now(), started + seconds(params));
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
    std::condition_variable m_answered; // a silent server answered
    std::thread m_thread;
    bool m_stop = false;
    quint64 m_armed = 0;
    // When the thread looks at the watches again by itself: min while it is awake.
    Clock::time_point m_lookAgain = Clock::time_point::min();
    QHash<QString, Watch> m_watches;
    QSet<QString> m_cut;
    QHash<QString, Silence> m_silent;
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

void noteServerSilent(const QString &connectionName)
{
    if (const auto it = guarded().constFind(connectionName); it != guarded().cend())
        watchdog().noteSilent(connectionName, it->params);
}

bool serverGivenUp(const QString &connectionName)
{
    return watchdog().givenUp(connectionName);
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
