#pragma once

#include <QSqlDatabase>

// The connection of the database module, for the transactions of bookings.
QSqlDatabase ModuleVerbinding();

// Draws the next number of a NUMMERS series inside the caller's transaction: `verhoogNr` raises
// the stored value on the server, `leesNr` reads it back (its first column). The raise locks the
// row until the transaction ends, so no other workstation draws the same number, and a rolled
// back transaction gives the number back. 0 when either statement fails.
int VerhoogEnLeesNummer(int verhoogNr, int leesNr);
