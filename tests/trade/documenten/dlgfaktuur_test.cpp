/*
 * Tests the invoice print dialog TdlgFaktuur. It covers the address block for a typed customer or
 * a KLANTEN row, totals per VAT rate built from cent-rounded lines, the four document kinds, the
 * collective layout, set articles, stored extra texts, and when a document counts as printed. Each
 * test seeds DEBIT and FAKTUUR through DocumentDbTest's helpers, builds a dialog with dialoog, and
 * reads the rendered report's trimmed texts through afdruk or teksten. Preview windows are driven
 * from a timer by inVoorbeeld. Several tests also check how many database slots the dialog still
 * holds.
 */
#include "trade/documenten/dlgfaktuur.h"

#include "support/documentdbtest.h"

#include "platform/report/reportpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

// Acts on the preview window once it is open, as a user would.
void inVoorbeeld(std::function<void(ReportPreview &)> actie)
{
    // This is scheduled before the call that opens the preview. If no visible preview exists yet
    // when the timer fires, the lambda schedules itself again 10 ms later, and it keeps waiting
    // until one appears.
    QTimer::singleShot(10, [actie] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<ReportPreview *>(w); preview && preview->isVisible()) {
                actie(*preview);
                preview->close();
                return;
            }
        inVoorbeeld(actie);
    });
}

class DlgFaktuurTest : public DocumentDbTest
{
protected:
    void SetUp() override
    {
        DocumentDbTest::SetUp();
        // The rates are stored as fractions: 0.09 for 9 % and 0.21 for 21 %, the two rates the
        // test lines use.
        BTWTarieven = {0, 0.09, 0.21, 0};
    }

    // A counter sale to a customer typed by hand: two lines at 21 % and one at 9 %.
    void tegenverkoop()
    {
        // Customer number 0 carries no KLANTEN row, so the address block has to come from the
        // dialog itself.
        debiteur(1042, QStringLiteral("0"), QStringLiteral("PO-7"));
        // Ex VAT this comes to 25,06, of which 20,06 is at 21 % and 5 is at 9 %.
        regel(1042, QStringLiteral("101"), QStringLiteral("Kabel"), 1, 10.03, 21);
        regel(1042, QStringLiteral("102"), QStringLiteral("Stekker"), 1, 10.03, 21);
        regel(1042, QStringLiteral("103"), QStringLiteral("Boek"), 1, 5, 9);
    }

    std::unique_ptr<TdlgFaktuur> dialoog(int faktnr, int klantnr, int soort = SoortFaktuur)
    {
        auto d = std::make_unique<TdlgFaktuur>();
        // Report number 18 also picks PrinterInstellingen[18], whose copy count the printing test
        // sets.
        d->RapportNr = 18;
        d->Faktnr = faktnr;
        d->Klantnr = klantnr;
        d->Soort = soort;
        return d;
    }

    QStringList afdruk(TdlgFaktuur &d)
    {
        // Voorbereiden runs only when Voorbereid reports false, so an already prepared dialog is
        // not prepared a second time.
        if (!d.Voorbereid())
            d.Voorbereiden();
        return teksten(d.Rapport().render());
    }
};

