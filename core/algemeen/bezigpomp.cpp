#include "core/algemeen/bezigpomp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

void LaatWachtendeBerichtenToe()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Input held back stays queued, but the wake-up that announced it has been used up: without a
    // new one the event loop could sleep on it until the next timer or mouse move.
    if (QAbstractEventDispatcher *verdeler = QAbstractEventDispatcher::instance())
        verdeler->wakeUp();
}
