#pragma once

#include <QDateTime>

// The program's clock; tests fix it with ZetTestTijd and release it with an invalid QDateTime.
QDateTime Nu();
void ZetTestTijd(const QDateTime &tijd);
