#pragma once

#include "trade/verkoop/verkoopregels.h"

// A sale line as the counter-sale page fills it: the total excluding VAT from quantity, price
// and discount percentage.
inline VerkoopRegel Regel(const QString &artNr, const QString &omschr, double aantal,
                          double verkoop, double korting, double btw)
{
    VerkoopRegel r;
    r.artNr = artNr;
    r.omschr = omschr;
    r.aantal = aantal;
    r.verkoop = verkoop;
    r.korting = korting;
    r.btw = btw;
    r.verkTotEx = aantal * verkoop * (1 - korting / 100);
    return r;
}
