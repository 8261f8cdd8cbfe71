#pragma once

#include <QString>

// The bases of the three number series of NUMMERS that an administrator may set: the stored
// value is the last number used, the next invoice, order or customer gets it plus one.

enum class Nummerreeks { Faktuur, Order, Klant };

struct TNummerreeksTeksten
{
    QString titel;       // dialog caption
    QString uitleg;      // explanation above the edit
    QString weigering;   // a base that is empty or no number of 0 or more
    QString bevestiging; // shown after the base was stored
    QString gebruikt;    // "faktuur", "order", "klant": what a number in use belongs to
};

const TNummerreeksTeksten &NummerreeksTeksten(Nummerreeks reeks);

// The stored base as text; "0" when it cannot be read.
QString LeesBasisnummer(Nummerreeks reeks);

struct TBasisUitkomst
{
    bool opgeslagen = false;
    QString melding; // why the base was refused or not stored; empty when stored
};

// Checks the whole text before anything is stored: a whole number of 0 or more that fits the
// number columns, not below the series' counter in NUMMERS and not below the highest number the
// series already used (a repeated number would mix two invoices' lines or two customers' data).
// Then writes it.
TBasisUitkomst ZetBasisnummer(Nummerreeks reeks, const QString &tekst);
