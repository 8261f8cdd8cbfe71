/*
 * Tests for the pending lines of a sale. The fixture opens the line query through
 * OpenVerkoopRegels, keeps its slot, and closes that slot before each reopen and at teardown. The
 * tests add lines with VoegVerkoopRegelToe and check both the AcceptFout returned and the TEMPVERK
 * row count. They read stored values back with LeesVerkoopRegels, and check that pending sales,
 * deletions and the processing block stay apart per login and workstation. The last test needs no
 * database and checks that BerekenVerkoopTotalen rounds each line before adding.
 */
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/ini/inidocument.h"
#include "trade/verkoop/verkoopregels.h"
#include "support/verkoopdbtest.h"

class VerkoopRegelsTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // VAT code 2 picks 0.19 and code 1 picks 0.06, which is why StoredLineValues expects 19
        // for the article line and 6 for the manual one.
        BTWTarieven = {0.0, 0.06, 0.19, 0.0};
    }
    void TearDown() override
    {
        // Releases a slot the test left open before the base class tears down.
        Sluit();
        VerkoopDbTest::TearDown();
    }
    ZelkDataset &Open()
    {
        // Only one slot is held at a time, so a dataset returned by an earlier Open belongs to a
        // closed slot and the tests switch to the new one.
        Sluit();
        slot = OpenVerkoopRegels();
        EXPECT_GT(slot, 0);
        return *module->Dataset(slot);
    }
    void Sluit()
    {
        // Only a positive slot was opened. Resetting to 0 keeps a second call, such as TearDown
        // after an explicit Sluit, from closing the same slot twice.
        if (slot > 0)
            module->Sluitquery(slot);
        slot = 0;
    }
    // The defaults make a line that passes every check: article 1001, group 3, price 10, quantity
    // 1, no discount, VAT code 2, cost 4.5. Each case changes one field to hit one check.
    static VerkoopRegelInvoer Regel(const QString &omschr, const QString &prijs = "10",
                                    const QString &aantal = "1", const QString &korting = "0")
    {
        VerkoopRegelInvoer r;
        r.artNr = "1001";
        r.groep = "3";
        r.omschr = omschr;
        r.prijs = prijs;
        r.aantal = aantal;
        r.korting = korting;
        r.btwCode = 2;
        r.kostprijs = 4.5;
        return r;
    }
    int slot = 0;
};

