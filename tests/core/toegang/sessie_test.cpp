/*
 * Tests three small helpers. ActiefTekst renders seconds as days and zero-padded hh:mm:ss.
 * LogGrensDag gives today minus a keep time as a day number counted from 30-12-1899. NieuweVersie
 * decides whether the change list is shown by comparing versions as text.
 */
#include "core/toegang/sessie.h"
#include "core/venster/wijzigingslijst.h"

#include <gtest/gtest.h>

TEST(ActiefTekst, dagenEnTijdInTweeCijfers)
{
    struct Case { qint64 seconden; const char *tekst; } cases[] = {
        {86400 + 2 * 3600 + 3 * 60 + 4, "actief 1 dagen, 02:03:04"},
        {59, "actief 0 dagen, 00:00:59"},
        {0, "actief 0 dagen, 00:00:00"},
        {12 * 86400 + 23 * 3600 + 59 * 60 + 59, "actief 12 dagen, 23:59:59"},
        {-3, "actief 0 dagen, 00:00:00"}, // a clock set back while running
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActiefTekst(c.seconden), QString::fromUtf8(c.tekst));
}

TEST(LogGrensDag, vandaagMinBewaartijdAlsDagnummer)
{
    const QDate vandaag(2026, 12, 12);
    const int dagnummer = 46368; // 12-12-2026 counted from 30-12-1899
    // 46368 − 7 = 46361 for a keep time of seven days.
    EXPECT_EQ(LogGrensDag(vandaag, 7), dagnummer - 7);
    EXPECT_EQ(LogGrensDag(vandaag, 0), dagnummer);
    EXPECT_EQ(LogGrensDag(vandaag, -4), dagnummer); // never into the future
    // 31-12-1899 is day 1, so 30-12-1899 is day 0.
    EXPECT_EQ(LogGrensDag(QDate(1899, 12, 31), 0), 1);
}

TEST(Wijzigingslijst, alleenBijEenVersieDieAlsTekstHogerIs)
{
    struct Case { const char *opgeslagen; const char *huidig; bool tonen; } cases[] = {
        {"", "1.0.0.0", true},
        {"1.0.0.0", "1.0.0.0", false},
        {"0.9.0.0", "1.0.0.0", true},
        {"2.6.9.0", "2.6.10.0", false}, // compared as text, as it always was
    };
    for (const Case &c : cases)
        EXPECT_EQ(NieuweVersie(QString::fromUtf8(c.opgeslagen), QString::fromUtf8(c.huidig)), c.tonen)
            << c.opgeslagen;
}
