/*
 * Tests three pure rules behind the tab bar. TabZichtbaar decides a tab's visibility from a rights
 * string and development mode. OntwikkelmodusToegestaan decides whether development mode may be
 * used, from the program arguments and the rights. OntwerpBreedteVoor turns a screen scale factor
 * into a design width. Rights are strings of digit characters, one per position.
 */
#include "core/venster/tabbladen.h"

#include <gtest/gtest.h>

namespace {

// positie is 1-based and must lie between 1 and 20. For example, rechtenMet(3, '0') gives "550"
// followed by seventeen '5's.
QString rechtenMet(int positie, QChar cijfer, QChar rest = QLatin1Char('5'))
{
    QString r(20, rest);
    r[positie - 1] = cijfer;
    return r;
}

// One visibility case: a rights string, the development-mode flag and the expected visibility of
// tab tab. naam becomes the test's name.
struct ZichtCase
{
    const char *naam;
    int tab;
    QString rechten;
    bool ontwikkel;
    bool zichtbaar;
};

class TabZichtbaarheid : public ::testing::TestWithParam<ZichtCase>
{
};

TEST_P(TabZichtbaarheid, volgtRechtenEnOntwikkelmodus)
{
    const ZichtCase &c = GetParam();
    EXPECT_EQ(TabZichtbaar(c.tab, c.rechten, c.ontwikkel), c.zichtbaar);
}

// geen gives no rights at any position; alles gives '5' at every position.
const QString geen(20, QLatin1Char('0'));
const QString alles(20, QLatin1Char('5'));

// The name generator turns each case's naam into the test name, so names must be unique valid
// identifiers. Tabs 9 and 12 show even with no rights, while tab 16 needs development mode even
// with all rights. A five-character string hides tab 13, whose position 17 lies past the string's
// end.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, TabZichtbaarheid,
    ::testing::Values(
        ZichtCase{"ArtikelVerborgenBijPositie3Nul", 2, rechtenMet(3, QLatin1Char('0')), false, false},
        ZichtCase{"ArtikelZichtbaarBijPositie3Een", 2, rechtenMet(3, QLatin1Char('1'), QLatin1Char('0')), false, true},
        ZichtCase{"KlantenVolgtPositie2", 0, rechtenMet(2, QLatin1Char('0')), false, false},
        ZichtCase{"UitgavenAltijd", 9, geen, false, true},
        ZichtCase{"AgendaAltijd", 12, geen, false, true},
        ZichtCase{"FlowNietZonderOntwikkelmodus", 16, alles, false, false},
        ZichtCase{"FlowInOntwikkelmodus", 16, geen, true, true},
        ZichtCase{"ActiesDoorPositie8", 10, rechtenMet(8, QLatin1Char('1'), QLatin1Char('0')), false, true},
        ZichtCase{"ActiesNietZonderPositie8", 10, rechtenMet(8, QLatin1Char('0')), false, false},
        ZichtCase{"ActiesInOntwikkelmodus", 10, geen, true, true},
        ZichtCase{"TekstDoorPositie18", 15, rechtenMet(18, QLatin1Char('2'), QLatin1Char('0')), false, true},
        ZichtCase{"TekstInOntwikkelmodus", 15, geen, true, true},
        ZichtCase{"NotitiesVolgtPositie17", 13, rechtenMet(17, QLatin1Char('0')), false, false},
        ZichtCase{"KorteRechtenVerbergen", 13, QStringLiteral("55555"), false, false},
        ZichtCase{"LeegVerbergtAllesBehalveVast", 1, QString(), false, false}),
    [](const ::testing::TestParamInfo<ZichtCase> &info) { return std::string(info.param.naam); });

TEST(Ontwikkelmodus, alleenVoorBeheerdersMetHetWoordOpPlaatsEenOfTwee)
{
    // The administrator has '1' at position 11 and '0' elsewhere; the ordinary user has '0' at
    // position 11 and '5' elsewhere.
    const QString beheerder = rechtenMet(11, QLatin1Char('1'), QLatin1Char('0'));
    const QString gebruiker = rechtenMet(11, QLatin1Char('0'));
    // The word counts only as args[1] or args[2], only in lower case, and only for the
    // administrator.
    struct Case { const char *naam; QStringList args; QString rechten; bool aan; } cases[] = {
        {"eerste argument", {"zelk", "zup"}, beheerder, true},
        {"tweede argument", {"zelk", "x", "zup"}, beheerder, true},
        {"derde argument telt niet", {"zelk", "x", "y", "zup"}, beheerder, false},
        {"hoofdletters tellen niet", {"zelk", "ZUP"}, beheerder, false},
        {"geen beheerder", {"zelk", "zup"}, gebruiker, false},
        {"geen argumenten", {"zelk"}, beheerder, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OntwikkelmodusToegestaan(c.args, c.rechten), c.aan) << c.naam;
}

TEST(OntwerpBreedte, schaalfactorGeeftBreedteMetHalvenNaarEven)
{
    // The expected width is 102400 divided by the scale, rounded. For example, 125 gives 819.2, so
    // 819; 96 gives 1066.67, so 1067. Zero and negative scales give the same 1067 as 96.
    struct Case { int schaal; int breedte; } cases[] = {
        {100, 1024}, {125, 819}, {96, 1067}, {200, 512}, {50, 2048}, {0, 1067}, {-5, 1067}, // no scale counts as the default 96
        {2048, 50}, // 1024 / 20.48 = 50 exactly
    };
    for (const Case &c : cases)
        EXPECT_EQ(OntwerpBreedteVoor(c.schaal), c.breedte) << c.schaal;
}

} // namespace
