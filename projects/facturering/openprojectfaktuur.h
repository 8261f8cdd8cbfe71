#pragma once

// A project invoice whose outcome was not known: the answer to its commit was lost and the server
// could not be asked since. It is looked up again once the server answers (the project page's next
// invoicing, or its timer while it waits), so the user hears what is true: made, it is shown as
// made and never made again; not made, the project can be invoiced again.

#include "core/database/boekingsmerk.h"

#include <QString>

// Keeps invoice `faktNr` of project `projectNr` with the mark of its booking; replaces one kept
// before.
void HoudOpenProjectFaktuur(int faktNr, int projectNr, const BoekingsMerk &merk);
bool ProjectFaktuurOpen();
// Looks the open invoice up again: its message once the outcome is known (it is then no longer
// open), else empty.
QString KijkOpenProjectFaktuurNa();
// What the user hears while the outcome is still not known.
QString OpenProjectFaktuurMelding();
