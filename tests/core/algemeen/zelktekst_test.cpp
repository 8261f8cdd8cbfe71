/*
 * Tests the text helpers: VervangAlles replaces each occurrence, and GeefPlaatshouder takes out
 * one marked placeholder per call.
 */
#include "core/algemeen/zelktekst.h"

#include <gtest/gtest.h>

namespace {

TEST(VervangAlles, Cases)
{
    struct Case
    {
        const char *name;
        const char *tekst, *oud, *nieuw, *verwacht;
    };
    // Replacing repeats on its own result: "aab" becomes "ab", which becomes "b".
    const Case cases[] = {
        {"every occurrence", "a-b-c", "-", ", ", "a, b, c"},
        {"old inside new leaves the text", "[x] en [x]", "[x]", "[x]y", "[x] en [x]"},
        {"empty old leaves the text", "abc", "", "z", "abc"},
        {"a replacement that forms a new occurrence is replaced too", "aab", "ab", "b", "b"},
        {"deleting", "1.234.567", ".", "", "1234567"},
        {"no occurrence", "abc", "x", "y", "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VervangAlles(c.tekst, c.oud, c.nieuw), c.verwacht) << c.name;
}

// Each call turns the first placeholder's markers into '?' in the text itself and returns it, so
// the next call finds the next one.
TEST(GeefPlaatshouder, FindsEachPlaceholderInTurn)
{
    QString tekst = "Tel. [Telefoon], fax [Fax]";
    EXPECT_EQ(GeefPlaatshouder(tekst, "[", "]"), "?Telefoon?");
    EXPECT_EQ(tekst, "Tel. ?Telefoon?, fax [Fax]");
    EXPECT_EQ(GeefPlaatshouder(tekst, "[", "]"), "?Fax?");
    EXPECT_EQ(GeefPlaatshouder(tekst, "[", "]"), "");

    struct Case
    {
        const char *name;
        const char *tekst, *verwacht, *daarna;
    };
    // In these cases the markers change even when nothing is returned, except where there is no
    // start marker.
    const Case cases[] = {
        {"one-letter name is no placeholder, markers changed", "[a]", "", "?a?"},
        {"two letters", "[ab]", "?ab?", "?ab?"},
        {"end before start", "x] [y", "", "x? ?y"},
        {"no end marker", "[open", "", "?open"},
        {"no start marker", "dicht]", "", "dicht]"},
    };
    for (const Case &c : cases) {
        QString t = c.tekst;
        EXPECT_EQ(GeefPlaatshouder(t, "[", "]"), c.verwacht) << c.name;
        EXPECT_EQ(t, c.daarna) << c.name;
    }
}

} // namespace
