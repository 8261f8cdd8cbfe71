#include "platform/db/servertimeout.h"

#include "platform/db/firebirdtransactions.h"

#include <QHash>
#include <QSqlDriver>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace {

using IscStatus = intptr_t;
using IscHandle = unsigned int;
using CancelOperation = IscStatus (*)(IscStatus *, IscHandle *, unsigned short);
constexpr unsigned short fbCancelAbort = 4;

QHash<QString, int> &timeouts()
{
    static QHash<QString, int> seconds;
    return seconds;
}

CancelOperation clientCancel()
{
    static const auto cancel =
        reinterpret_cast<CancelOperation>(firebirdClientSymbol("fb_cancel_operation"));
    return cancel;
}

// One thread for the program: the database is used from the main thread only, so at most one
// exchange is guarded at a time.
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

    void arm(IscHandle handle, int seconds)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            m_handle = handle;
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            m_armed = true;
            ++m_generation;
        }
        m_wake.notify_one();
    }

    void disarm()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_armed = false;
            ++m_generation;
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_wake.wait(lock);
                continue;
            }
            const quint64 generation = m_generation;
            if (m_wake.wait_until(lock, m_deadline, [&] {
                    return m_stop || !m_armed || m_generation != generation;
                }))
                continue;
            m_armed = false;
            IscHandle handle = m_handle;
            lock.unlock();
            if (const CancelOperation cancel = clientCancel()) {
                IscStatus status[20] = {};
                cancel(status, &handle, fbCancelAbort);
            }
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    bool m_armed = false;
    quint64 m_generation = 0;
    IscHandle m_handle = 0;
    std::chrono::steady_clock::time_point m_deadline;
};

Watchdog &watchdog()
{
    static Watchdog dog;
    return dog;
}

int depth = 0;

} // namespace

void setServerTimeout(const QString &connectionName, int seconds)
{
    if (seconds > 0)
        timeouts().insert(connectionName, seconds);
    else
        timeouts().remove(connectionName);
}

ServerWait::ServerWait(const QSqlDatabase &db)
{
    if (depth++ > 0 || db.driverName() != QLatin1String("QIBASE"))
        return;
    const int seconds = timeouts().value(db.connectionName());
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (seconds <= 0 || !handle.isValid() || handle.metaType() != QMetaType::fromType<IscHandle>())
        return;
    watchdog().arm(handle.value<IscHandle>(), seconds);
    m_armed = true;
}

ServerWait::~ServerWait()
{
    --depth;
    if (m_armed)
        watchdog().disarm();
}
