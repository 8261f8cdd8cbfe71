#pragma once

#include "core/algemeen/klok.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "support/artikeldbtest.h"

// A page as a user with every right works it: the articles' world, every right given and no
// question asked, and a shop's clock with seconds and milliseconds (as a line's moment takes
// them); all given back after the test.
class PaginaDbTest : public ArtikelDbTest
{
protected:
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        bewaardeRechten = Rechten;
        bewaardeBevestigingen = Bevestigingen;
        Rechten = QStringLiteral("33333333333333333333");
        Bevestigingen = QString(50, '0');
        ZetTestTijd(QDateTime(QDate(2025, 3, 7), QTime(10, 0, 17, 762)));
    }
    void TearDown() override
    {
        ZetTestTijd({});
        Rechten = bewaardeRechten;
        Bevestigingen = bewaardeBevestigingen;
        ArtikelDbTest::TearDown();
    }

    QString bewaardeRechten, bewaardeBevestigingen;
};
