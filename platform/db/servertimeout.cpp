#include "platform/db/servertimeout.h"

#include "platform/db/guardseams.h"
#include "platform/db/serverprobe.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Probes in a row that get no answer before an exchange is cut: one lost probe is not a dead
// server.
constexpr int probesToCut = 2;

bool sameServer(const ZelkConnectionParams &a, const ZelkConnectionParams &b)
{
    return a.protocol == b.protocol && a.host == b.host && a.port == b.port &&
           a.database == b.database && a.user == b.user && a.password == b.password &&
           a.timeoutSeconds == b.timeoutSeconds;
}

// The probes of one guarded connection, run one at a time on a thread of their own, whose
// ServerProbe keeps its connection open between them. The connection is opened as soon as the
// prober starts: when an exchange waits, asking the server takes one trivial statement, not a
// connect.
class Prober
{
public:
    enum class Verdict { Waiting, Answered, NoAnswer };
    struct Asked
    {
        quint64 number;
        Clock::time_point started;
        bool connecting; // the probe's connection was not open when it started
    };

    explicit Prober(const ZelkConnectionParams &params)
        : m_state(std::make_shared<State>(params))
    {
        ask();
        m_thread = std::thread([state = m_state] { run(*state); });
    }
    // Told to stop, and waited for: its thread holds a connection, and is never let go. An idle
    // connection closes as usual; one whose close still waits a moment later (a detach held by a
    // frozen server) is cut, and a connect under way ends at its own time-out.
    ~Prober()
    {
        stop();
        bool ended = false;
        {
            std::unique_lock lock(m_state->mutex);
            ended = m_state->changed.wait_for(lock, std::chrono::seconds(1),
                                              [&] { return m_state->ended; });
        }
        if (!ended)
            m_state->probe.cut();
        m_thread.join();
    }
    Prober(const Prober &) = delete;
    Prober &operator=(const Prober &) = delete;

    const ZelkConnectionParams &params() const { return m_state->params; }

    // The probe under way, or a new one when none is.
    Asked ask()
    {
        State &s = *m_state;
        bool start = false;
        Asked asked;
        {
            const std::lock_guard lock(s.mutex);
            if (s.done == s.asked) {
                ++s.asked;
                s.started = Clock::now();
                s.connecting = !s.open;
                start = true;
            }
            asked = {s.asked, s.started, s.connecting};
        }
        if (start)
            s.changed.notify_all();
        return asked;
    }

    // Waits until the probe has ended, or the time.
    Verdict waitFor(quint64 number, Clock::time_point until)
    {
        State &s = *m_state;
        std::unique_lock lock(s.mutex);
        s.changed.wait_until(lock, until, [&] { return s.done >= number || s.stop; });
        if (s.done < number)
            return Verdict::Waiting;
        return s.done == number && s.answered ? Verdict::Answered : Verdict::NoAnswer;
    }

    // The probe under way waits on a server that no longer answers: its connection is cut.
    void cut() { m_state->probe.cut(); }

    bool ended() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->ended;
    }

    bool waitEnded(Clock::time_point until)
    {
        std::unique_lock lock(m_state->mutex);
        return m_state->changed.wait_until(lock, until, [&] { return m_state->ended; });
    }

    // A probe under way is cut (it may be held by a frozen server); an idle connection is closed
    // as usual.
    void stop()
    {
        bool underWay = false;
        {
            const std::lock_guard lock(m_state->mutex);
            m_state->stop = true;
            underWay = m_state->done < m_state->asked;
        }
        m_state->changed.notify_all();
        if (underWay)
            m_state->probe.cut();
    }

