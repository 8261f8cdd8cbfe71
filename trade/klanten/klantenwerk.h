#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>

// The customers page's work on the database, callable without the page.

// The parameters of the customer searches, in the order the statements bind them: the pattern
// "%" + upper-cased text + "%" fitted to name, street, place, postcode, phone and attention line,
// and the text as a customer number (0 when it is none).
QStringList KlantZoekParameters(const QString &zoektekst);
// The list statement for a search text: all customers, name only or all address columns, read
// only or updatable.
int KlantLijstQuery(const QString &zoektekst, bool inAlles, bool schrijven);

// Draws the next customer number and writes its KLANTEN and KLANTENX rows, all in one
// transaction, so two workstations never get the same number. 0 when it failed (nothing
// written, no number used).
int VoegKlantToe();

// Why the customer can't be deleted ("Kan niet verwijderen, ..."), or empty when it can. A count
// that failed (the runner reported it) also refuses.
QString KlantVerwijderBezwaar(int klantnr);
// Deletes the customer with its extra data and its contacts in one transaction (VerwijderRecord):
// Refused, nothing deleted, when any step failed; Unknown while the server can't say.
CommitOutcome VerwijderKlant(int klantnr);
// How many rows the customer has (0 or 1); -1 when the server can't say.
int KlantAanwezig(int klantnr);
