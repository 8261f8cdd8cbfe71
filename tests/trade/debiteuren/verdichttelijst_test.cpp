/*
 * Tests the condensed invoice list report against a sales database seeded with two customers, four
 * debtor rows and their invoice lines. SetUp fills that data once per test. Each test renders the
 * report of Tdlgverdichttefaktuurlijst::QuickRep1 and checks the texts on page one in the order
 * they print. The first test also checks the colours of the filled areas. The second test replaces
 * the lines to check cent rounding and a collective invoice.
 */
#include "platform/report/reportdocument.h"
#include "support/involgorde.h"
#include "support/verkoopdbtest.h"
#include "trade/debiteuren/verdichttelijst.h"

#include <gtest/gtest.h>

namespace {

class VerdichtteLijstTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // Customer 1 has a separate invoice address and customer 2 has none, so the report's
        // choice between the two addresses shows up in the printed texts.
        voerUit("insert into KLANTEN (KLANTNR, NAAM, VOORL, TAV, STRAAT, POSTCODE, WOONPLAATS, "
                "FAKTTAV, FAKTSTRAAT, FAKTPOSTCO, FAKTPLAATS) values (1, 'Jansen', 'J.', "
                "'Piet', 'Kerkstraat 1', '2611 AA', 'Delft', 'Administratie', 'Postbus 5', "
                "'1000 AA', 'Amsterdam')");
        voerUit("insert into KLANTEN (KLANTNR, NAAM, VOORL, TAV, STRAAT, POSTCODE, WOONPLAATS) "
                "values (2, 'Smit', 'K.', 'Klaas', 'Dorpsweg 3', '3000 BB', 'Gouda')");
        // Invoice 20 is paid and has an order number, 21 has customer 0 and no lines, 22 belongs
        // to customer 2, and -1 must never print. The three strings fill %3, %4 and %5 in that
        // order, so the order number lands in ORDERNR and the paid flag in BETAALD, whatever their
        // place in the text.
        for (const auto &[nr, klant, naam, order, betaald] :
             {std::tuple{20, 1, "Jansen", "ORD-20", "T"}, std::tuple{21, 0, "Los", "", "F"},
              std::tuple{22, 2, "Smit", "", "F"}, std::tuple{-1, 2, "Tijdelijk", "", "F"}})
            voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                   "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) "
                                   "values (%1, '2026-03-07', %2, '%3', 1, 1, 'F', '%5', 'F', "
                                   "'%4', 0)")
                        .arg(nr)
                        .arg(klant)
                        .arg(QLatin1String(naam), QLatin1String(order),
                             QLatin1String(betaald)));
        // All lines are at 21 %. Invoice 20 gets 10 + 5 ex and 2,10 + 1,05 VAT, so 18,15 incl.
        // Invoice 22 gets 7 ex and 1,47 VAT, so 8,47 incl. TOTAALINC is totaal plus btw, for
        // example 10.0 + 2.1 = 12.1.
        for (const auto &[nr, omschr, totaal, btw] :
             {std::tuple{20, "Schroeven", 10.0, 2.1}, std::tuple{20, "Moeren", 5.0, 1.05},
              std::tuple{22, "Bouten", 7.0, 1.47}, std::tuple{-1, "Voorlopig", 99.0, 0.0}})
            voerUit(QStringLiteral("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, "
                                   "STUKPR, TOTAAL, BTWPERC, BTW, TOTAALINC) values (%1, '07-03', "
                                   "'A1', '%2', 1, %3, %3, 21, %4, %5)")
                        .arg(nr)
                        .arg(QLatin1String(omschr))
                        .arg(totaal)
                        .arg(btw)
                        .arg(totaal + btw));
    }
};

