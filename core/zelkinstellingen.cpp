/*
 * Defines the program-wide settings declared in the header, each starting at its type's default.
 */
#include "core/zelkinstellingen.h"

TVerbindingsInstellingen Verbinding;
QString ServiceDatabasePad;
QString LaatsteVersie;
bool IsMySQL = false;
bool IsFirebird = false;

QString Loginnaam;
QString PCNaam;
QString TempMap;
QDateTime Starttijd;
