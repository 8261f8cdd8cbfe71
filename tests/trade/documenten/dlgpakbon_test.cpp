/*
 * Drives the packing-slip dialog against a test database. Each test writes an invoice record and
 * its lines through the DocumentDbTest helpers and builds the dialog with dialoog. It then shows
 * the dialog and reads the rendered report back as texts. The cases cover a typed customer against
 * a stored one, page numbering over three pages, the quantity total when there are no lines, and
 * how the tool button and OK leave Geprint.
 */
#include "trade/documenten/dlgpakbon.h"

#include "support/documentdbtest.h"

#include <QPushButton>

namespace {

class DlgPakbonTest : public DocumentDbTest
{
protected:
    // faktnr picks the record written by debiteur and klantnr the customer. The typed-customer
    // test passes 0 and the stored-customer tests pass a KLANTEN number. Every other field is set
    // the same way for all tests.
    std::unique_ptr<TdlgPakbon> dialoog(int faktnr, int klantnr)
    {
        auto d = std::make_unique<TdlgPakbon>();
        d->Verzamel = false;
        d->RapportNr = 19;
        d->Faktnr = faktnr;
        d->Klantnr = klantnr;
        d->Soort = 1;
        return d;
    }
};

TEST_P(DlgPakbonTest, CounterSaleForATypedCustomer)
{
    huisstijl();
    debiteur(1042, QStringLiteral("0"), QStringLiteral("PO-7"));
    regel(1042, QStringLiteral("101"), QStringLiteral("Kabel"), 2, 10, 21);
    regel(1042, QStringLiteral("102"), QStringLiteral("Stekker"), 3.5, 1, 21);
    // Article 102 gets a second description line here, and it must print on the slip.
    sql(QStringLiteral("UPDATE FAKTUUR SET OMSCHR2 = 'Rood' WHERE ARTNR = '102'"));
    auto d = dialoog(1042, 0);
    getypteKlant(*d);
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pakbon afdrukken"));
    // The quantities 2 and 3,5 add up to the printed total of 5,5, written with a decimal comma.
    const QStringList t = teksten(d->Rapport().render());
    for (const char *verwacht :
         {"P a k b o n", "Jansen", "Inkoop", "Dorpsstraat 3", "1234 AB  UTRECHT", "05-03-2026",
          "Kabel", "Rood", "Totaal aantal:", "5,5", "pag. 1 van 1", "[Firmanaam]"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    // No project number: the typed order number stands under "Projectnr:" as well.
    EXPECT_EQ(t.count(QStringLiteral("PO-7")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("Zelk BV")));
    EXPECT_FALSE(t.contains(QStringLiteral("NL001")));
    EXPECT_FALSE(t.contains(QStringLiteral("10,00"))); // no prices
    // ToolButton1Click sets Geprint. Clicking OK in the next test leaves it false.
    d->ToolButton1Click();
    EXPECT_TRUE(d->Geprint);
}

TEST_P(DlgPakbonTest, ProjectSlipFromACustomerOverThreePages)
{
    sql(QStringLiteral(
        "INSERT INTO KLANTEN (Klantnr, Voorl, Naam, Tav, Straat, Woonplaats, Postcode, "
        "Faktstraat) VALUES (7, 'J.', 'Pietersen', 'Dhr.', 'Laan 1', 'ZEIST', '3700 AA', "
        "'Postbus 9')"));
    // The record carries order number ORD-9 and project number 2026030501, and both are expected
    // on the slip.
    debiteur(-1, QStringLiteral("7"), QStringLiteral("ORD-9"), QStringLiteral("2026030501"));
    // Eighty lines of quantity 1 must fill three pages and give a total of 80.
    for (int i = 1; i <= 80; ++i)
        regel(-1, QString::number(i), QStringLiteral("Regel %1").arg(i), 1, 1, 21);
    auto d = dialoog(-1, 7);
    d->show();
    const ReportDocument doc = d->Rapport().render();
    ASSERT_EQ(doc.pages.size(), 3u);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(doc.textsOnPage(p).contains(QStringLiteral("pag. %1 van 3").arg(p)));
    const QStringList t = teksten(doc);
    for (const char *verwacht :
         {"Pietersen, J.", "Dhr.", "Laan 1", "3700 AA  ZEIST", "ORD-9", "2026030501", "80"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    EXPECT_FALSE(t.contains(QStringLiteral("Postbus 9"))); // no invoice address on a packing slip
    // The lines keep the order in which they were written.
    EXPECT_LT(t.indexOf(QStringLiteral("Regel 2")), t.indexOf(QStringLiteral("Regel 10")));
    d->OKBtn()->click();
    EXPECT_FALSE(d->Geprint);
    // After OK, every database slot the dialog opened must be free again.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(DlgPakbonTest, RecordWithoutLinesPrintsAZeroTotal)
{
    // The record has an empty order number and no lines at all, yet the total caption and the
    // column title still print.
    debiteur(9, QStringLiteral("99"), QString());
    auto d = dialoog(9, 99);
    d->show();
    const QStringList t = teksten(d->Rapport().render());
    const qsizetype totaal = t.indexOf(QStringLiteral("Totaal aantal:"));
    ASSERT_GE(totaal, 0);
    // value() returns an empty string past the end, so a missing total fails the check instead of
    // reading out of range.
    EXPECT_EQ(t.value(totaal + 1), QStringLiteral("0"));
    EXPECT_TRUE(t.contains(QStringLiteral("Artikel")));
}

ZELK_ON_BOTH_SERVERS(DlgPakbonTest);

} // namespace