private:
    struct State
    {
        explicit State(const ZelkConnectionParams &p)
            : params(p)
            , probe(p)
        {}
        const ZelkConnectionParams params;
        ServerProbe probe;
        std::mutex mutex;
        std::condition_variable changed;
        quint64 asked = 0;
        quint64 done = 0;
        Clock::time_point started;
        bool connecting = true;
        bool answered = false;
        bool open = false;
        bool stop = false;
        bool ended = false;
    };

    static void run(State &s)
    {
        std::unique_lock lock(s.mutex);
        while (!s.stop) {
            if (s.done == s.asked) {
                s.changed.wait(lock);
                continue;
            }
            lock.unlock();
            const bool answered = s.probe.ask();
            const bool open = s.probe.isOpen();
            lock.lock();
            s.done = s.asked;
            s.answered = answered;
            s.open = open;
            s.changed.notify_all();
        }
        lock.unlock();
        s.probe.close();
        lock.lock();
        s.ended = true;
        s.changed.notify_all();
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// One thread for the program watches every guarded exchange under way (the database is used
// from the main thread, so mostly one).
class Watchdog
{
public:
    ~Watchdog() { close(); }

    // Every prober is stopped and joined, then the watchdog's own thread; after this nothing is
    // guarded, and no thread of the guard holds a connection.
    void close()
    {
        std::vector<std::shared_ptr<Prober>> probers;
        {
            const std::lock_guard lock(m_mutex);
            m_stop = m_closed = true;
            m_watches.clear();
            m_silent.clear();
            for (const std::shared_ptr<Prober> &prober : std::as_const(m_probers))
                probers.push_back(prober);
            m_probers.clear();
            probers.insert(probers.end(), m_retired.begin(), m_retired.end());
            m_retired.clear();
            for (const std::shared_ptr<Prober> &prober : probers)
                prober->stop();
        }
        m_wake.notify_one();
        m_answered.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        // A probe still waiting a moment later waits on a silent server, where a connect (whose
        // socket no connection has claimed yet) or a close may wait for good: its socket is shut
        // down.
        const Clock::time_point moment = Clock::now() + std::chrono::seconds(1);
        for (const std::shared_ptr<Prober> &prober : probers) {
            if (!prober->waitEnded(moment)) {
                prober->cut();
                shutDownUnclaimedSockets(prober->params());
            }
        }
        probers.clear(); // each joined as it goes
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
            if (m_closed)
                return;
            m_watches.insert(name, {cut, params, firstProbe, 0, ++m_armed, 0, {}});
            proberFor(name, params);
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

    // The connection is no longer guarded: its prober stops and closes its connection.
    void retire(const QString &name)
    {
        const std::lock_guard lock(m_mutex);
        retireLocked(m_probers.take(name));
    }

    // Waits for a hook that is being told.
    void setCutHook(std::function<void()> hook)
    {
        const std::lock_guard lock(m_hookMutex);
        m_cutHook = std::move(hook);
    }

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
        quint64 lostProbe = 0; // a probe counted lost while it still waited for its answer
        Clock::time_point lostAt;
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

    // How long a probe has to answer before it counts as lost: a trivial statement on the probe's
    // open connection one time-out; a connect, the slow part on a busy server, one more.
    static Clock::duration limit(const Prober::Asked &probe, const ZelkConnectionParams &params)
    {
        return (probe.connecting ? 2 : 1) * seconds(params);
    }

    // How long a silent server is still waited for (tries, connecting again): long enough for one
    // that comes back soon (a restart, a moment's stall) to be found again.
    static Clock::duration waitForSilent(const ZelkConnectionParams &params)
    {
        return 3 * seconds(params);
    }

    // The connection's prober; a new one, its connection opened at once, when it has none yet or
    // one for other values.
    std::shared_ptr<Prober> proberFor(const QString &name, const ZelkConnectionParams &params)
    {
        std::shared_ptr<Prober> &prober = m_probers[name];
        if (!prober || !sameServer(prober->params(), params)) {
            retireLocked(std::move(prober));
            prober = std::make_shared<Prober>(params);
        }
        return prober;
    }

    // A prober still under way (held by a server that does not answer) ends by itself.
    void retireLocked(std::shared_ptr<Prober> prober)
    {
        if (prober) {
            prober->stop();
            m_retired.push_back(std::move(prober));
        }
        std::erase_if(m_retired, [](const std::shared_ptr<Prober> &p) { return p->ended(); });
    }

    void startThread()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }

    // True when the thread has to be woken for it.
    bool noteSilentLocked(const QString &name, const ZelkConnectionParams &params)
    {
        if (m_closed || m_silent.contains(name))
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
            // The exchange or silent server whose turn is due first.
            enum class Turn { Watch, Silent };
            QString name;
            Turn turn = Turn::Watch;
            Clock::time_point due = Clock::time_point::max();
            for (auto it = m_watches.cbegin(); it != m_watches.cend(); ++it)
                if (it->nextProbe < due)
                    std::tie(name, turn, due) = std::tuple(it.key(), Turn::Watch, it->nextProbe);
            for (auto it = m_silent.cbegin(); it != m_silent.cend(); ++it)
                if (it->nextProbe < due)
                    std::tie(name, turn, due) = std::tuple(it.key(), Turn::Silent, it->nextProbe);
            if (Clock::now() < due) {
                sleep(lock, due);
                continue;
            }
            if (turn == Turn::Silent)
                askSilent(lock, name);
            else
                probeWatch(lock, name);
        }
    }

    // Waits for the probe until the time; the hook is told what came of it.
    Prober::Verdict told(std::unique_lock<std::mutex> &lock, Prober &prober, quint64 number,
                         Clock::time_point until)
    {
        lock.unlock();
        const Prober::Verdict verdict = prober.waitFor(number, until);
        {
            const std::lock_guard hook(m_hookMutex);
            if (m_probeHook)
                m_probeHook(verdict == Prober::Verdict::Answered);
        }
        lock.lock();
        return verdict;
    }

    void probeWatch(std::unique_lock<std::mutex> &lock, const QString &name)
    {
        const Watch watch = m_watches.value(name);
        const std::shared_ptr<Prober> prober = proberFor(name, watch.params);
        const Prober::Asked probe = prober->ask();
        // A probe that counted as lost and still waits has one time-out more: a late answer is an
        // answer, and a busy server's answers come late.
        const Clock::time_point until = probe.number == watch.lostProbe
                                            ? watch.lostAt + seconds(watch.params)
                                            : probe.started + limit(probe, watch.params);
        const Prober::Verdict verdict = told(lock, *prober, probe.number, until);
        const auto it = m_watches.find(name);
        if (it == m_watches.end() || it->armed != watch.armed)
            return; // the exchange ended meanwhile
        if (verdict == Prober::Verdict::Answered) {
            it->failures = 0;
            it->nextProbe = Clock::now() + seconds(watch.params);
            return;
        }
        if (verdict == Prober::Verdict::Waiting) {
            it->lostProbe = probe.number;
            it->lostAt = Clock::now();
        }
        if (++it->failures < probesToCut) {
            it->nextProbe = Clock::now();
            return;
        }
        // Decided: the exchange is cut before the lock is let go, so that it can't end (and the
        // next one begin) in between.
        {
            const std::lock_guard hook(m_hookMutex);
            if (m_cutHook)
                m_cutHook();
        }
        it->cut();
        if (verdict == Prober::Verdict::Waiting)
            prober->cut(); // held by the same server
        m_cut.insert(name);
        m_watches.erase(it);
        noteSilentLocked(name, watch.params);
    }

    void askSilent(std::unique_lock<std::mutex> &lock, const QString &name)
    {
        const ZelkConnectionParams params = m_silent.value(name).params;
        const std::shared_ptr<Prober> prober = proberFor(name, params);
        const Prober::Asked probe = prober->ask();
        // As long as an exchange gives a probe, and a time-out at least for one under way.
        const Clock::time_point until = std::max(
            probe.started + limit(probe, params) + seconds(params), Clock::now() + seconds(params));
        const Prober::Verdict verdict = told(lock, *prober, probe.number, until);
        const auto it = m_silent.find(name);
        if (it == m_silent.end())
            return; // opened again meanwhile
        if (verdict == Prober::Verdict::Answered) {
            m_silent.erase(it);
            m_answered.notify_all();
        } else if (verdict == Prober::Verdict::Waiting) {
            // A statement held by a frozen server is cut, and asked again at once; a connect
            // ends at its own time-out, and is waited for.
            prober->cut();
            it->nextProbe = Clock::now();
        } else {
            // Asked again at once: a server that comes back is found as soon as it answers (a
            // probe of a frozen server waits its time-out anyway; one that refuses is asked
            // once a time-out).
            it->nextProbe = std::max(Clock::now(), probe.started + seconds(params));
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

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_answered; // a silent server answered
    std::thread m_thread;
    bool m_stop = false;
    bool m_closed = false; // the program is ending: nothing is guarded any more
    quint64 m_armed = 0;
    // When the thread looks at the watches again by itself: min while it is awake.
    Clock::time_point m_lookAgain = Clock::time_point::min();
    QHash<QString, Watch> m_watches;
    QSet<QString> m_cut;
    QHash<QString, Silence> m_silent;
    QHash<QString, std::shared_ptr<Prober>> m_probers;
    std::vector<std::shared_ptr<Prober>> m_retired;
    std::mutex m_hookMutex;
    std::function<void(bool)> m_probeHook;
    std::function<void()> m_cutHook;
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
    watchdog().retire(connectionName);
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

void stopServerGuards()
{
    watchdog().close();
}

void GuardSeams::setCutHook(std::function<void()> hook)
{
    watchdog().setCutHook(std::move(hook));
}

void GuardSeams::setProbeHook(std::function<void(bool answered)> hook)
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