TEST_P(DlgFaktuurTest, InvoiceForATypedCustomerWithTotalsPerRate)
{
    tegenverkoop();
    huisstijl();
    auto d = dialoog(1042, 0);
    getypteKlant(*d);
    const QStringList t = afdruk(*d);
    // The 5 at 9 % gives 0,45 VAT, and 25,06 + 0,45 + 4,22 = 29,73.
    for (const char *verwacht : {"Jansen", "Inkoop", "Dorpsstraat 3", "1234 AB  UTRECHT",
                                 "BTW Nr: NL001", "PO-7", "1042", "F a k t u u r",
                                 // every line in whole cents: 10,03 at 21 % is 12,1363
                                 // incl, 12,14, so 2,11 VAT twice
                                 "25,06", "0,45", "4,22", "29,73",
                                 // the invoice fills the placeholders of its letterhead and footer
                                 "Zelk BV", "Bank van Zelk BV"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    EXPECT_FALSE(t.contains(QStringLiteral("030-1234567")));
    EXPECT_EQ(t.count(QStringLiteral("PO-7")), 1);
    // The check is exact: it expects the rounded 2 × 2,11, not the unrounded 2 × 2,1063 = 4,2126.
    EXPECT_EQ(d->QuickRep1().totalen().btwHoog(), 4.22);
}

TEST_P(DlgFaktuurTest, SinglePrecisionAmountsRoundAsTheyWereWritten)
{
    // Three unrounded project amounts of 1,105: each is a half cent and goes to the even cent,
    // 1,10, together 3,30. A database that kept its amounts single-precision holds
    // 1,1050000191 (also after its columns became doubles), which must not round up to 1,11.
    debiteur(4, QStringLiteral("0"), QString());
    for (int i = 0; i < 3; ++i)
        regel(4, QStringLiteral("1"), QStringLiteral("Uren"), 1, double(1.105f), 0);
    auto d = dialoog(4, 0);
    const QStringList t = afdruk(*d);
    // The check is exact: the total must be three cent-rounded 1,10 amounts added together.
    EXPECT_EQ(d->QuickRep1().totalen().totaalEx, 3.30);
    EXPECT_TRUE(t.contains(QStringLiteral("3,30")));
    EXPECT_FALSE(t.contains(QStringLiteral("1,11"))) << t.join("|").toStdString();
}

TEST_P(DlgFaktuurTest, AddressFromTheCustomerOrItsInvoiceAddress)
{
    // Customer 7 has only its own address, while customer 8 also has an invoice address.
    sql(QStringLiteral(
        "INSERT INTO KLANTEN (Klantnr, Voorl, Naam, Tav, Straat, Woonplaats, Postcode, "
        "BTWNR) VALUES (7, 'J.', 'Pietersen', 'Dhr.', 'Laan 1', 'ZEIST', '3700 AA', 'NL7')"));
    sql(QStringLiteral(
        "INSERT INTO KLANTEN (Klantnr, Naam, Tav, Straat, Woonplaats, Postcode, Fakttav, "
        "Faktstraat, Faktplaats, FaktPostco) VALUES (8, 'Bouw BV', 'Mw.', 'Werf 2', "
        "'ZEIST', '3701 BB', 'Administratie', 'Postbus 9', 'ARNHEM', '6800 AA')"));
    struct Case
    {
        const char *naam;
        int klantnr;
        QStringList verwacht;
        QStringList niet;
    };
    // Customer 7 prints its name as Naam, comma, Voorl, and its postcode and city joined by two
    // spaces. Customer 8 keeps its name but takes the attention line, street and place from its
    // invoice address. Customer 99 has no row, so even the VAT number label stays off.
    const Case cases[] = {
        {"customer row",
         7,
         {"Pietersen, J.", "Dhr.", "Laan 1", "3700 AA  ZEIST", "BTW Nr: NL7"},
         {}},
        {"invoice address replaces attention line and street",
         8,
         {"Bouw BV", "Administratie", "Postbus 9", "6800 AA  ARNHEM"},
         {"Werf 2", "Mw."}},
        {"unknown customer leaves the block empty", 99, {}, {"BTW Nr:"}},
    };
    // Each case gets its own invoice number (1, 2 and 3), so lines from earlier cases don't mix
    // in.
    int faktnr = 1;
    for (const Case &c : cases) {
        debiteur(faktnr, QString::number(c.klantnr), QString());
        regel(faktnr, QStringLiteral("1"), QStringLiteral("Schroef"), 1, 1, 21);
        auto d = dialoog(faktnr++, c.klantnr);
        d->Naam = QStringLiteral("Getypt"); // ignored for a customer from the table
        const QStringList t = afdruk(*d);
        for (const QString &v : c.verwacht)
            EXPECT_TRUE(t.contains(v)) << c.naam << ": " << v.toStdString();
        for (const QString &v : c.niet)
            EXPECT_FALSE(t.contains(v)) << c.naam << ": " << v.toStdString();
        // A nonzero customer number never prints the typed name, not even for 99, whose row is
        // missing.
        EXPECT_FALSE(t.contains(QStringLiteral("Getypt"))) << c.naam;
    }
}

TEST_P(DlgFaktuurTest, KindsCaptionsAndOnlyAnInvoiceCarriesItsNumber)
{
    // Invoice -1 has a project number and one dated line. Every kind prints both, but only an
    // invoice prints its number.
    debiteur(-1, QStringLiteral("0"), QString(), QStringLiteral("2026030501"));
    regel(-1, QStringLiteral("1"), QStringLiteral("Werk"), 2, 50, 21, QStringLiteral("05-03"));
    struct Case
    {
        int soort;
        const char *venster;
        const char *titel;
    };
    const Case cases[] = {
        {SoortFaktuur, "Faktuur afdrukken", "F a k t u u r"},
        {SoortProforma, "Proforma faktuur afdrukken", "P r o f o r m a"},
        {SoortOfferte, "Offerte afdrukken", "O f f e r t e"},
        {SoortOrderbevestiging, "Orderbevestiging afdrukken", "Orderbevestiging"}};
    for (const Case &c : cases) {
        auto d = dialoog(-1, 0, c.soort);
        // Showing the dialog sets the window title for the chosen kind.
        d->show();
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.venster));
        const QStringList t = teksten(d->Rapport().render());
        d->reject();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titel))) << c.titel;
        EXPECT_EQ(t.contains(QStringLiteral("Faktnr:")), c.soort == SoortFaktuur) << c.titel;
        EXPECT_EQ(t.contains(QStringLiteral("-1")), c.soort == SoortFaktuur) << c.titel;
        EXPECT_TRUE(t.contains(QStringLiteral("2026030501")));
        EXPECT_TRUE(t.contains(QStringLiteral("05-03"))); // lines with a date keep the column
    }
    // Once every dialog has been rejected and destroyed, all database slots are free again.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(DlgFaktuurTest, CollectiveLayoutSumsTheProjects)
{
    debiteur(2001, QStringLiteral("0"), QString());
    // Per project: order, project number, VAT high, VAT low, amount including VAT.
    for (const char *rij :
         {"'ORD-1', '2026030101', 3.8, 0.3, 29.1", "'ORD-2', '2026030201', 2.1, 0, 12.1"})
        sql(QStringLiteral(
                "INSERT INTO FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, STUKPR, TOTAAL, "
                "TOTAALINC) VALUES (2001, '', '', %1)")
                .arg(QLatin1String(rij)));
    // Ex VAT is incl minus both VAT parts: 29,1 − 3,8 − 0,3 = 25,00 and 12,1 − 2,1 = 10,00. That
    // gives 35,00 ex, 5,90 high, 0,30 low and 41,20 incl.
    auto d = dialoog(2001, 0);
    // Verzamel switches to the collective layout, which has neither a description column nor an
    // order number field.
    d->Verzamel = true;
    const QStringList t = afdruk(*d);
    for (const char *verwacht : {"Verzamelfaktuur", "Order", "BTWHoog", "ORD-1", "2026030201",
                                 "3,80", "Totaal ex BTW (€):", "35,00", "0,30", "5,90", "41,20"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    EXPECT_FALSE(t.contains(QStringLiteral("Omschrijving")));
    EXPECT_FALSE(t.contains(QStringLiteral("Ordernr:")));
}

TEST_P(DlgFaktuurTest, SetMembersPrintUnderTheLineInTheOrderWritten)
{
    sql(QStringLiteral(
        "INSERT INTO ARTIKEL2 (NR, OMSCHR, MULTIART) VALUES (500, 'Gereedschapset', 'T')"));
    sql(QStringLiteral("INSERT INTO ARTIKEL2 (NR, OMSCHR, MULTIART) VALUES (501, 'Hamer', 'F')"));
    sql(QStringLiteral("INSERT INTO SETART (SETARTIKEL, ARTIKEL) VALUES (500, 501)"));
    debiteur(3, QStringLiteral("0"), QString());
    // The loose article is written first and the set second, even though the set's description
    // sorts first.
    regel(3, QStringLiteral("501"), QStringLiteral("Zzz los"), 1, 1, 21);
    regel(3, QStringLiteral("500"), QStringLiteral("Aaa set"), 1, 1, 21);
    // The set line's OMSCHR2 prints in one text together with its member's description below it.
    sql(QStringLiteral("UPDATE FAKTUUR SET OMSCHR2 = 'Blauw' WHERE ARTNR = '500'"));
    auto d = dialoog(3, 0);
    const QStringList t = afdruk(*d);
    const qsizetype los = t.indexOf(QStringLiteral("Zzz los"));
    const qsizetype set = t.indexOf(QStringLiteral("Aaa set"));
    ASSERT_GE(los, 0);
    EXPECT_GT(set, los);
    EXPECT_GT(t.indexOf(QStringLiteral("Blauw\nHamer")), set);
    EXPECT_EQ(t.count(QStringLiteral("Hamer")), 0); // the member alone is no line of its own
    // The dialog is still alive at this point and holds two database slots.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots - 2);
}

TEST_P(DlgFaktuurTest, PrintedOnlyWhenItReachedThePrinter)
{
    tegenverkoop();
    // Entry 18 matches RapportNr, so the dialog opens with 3 copies.
    PrinterInstellingen[18].kopieen = 3;

    auto gesloten = dialoog(1042, 0);
    gesloten->show();
    EXPECT_EQ(gesloten->SpinEdit1()->value(), 3);
    EXPECT_EQ(gesloten->SpinEdit1()->maximum(), 100);
    // OK without printing leaves Geprint false and frees every slot.
    gesloten->OKBtn()->click();
    EXPECT_FALSE(gesloten->Geprint);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    auto voorbeeld = dialoog(1042, 0);
    voorbeeld->show();
    // The first preview is closed without printing, so Geprint stays false.
    inVoorbeeld([](ReportPreview &) {});
    voorbeeld->Button1Click();
    EXPECT_FALSE(voorbeeld->Geprint);
    EXPECT_EQ(voorbeeld->Paginas(), 1);
    // The second preview prints from its own button, and that counts as printed.
    inVoorbeeld([](ReportPreview &preview) { preview.printButton()->click(); });
    voorbeeld->Button1Click();
    EXPECT_TRUE(voorbeeld->Geprint);
    voorbeeld->reject();

    auto direct = dialoog(1042, 0);
    direct->show();
    // Button3 prints straight away with the configured copy count and hides the dialog.
    direct->Button3()->click();
    EXPECT_TRUE(direct->Geprint);
    EXPECT_FALSE(direct->isVisible());
    EXPECT_EQ(direct->Rapport().page.copies, 3);
}

TEST_P(DlgFaktuurTest, UnreadableLinesRefuseToPrint)
{
    debiteur(5, QStringLiteral("0"), QString());
    // Without FAKTUUR, the dialog cannot read its lines.
    sql(QStringLiteral("DROP TABLE FAKTUUR"));
    auto d = dialoog(5, 0);
    d->show();
    EXPECT_FALSE(d->KanAfdrukken());
    EXPECT_EQ(m->getoond, QStringList{"Fout in verbinding met server bij query 63"});
    m->getoond.clear();
    // Printing anyway shows a single message saying that nothing was printed.
    d->ToolButton1Click();
    EXPECT_FALSE(d->Geprint);
    ASSERT_EQ(m->getoond.size(), 1);
    EXPECT_TRUE(m->getoond.first().contains(QStringLiteral("niets afgedrukt")));
    d->reject();
    // Even after the failed read, every slot is returned once the dialog is rejected.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(DlgFaktuurTest, ExtraTextFromTheStoredTextsIsPrintedBelowTheLines)
{
    tegenverkoop();
    sql(QStringLiteral(
        "INSERT INTO EXTRATXT (TITEL, TEKST) VALUES ('Levering', 'Levering franco huis')"));
    sql(QStringLiteral(
        "INSERT INTO EXTRATXT (TITEL, TEKST) VALUES ('Betaling', 'Betalen binnen 14 dagen')"));
    auto d = dialoog(1042, 0);
    d->show();
    // The combo box lists both stored titles.
    ASSERT_EQ(d->ComboBox1()->count(), 2);
    d->Memo1()->setPlainText(QStringLiteral("Met dank"));
    d->ComboBox1()->setCurrentIndex(d->ComboBox1()->findText(QStringLiteral("Betaling")));
    // As the expected text below shows, the chosen stored text ends up on a new line under what
    // was typed in the memo.
    d->Button2Click();
    d->ToolButton1Click();
    EXPECT_TRUE(d->Geprint);
    const QStringList t = teksten(d->Rapport().render());
    EXPECT_TRUE(t.contains(QStringLiteral("Met dank\nBetalen binnen 14 dagen")));
    d->reject();
}

ZELK_ON_BOTH_SERVERS(DlgFaktuurTest);

} // namespace
