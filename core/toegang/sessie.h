#pragma once

#include <QDate>
#include <QString>

// The text of the logout line: "actief 1 dagen, 02:03:04" for the whole seconds the program ran.
QString ActiefTekst(qint64 seconden);

// The day number (days since 30-12-1899) before which LOG rows are removed at exit: today
// minus the retention days. A negative retention counts as 0 so no row of today is lost.
int LogGrensDag(const QDate &vandaag, int bewaartijd);
