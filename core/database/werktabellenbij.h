#pragma once

#include <QString>

// Brings the schema of the connected database up to date; runs at every connection. A second
// run changes nothing: every change is guarded by a look at the database's own column and table
// lists. A database without the program's tables is left alone (it needs creating first).
void WerkTabellenBij();

// True when the table has a column of that name (compared without case or trailing blanks);
// a table that cannot be read yields false.
bool VeldBestaat(const QString &veldnaam, const QString &tabelnaam);