TEST_P(VerkoopRegelsTest, AcceptChecksTheEntryAndWritesOnlyValidLines)
{
    struct Case
    {
        const char *naam;
        VerkoopRegelInvoer invoer;
        AcceptFout fout;
    };
    // Price, quantity and discount are all wrong here but the description is set, so the expected
    // error is the discount, the last check made.
    VerkoopRegelInvoer alleFout = Regel("Schroef", "x", "y", "z");
    VerkoopRegelInvoer streepjescode = Regel("Schroef");
    streepjescode.artNr = "8712345678906"; // a scanned barcode, too long for a number
    VerkoopRegelInvoer letters = Regel("Schroef");
    letters.artNr = "12a";
    // A description of only spaces counts as empty and outranks every other error.
    VerkoopRegelInvoer alleFoutZonderOmschr = alleFout;
    alleFoutZonderOmschr.omschr = "  ";
    // The cases share one dataset and run in order. The size check counts lines already written,
    // so 100.000.000 is refused only because 800.000.000 was accepted just before it. Reordering
    // the cases changes their expected results.
    const Case cases[] = {
        {"valid line", Regel("Schroef"), AcceptFout::Geen},
        {"an article number too long for a number", streepjescode, AcceptFout::ArtNr},
        {"an article number that is no number", letters, AcceptFout::ArtNr},
        {"price not a number", Regel("Schroef", "10,0,0"), AcceptFout::Prijs},
        {"empty price", Regel("Schroef", ""), AcceptFout::Prijs},
        {"quantity not a number", Regel("Schroef", "10", "twee"), AcceptFout::Aantal},
        {"discount not a number", Regel("Schroef", "10", "1", "10%"), AcceptFout::Korting},
        {"a discount above 100 % would pay the customer", Regel("Schroef", "10", "1", "100,5"),
         AcceptFout::Korting},
        {"100 % gives the line away", Regel("Schroef", "10", "1", "100"), AcceptFout::Geen},
        {"a decimal point in the quantity reads as in every field", Regel("Schroef", "10", "1.5"),
         AcceptFout::Geen},
        {"and so in the discount", Regel("Schroef", "10", "1", "2.5"), AcceptFout::Geen},
        {"a second comma in the quantity", Regel("Schroef", "10", "1,5,0"), AcceptFout::Aantal},
        {"a second comma in the discount", Regel("Schroef", "10", "1", "2,5,0"),
         AcceptFout::Korting},
        {"a price keeps its thousands points", Regel("Schroef", "1.234,50", "1,5", "2,5"),
         AcceptFout::Geen},
        {"thousands points in groups of three", Regel("Schroef", "12.500"), AcceptFout::Geen},
        {"a point before two digits is the decimal point", Regel("Schroef", "12.50"),
         AcceptFout::Geen},
        {"a point out of place", Regel("Schroef", "1.23,50"), AcceptFout::Prijs},
        {"a price too large to book", Regel("Schroef", "1.000.000.000"), AcceptFout::Prijs},
        {"a line too large to book", Regel("Schroef", "999.999,99", "99999999999"),
         AcceptFout::Aantal},
        {"a large line that fits", Regel("Schroef", "800.000.000"), AcceptFout::Geen},
        {"a line that fits, but not on top of the lines so far", Regel("Schroef", "100.000.000"),
         AcceptFout::Aantal},
        {"price, quantity and discount wrong: the last check speaks", alleFout,
         AcceptFout::Korting},
        {"all wrong and no description: only the description speaks", alleFoutZonderOmschr,
         AcceptFout::Omschrijving},
    };
    ZelkDataset &regels = Open();
    int geschreven = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // After each case, TEMPVERK must hold exactly as many rows as cases expected to pass, so a
        // refused entry writes nothing.
        EXPECT_EQ(VoegVerkoopRegelToe(regels, c.invoer), c.fout);
        geschreven += c.fout == AcceptFout::Geen ? 1 : 0;
        EXPECT_EQ(aantal("TEMPVERK"), geschreven);
    }
    EXPECT_EQ(AcceptMelding(AcceptFout::Korting), "Fout in korting");
    // The entered number is trimmed in the message: " 12a " shows as 12a.
    EXPECT_EQ(AcceptMelding(AcceptFout::ArtNr, " 12a "), "Niets gevonden met artikelnummer 12a");
    // Neither refused article number reached the table as 0.
    EXPECT_EQ(waarde("select count(*) from TEMPVERK where ARTNR = 0").toInt(), 0);
    EXPECT_EQ(AcceptMelding(AcceptFout::Omschrijving), "Geen omschrijving ingevuld");
}