TEST_P(VerdichtteLijstTest, EveryInvoiceWithItsCustomerLinesAndOwnTotals)
{
    Tdlgverdichttefaktuurlijst lijst;
    const ReportDocument doc = lijst.QuickRep1().render();
    const QStringList teksten = doc.textsOnPage(1);
    EXPECT_TRUE(InVolgorde(
        teksten,
        {"Verdichtte faktuurlijst", "Datum", "Totaal Incl",
         // paid, the invoice address replaces the customer's own
         "20", "07-03-2026", "ORD-20", "Voldaan", "Jansen J.", "Administratie", "Postbus 5",
         "1000 AA  Amsterdam", "Schroeven", "Moeren", "Totaal in Euro (\u20AC):", "15,00", "3,15",
         "18,15",
         // no customer and no lines: an empty block and nothing to add up
         "21", "Deb.", "Totaal in Euro (\u20AC):", "0,00", "0,00", "0,00",
         // the sums start again
         "22", "Deb.", "Smit K.", "Klaas", "Dorpsweg 3", "3000 BB  Gouda", "Bouten",
         "Totaal in Euro (\u20AC):", "7,00", "1,47", "8,47", "Einde verdichtte lijst"}));
    // Customer 1's own street is replaced by its invoice street, and nothing of invoice -1 or its
    // line may appear.
    for (const char *nooit : {"Kerkstraat 1", "Tijdelijk", "Voorlopig", "-1"})
        EXPECT_FALSE(teksten.contains(QLatin1String(nooit))) << nooit;

    // Blocks alternate; the lines and the totals take their invoice's colour.
    QList<QColor> vlakken;
    for (const ReportElement &e : doc.pages.at(0).elements)
        if (e.kind == ReportElement::Kind::Fill)
            vlakken << e.color;
    // Twelve fills are expected. Invoice 20 has band, header, two lines and footer (5), invoice 21
    // has no lines (3), and invoice 22 has one line (4).
    ASSERT_EQ(vlakken.size(), 5 + 3 + 4);
    const QColor eerste = vlakken.first();
    // The first block may start white or grey, and the second colour is whichever of the two the
    // first is not.
    const QColor tweede = eerste == QColor(Qt::white) ? QColor(0xC0, 0xC0, 0xC0)
                                                       : QColor(Qt::white);
    EXPECT_EQ(vlakken.mid(0, 5), QList<QColor>(5, eerste)); // band, header, 2 lines, footer
    EXPECT_EQ(vlakken.mid(5, 3), QList<QColor>(3, tweede));
    EXPECT_EQ(vlakken.mid(8, 4), QList<QColor>(4, eerste));
}

// The footer adds up the lines as they are printed, in whole cents, and a collective invoice's
// lines show their amount ex VAT and their VAT, not the VAT amounts held in STUKPR and TOTAAL.
TEST_P(VerdichtteLijstTest, TotalsAddUpThePrintedLinesAndCollectiveLinesShowTheirVat)
{
    // Only invoice 20 remains, with no lines, so the lines inserted below and invoice 30 alone
    // make up the page.
    voerUit("delete from FAKTUUR");
    voerUit("delete from DEBIT where FAKTNR <> 20");
    // Two lines of 146,555 ex at 21 %: each prints 146,56 (a half to the even cent), incl
    // 177,33 (177,33155) and so 30,77 VAT. Summed unrounded they would give 293,11 and 61,55.
    for (int i = 0; i < 2; ++i)
        voerUit("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, STUKPR, TOTAAL, "
                "BTWPERC, BTW, TOTAALINC) values (20, '07-03', 'A1', 'Kast', 1, 146.555, "
                "146.555, 21, 30.77655, 177.33155)");
    // Invoice 30 is collective, as marked by FAKTUUR. Its BEDRAGEX of 220,17 is its line's
    // TOTAALINC of 263,91 minus the BTW of 43,74.
    voerUit("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, GEPRINT, "
            "BETAALD, VERWERKT, ORDERNR, AANMANING, FAKTUUR) values (30, '2026-03-07', 0, "
            "'Verzamel', 220.17, 263.91, 'F', 'F', 'F', '', 0, 'Verzamel')");
    // The line holds the order number in OMSCHR, the project number in OMSCHR2, and 43,44 + 0,30 =
    // 43,74 in BTW.
    voerUit("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, KORTING, "
            "TOTAAL, BTWPERC, BTW, TOTAALINC) values (30, '07-03', '0', 'ORD-30', '2026030701', 0, "
            "43.44, 0, 0.30, 0, 43.74, 263.91)");
    Tdlgverdichttefaktuurlijst lijst;
    const QStringList teksten = lijst.QuickRep1().render().textsOnPage(1);
    // The footer sums the printed amounts: 2 × 146,56 = 293,12, 2 × 30,77 = 61,54 and 2 × 177,33 =
    // 354,66.
    EXPECT_TRUE(InVolgorde(teksten, {"Kast", "146,56", "146,56", "30,77", "177,33", "Kast",
                                     "146,56", "146,56", "30,77", "177,33",
                                     "Totaal in Euro (€):", "293,12", "61,54", "354,66"}));
    EXPECT_TRUE(InVolgorde(teksten, {"ORD-30", "220,17", "220,17", "43,74", "263,91",
                                     "Totaal in Euro (€):", "220,17", "43,74", "263,91"}));
    for (const char *nooit : {"43,44", "0,30", "293,11", "61,55"})
        EXPECT_FALSE(teksten.contains(QLatin1String(nooit))) << nooit;
}

ZELK_ON_BOTH_SERVERS(VerdichtteLijstTest);

} // namespace
