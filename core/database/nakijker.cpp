/*
 * Repeats the look-up every IntervalMs while `wacht` reports a waiting booking; each tick checks
 * again, so the timer stops itself once none waits.
 */
#include "core/database/nakijker.h"

#include "core/database/zelkdatabase.h"

NaKijker::NaKijker(std::function<bool()> wacht, std::function<void()> kijkNa, QObject *ouder)
    : QObject(ouder)
    , m_wacht(std::move(wacht))
    , m_kijkNa(std::move(kijkNa))
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &NaKijker::tik);
    volg();
}

void NaKijker::volg()
{
    if (!m_wacht())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void NaKijker::tik()
{
    // A tick that falls during a running query skips the look-up, but volg still decides whether
    // to keep ticking.
    if (!QueryBezig)
        m_kijkNa();
    volg();
}