TEST_P(VerkoopRegelsTest, StoredLineValues)
{
    ZelkDataset &regels = Open();
    // A price shown by a lookup carries thousands points.
    ASSERT_EQ(VoegVerkoopRegelToe(regels, Regel("Boormachine", "1.234,50", "2", "10")),
              AcceptFout::Geen);
    // A line with no article number is a manual line; here it uses group 0 and VAT code 1.
    VerkoopRegelInvoer hand = Regel("Arbeid", "45", "1,5");
    hand.artNr.clear();
    hand.groep = "0";
    hand.btwCode = 1;
    ASSERT_EQ(VoegVerkoopRegelToe(regels, hand), AcceptFout::Geen);

    // A fresh Open reads the stored rows rather than the dataset just written. Row order is not
    // fixed, so the lines are matched by description.
    const QList<VerkoopRegel> gelezen = LeesVerkoopRegels(Open());
    ASSERT_EQ(gelezen.size(), 2);
    const VerkoopRegel &boor = gelezen[0].omschr == "Boormachine" ? gelezen[0] : gelezen[1];
    const VerkoopRegel &arbeid = gelezen[0].omschr == "Arbeid" ? gelezen[0] : gelezen[1];
    EXPECT_EQ(boor.artNr, "1001");
    EXPECT_EQ(boor.groep, 3);
    EXPECT_NEAR(boor.verkoop, 1234.5, 1e-3);
    EXPECT_NEAR(boor.inkoop, 4.5, 1e-6);
    EXPECT_NEAR(boor.btw, 19, 1e-4);
    // With 10 % discount and 19 % VAT: 1234.5 × 0.9 = 1111.05 per unit ex, 1111.05 × 1.19 =
    // 1322.1495 inc, and 2 × 1111.05 = 2222.1 for the line ex.
    EXPECT_NEAR(boor.verkoopInc, 0.9 * 1234.5 * 1.19, 1e-2);
    EXPECT_NEAR(boor.verkTotEx, 2 * 1234.5 * 0.9, 1e-2);
    EXPECT_FALSE(boor.handmatig());
    EXPECT_TRUE(arbeid.handmatig());
    EXPECT_EQ(arbeid.groep, 0);
    // A manual line keeps no cost price even though Regel passed 4.5, and its ARTNR is stored as
    // null.
    EXPECT_DOUBLE_EQ(arbeid.inkoop, 0.0);
    EXPECT_NEAR(arbeid.btw, 6, 1e-4);
    EXPECT_EQ(waarde("select count(*) from TEMPVERK where ARTNR is null").toInt(), 1);
}

TEST_P(VerkoopRegelsTest, PendingSalesStayApartPerUserAndWorkstation)
{
    struct Wie
    {
        const char *login;
        const char *pc;
        int regels;
    };
    // Three login and workstation pairs write 2 + 1 + 3 = 6 lines.
    const Wie wie[] = {{"Jan", "KASSA1", 2}, {"Jan", "KASSA2", 1}, {"Piet", "KASSA1", 3}};
    for (const Wie &w : wie) {
        Loginnaam = w.login;
        PCNaam = w.pc;
        ZelkDataset &regels = Open();
        for (int i = 0; i < w.regels; ++i)
            ASSERT_EQ(VoegVerkoopRegelToe(regels, Regel("Artikel")), AcceptFout::Geen);
    }
    // The login name may come in another case than stored; the lines are still found.
    Loginnaam = "jan";
    // Both names in lower case still find the two lines of Jan at KASSA1.
    PCNaam = "kassa1";
    EXPECT_EQ(Open().recordCount(), 2);

    Loginnaam = "Jan";
    PCNaam = "KASSA2";
    // Only Jan's single line at KASSA2 goes, leaving 5 of the 6.
    ASSERT_TRUE(VerwijderVerkoopRegels(Open()));
    EXPECT_EQ(aantal("TEMPVERK"), 5);
    for (const Wie &w : wie) {
        Loginnaam = w.login;
        PCNaam = w.pc;
        EXPECT_EQ(Open().recordCount(), QString(w.pc) == "KASSA2" ? 0 : w.regels) << w.login << w.pc;
    }
}

TEST_P(VerkoopRegelsTest, DeletingOneOfTwoEqualLinesKeepsTheOther)
{
    ZelkDataset &regels = Open();
    ASSERT_EQ(VoegVerkoopRegelToe(regels, Regel("Schroef")), AcceptFout::Geen);
    ASSERT_EQ(VoegVerkoopRegelToe(regels, Regel("Schroef")), AcceptFout::Geen);
    ZelkDataset &opnieuw = Open();
    // Removes row 1 of two identical lines. Row 5 does not exist, so that delete returns false and
    // removes nothing.
    ASSERT_TRUE(VerwijderVerkoopRegel(opnieuw, 1));
    EXPECT_FALSE(VerwijderVerkoopRegel(opnieuw, 5));
    EXPECT_EQ(aantal("TEMPVERK"), 1);
    // The one line left is 10 × 1 with no discount, so the total ex is 10.0.
    EXPECT_EQ(BerekenVerkoopTotalen(LeesVerkoopRegels(opnieuw)).ex, 10.0);
}

