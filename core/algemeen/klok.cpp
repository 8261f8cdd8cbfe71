/*
 * Nu returns the time fixed by ZetTestTijd while it is valid, otherwise the system clock.
 */
#include "core/algemeen/klok.h"

namespace {
QDateTime &testTijd()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime Nu() { return testTijd().isValid() ? testTijd() : QDateTime::currentDateTime(); }

void ZetTestTijd(const QDateTime &tijd) { testTijd() = tijd; }
