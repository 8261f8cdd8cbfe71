#pragma once

#include <QDate>
#include <QString>

// The project page's work on whole projects, callable without the page.

// The first number yyyymmddNN of the day that is neither a project nor in the history; 0 when
// all 99 of the day are taken or a count failed.
int VrijProjectNummer(const QDate &dag);
// Writes a new project for `door` with the first free number of the day, checked and written in
// one transaction while the project counter is held, so two workstations never get the same
// number. The number, or 0 when nothing was written.
int MaakProject(const QDate &dag, const QString &door);
// Deletes the project and its lines together. Stock is not given back.
bool VerwijderProject(int nummer);

// Copies the project and its lines into the history and deletes them from the projects, all or
// nothing.
bool BrengNaarHistory(int nummer);
// The way back: copies from the history and deletes there, all or nothing.
bool ZetTerugUitHistory(int nummer);
// Deletes the project and its lines from the history for good, both or neither.
bool WisUitHistory(int nummer);
