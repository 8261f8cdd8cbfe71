#pragma once

// The cash register: one KASSA row per amount of money into or out of the till. Cash sales,
// cash invoices, project invoicing and the cash page all book through these routines.

#include <QString>

// Books one mutation in the name of `door`; a positive amount is money in, a negative one money
// out. False when the statement failed (the query runner has then shown its own message).
bool BoekKassaMutatie(const QString &door, const QString &code, const QString &wegens,
                      double bedrag);

// The balance of the register: the sum of every booked amount; 0 for an empty register or when
// no query slot is free.
double KassaTotaal();

// Empties the register (the reset of the cash page and the week close). False when the
// statement failed.
bool MaakKassaLeeg();

// How an amount travels to the server: twelve wide, two decimals, a point, no thousands marks.
QString KassaBedragTekst(double bedrag);

// A cash code whose text starts with "-" books money out: it turns the sign of the amount typed.
double BedragVolgensCode(double bedrag, const QString &code);
// True for a code whose text starts with "-": its amounts are typed without a minus.
bool CodeBoektUit(const QString &code);

// A manual mutation as typed on the cash page.
struct KassaInvoer
{
    QString bedrag; // as typed, possibly with thousands points
    QString code;   // the chosen KASCODES text, empty when none was chosen
    QString wegens;
};

// MinBijUitCode: a minus typed under a code that already books money out. Whether it meant money
// out or the reversal of an earlier expense can't be told, so it is refused, never guessed.
enum class KassaInvoerFout {
    Geen,
    Bedrag,
    MinBijUitCode,
    Code,
    Wegens,
    Boeking,
    Onbekend,
    AlGeboekt
};

// Checks and books a manual mutation for the current user as a booking: made, not made, or not
// known when the answer to its commit was lost and the server could not be asked since (Onbekend;
// the mutation stays open). An open mutation is looked up first: while it is not known nothing
// else is booked; when it turns out made and the same mutation is offered again, it is not booked
// a second time (AlGeboekt). On success `geboekt` gets the amount as booked.
KassaInvoerFout BoekKassaInvoer(const KassaInvoer &invoer, double *geboekt = nullptr);
// The message the cash page shows for a refused or failed mutation; empty for Geen.
QString KassaInvoerMelding(KassaInvoerFout fout);

// Looks the open mutation up again, once the server answers: its message when its outcome has
// become known (it is then no longer open), else empty.
QString KijkOpenKassaMutatieNa();
bool KassaMutatieOpen();
