#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Looks a booking whose outcome was not known up again every few seconds while it waits, so the
// clerk hears what is true once the server answers without having to do anything. The page says
// what tells that a booking waits and what looks it up (and reports); never while a statement is
// under way, as the look-up would wait behind it.
class NaKijker : public QObject
{
public:
    NaKijker(std::function<bool()> wacht, std::function<void()> kijkNa, QObject *ouder);

    // Runs while a booking waits: called when the page starts and after every action that may
    // have left one waiting; stops by itself once none does.
    void volg();
    bool actief() const { return m_timer.isActive(); }

    static constexpr int IntervalMs = 5000;

private:
    void tik();

    std::function<bool()> m_wacht;
    std::function<void()> m_kijkNa;
    QTimer m_timer;
};
