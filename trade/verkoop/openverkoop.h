#pragma once

// A sale whose bookings were not all known when it was processed: the answer to a step's commit
// was lost and the server could not be asked since. Its steps are looked up again once the server
// answers (the page's next action, or its timer while the sale waits), so the clerk hears what is
// true and the sale is never booked twice.

#include "core/database/openboeking.h"

#include <QList>

#include <optional>

// Keeps the sale just processed: its failure flags (the steps not known among them), the booking
// steps it ran, and the marks of the steps not known, each under its failure flag (VerwerkFout).
// Replaces a sale kept before.
void HoudOpenVerkoop(int fouten, int geprobeerd, const QList<OnbekendeStap> &onbekend);
bool VerkoopOpen();
// The clerk cleared the sale by hand: it is no longer looked up.
void VergeetOpenVerkoop();

struct OpenVerkoopUitkomst
{
    int fouten = 0;            // every step's failure flag as it is known now (0: all made)
    bool nietsGeboekt = false; // none of its bookings was made: it may be processed again
};
// Looks the steps not known up again: nullopt while one of them still can't be (or no sale is
// open); else the sale's outcome, and it is no longer open.
std::optional<OpenVerkoopUitkomst> KijkOpenVerkoopNa();