TEST_P(VerkoopRegelsTest, FailedRunBlocksProcessingUntilTheSaleIsCleared)
{
    ZelkDataset &regels = Open();
    ASSERT_EQ(VoegVerkoopRegelToe(regels, Regel("Schroef")), AcceptFout::Geen);
    ASSERT_TRUE(BlokkeerVerwerken());
    Sluit(); // leaving the page and coming back keeps the mark
    EXPECT_TRUE(VerwerkenGeblokkeerd());
    // Same login, other workstation: the mark belongs to the pair.
    PCNaam = "KASSA2";
    EXPECT_FALSE(VerwerkenGeblokkeerd()) << "another workstation's sale is not blocked";

    // A mark written by an earlier run, before a restart or a crash, still blocks.
    IniDocument bestand;
    ASSERT_TRUE(bestand.loadFile(VerwerkBlokPad()));
    // The mark is stored on disk under the login in upper case, joined by @ to the workstation
    // name.
    EXPECT_TRUE(bestand.hasKey("Geblokkeerd", "JAN@KASSA1"));
    // Writes a mark for Jan at KASSA2 straight into the file, as an earlier run would leave it;
    // VerwerkenGeblokkeerd must then read it from disk.
    bestand.writeString("Geblokkeerd", "JAN@KASSA2", "1");
    ASSERT_TRUE(bestand.saveFile(VerwerkBlokPad()));
    EXPECT_TRUE(VerwerkenGeblokkeerd());
    // Clears only the mark of the current pair, Jan at KASSA2.
    DeblokkeerVerwerken();
    EXPECT_FALSE(VerwerkenGeblokkeerd());

    PCNaam = "KASSA1";
    // Deleting the sale's lines also lifts the block for Jan at KASSA1, in the file as well.
    ASSERT_TRUE(VerwijderVerkoopRegels(Open()));
    EXPECT_FALSE(VerwerkenGeblokkeerd());
    ASSERT_TRUE(bestand.loadFile(VerwerkBlokPad()));
    EXPECT_FALSE(bestand.hasKey("Geblokkeerd", "JAN@KASSA1")) << "cleared on disk too";
}

ZELK_ON_BOTH_SERVERS(VerkoopRegelsTest);

TEST(VerkoopTotalen, EachLineRoundedToTheEvenCentBeforeAdding)
{
    struct Case
    {
        const char *naam;
        QList<VerkoopRegel> regels;
        VerkoopTotalen verwacht;
    };
    // Only the ex total and the VAT percentage of a line are needed for the totals.
    const auto regel = [](double ex, double btw) {
        VerkoopRegel r;
        r.verkTotEx = ex;
        r.btw = btw;
        return r;
    };
    // Rounding is half to even: 0.125 gives 0.12 and 0.375 gives 0.38. VAT on 0.55 at 19 % is
    // 0.1045, which rounds to 0.10 per line, so two lines give 0.20 rather than the 0.21 from
    // 0.209. Mixed rates: 100 × 0.19 + 10 × 0.06 = 19.6.
    const Case cases[] = {
        {"no lines", {}, {0, 0, 0}},
        {"0,125 rounds to 0,12", {regel(0.125, 0)}, {0.12, 0, 0.12}},
        {"0,375 rounds to 0,38", {regel(0.375, 0)}, {0.38, 0, 0.38}},
        {"VAT rounded per line: 2 x 0,1045 VAT counts 0,20", {regel(0.55, 19), regel(0.55, 19)},
         {1.10, 0.20, 1.30}},
        {"lines at different rates", {regel(100, 19), regel(10, 6), regel(5, 0)},
         {115, 19.6, 134.6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const VerkoopTotalen t = BerekenVerkoopTotalen(c.regels);
        EXPECT_NEAR(t.ex, c.verwacht.ex, 1e-9);
        EXPECT_NEAR(t.btw, c.verwacht.btw, 1e-9);
        EXPECT_NEAR(t.inc, c.verwacht.inc, 1e-9);
    }
}
