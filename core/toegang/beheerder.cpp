/*
 * Tests the current user's Rol digit against '1'; ControleerBeheerder also shows a warning when
 * the user falls short.
 */
#include "core/toegang/beheerder.h"

#include "core/algemeen/meldingen.h"
#include "core/toegang/rechten.h"

bool IsBeheerder()
{
    return HeeftRecht(RechtPositie::Rol, QLatin1Char('1'));
}

bool ControleerBeheerder()
{
    if (IsBeheerder())
        return true;
    meldingen().toon(QStringLiteral("Niet Beschikbaar"), MeldingSoort::Waarschuwing);
    return false;
}
