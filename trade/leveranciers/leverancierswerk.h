#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>

// The suppliers page's work on the database, callable without the page.

// The search pattern fitted to KORT, LANG, TAV, PLAATS, TEL and POSTCODE.
QStringList LeverancierZoekParameters(const QString &zoektekst);
int LeverancierLijstQuery(const QString &zoektekst, bool schrijven);

// A supplier code is one letter and two digits ("A12"); typed letters count as capitals.
bool IsLeverancierCode(const QString &code);

// Checks that the code is free and writes the LEVERX and LEVER rows, in one transaction. Empty
// when added; otherwise the message to show (code + " bestaat al" for a code in use).
QString VoegLeverancierToe(const QString &code);

QString LeverancierVerwijderBezwaar(const QString &code);
// Deletes the supplier with its extra data and its contacts in one transaction. When its commit
// got no answer, whether the supplier is still there is asked again at once: Unknown only while
// the server can't say.
CommitOutcome VerwijderLeverancier(const QString &code);
// How many rows the supplier code has; -1 when the server can't say.
int LeverancierAanwezig(const QString &code);
