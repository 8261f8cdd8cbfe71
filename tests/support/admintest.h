#pragma once

#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "support/verkoopdbtest.h"

// The database module on a scratch database with the company and user settings the
// administration changes kept and given back, and an administrator logged in.
class AdminTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        bewaard = {Rechten, Bevestigingen, BTWTarieven, Valuta, Koers};
        Rechten = VolledigeRechten(30);
        ZetStandaardBedrijfsinstellingen();
    }
    void TearDown() override
    {
        Rechten = bewaard.rechten;
        Bevestigingen = bewaard.bevestigingen;
        BTWTarieven = bewaard.btw;
        Valuta = bewaard.valuta;
        Koers = bewaard.koers;
        VerkoopDbTest::TearDown();
    }
    // A user whose Rol is 0: every other right full.
    static QString RechtenZonderRol()
    {
        QString r = VolledigeRechten(30);
        r[RechtPositie::Rol - 1] = QLatin1Char('0');
        return r;
    }

    struct
    {
        QString rechten, bevestigingen;
        std::array<double, AantalBTWTarieven> btw;
        std::array<QString, AantalValuta> valuta;
        std::array<double, AantalValuta> koers;
    } bewaard;
};
