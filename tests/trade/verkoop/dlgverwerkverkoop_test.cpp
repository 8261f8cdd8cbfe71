/*
 * Tests the sales processing dialog TdlgVerwerkVerkoop: how the payment method turns the customer
 * fields on and off, and how Enter and Down in the name and postcode fields look up customers in
 * KLANTEN. The fixture adds four customers and clears KlantZoekNaam, KlantZoekPostcode and the
 * caught messages, so nothing from an earlier test carries over. Keys reach the widgets through
 * sendEvent, not through an active window.
 */
#include "trade/verkoop/dlgverwerkverkoop.h"
#include "support/verkoopdbtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
void toets(QWidget *w, int key)
{
    // sendEvent delivers to w at once, so neither focus nor an active window is needed.
    QKeyEvent druk(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druk);
}

void typ(QLineEdit *edit, const QString &tekst)
{
    edit->setFocus();
    edit->clear();
    for (QChar c : tekst) {
        // Key code 0 with the character as text makes the line edit insert that character, as
        // typing does.
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &druk);
    }
}
} // namespace

class DlgVerwerkVerkoopTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        for (const char *klant :
             {"1, 'Bakker', 'K.', 'Dhr. Bakker', 'Dorpsstraat 1', 'UTRECHT', '3511AB', 'NL', "
              "'030-1234', 'NL001'",
              "2, 'Bakker', 'A.', '', 'Kerkweg 2', 'ZEIST', '3701XY', 'NL', '030-9999', ''",
              "3, 'Jansen', 'P.', '', 'Laan 3', 'UTRECHT', '3511CD', 'BE', '', ''",
              // A company: no initials at all.
              "4, 'Visser BV', NULL, '', 'Kade 4', 'ZWOLLE', '8011AA', 'NL', '', ''"})
            voerUit(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM, VOORL, TAV, STRAAT, "
                                   "WOONPLAATS, POSTCODE, LAND, TELNR, BTWNR) values (%1)")
                        .arg(klant));
        KlantZoekNaam.clear();
        KlantZoekPostcode.clear();
        meldingen().getoond.clear();
    }
};

TEST_P(DlgVerwerkVerkoopTest, PaymentMethodEnablesTheCustomer)
{
    struct Case
    {
        const char *naam;
        int index;
        bool klant, pin, pakbon;
    };
    // Case 0 comes last, so the checks after the loop see the customer cleared by cash with
    // receipt.
    const Case cases[] = {
        {"cash with invoice", 1, true, true, true},
        {"on account has no PIN", 2, true, false, true},
        {"cash with receipt clears the customer", 0, false, true, false},
    };
    TdlgVerwerkVerkoop dlg;
    EXPECT_FALSE(dlg.GroupBox1()->isEnabled());
    EXPECT_FALSE(dlg.cbPakbon()->isEnabled());
    EXPECT_EQ(dlg.EdNaam()->text(), "Contant");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // A phone and customer number are set before each switch, so the last case shows what it
        // clears.
        dlg.EdTel()->setText("030");
        dlg.lbKlantNr()->setText("7");
        dlg.ZetBetaalwijze(c.index);
        EXPECT_EQ(dlg.GroupBox1()->isEnabled(), c.klant);
        EXPECT_EQ(dlg.cbPin()->isEnabled(), c.pin);
        EXPECT_EQ(dlg.cbPakbon()->isEnabled(), c.pakbon);
        EXPECT_EQ(dlg.Invoer().betaalwijze, Betaalwijze(c.index));
    }
    EXPECT_EQ(dlg.EdNaam()->text(), "Contant");
    EXPECT_EQ(dlg.EdTel()->text(), "");
    EXPECT_EQ(dlg.Invoer().klantNr, 0);
}

TEST_P(DlgVerwerkVerkoopTest, LooksUpTheCustomerByNameAndPostcode)
{
    // The dialog lives in the inner block, so it is destroyed before the slot count is compared.
    const int vrij = vrijeSlots();
    {
        TdlgVerwerkVerkoop dlg;
        dlg.show();
        dlg.ZetBetaalwijze(2);

        // Firebird returns the name hits unsorted: the two Bakkers in either order.
        typ(dlg.EdNaam(), "bak");
        toets(dlg.EdNaam(), Qt::Key_Return);
        const int eerste = dlg.lbKlantNr()->text().toInt();
        ASSERT_TRUE(eerste == 1 || eerste == 2) << eerste;
        EXPECT_EQ(dlg.EdNaam()->text(), eerste == 1 ? "Bakker, K." : "Bakker, A.");
        toets(dlg.EdNaam(), Qt::Key_Down);
        const int tweede = dlg.lbKlantNr()->text().toInt();
        // Customers 1 and 2 are the only Bakkers, so 3 − eerste is the other one, whichever came
        // first.
        EXPECT_EQ(tweede, 3 - eerste);
        if (tweede == 1) {
            EXPECT_EQ(dlg.EdTAV()->text(), "Dhr. Bakker");
            EXPECT_EQ(dlg.EdAdres()->text(), "Dorpsstraat 1");
            EXPECT_EQ(dlg.EdPlaats()->text(), "UTRECHT");
            EXPECT_EQ(dlg.EdPostcode()->text(), "3511AB");
            EXPECT_EQ(dlg.EdTel()->text(), "030-1234");
            EXPECT_EQ(dlg.EdBTWNr()->text(), "NL001");
        }
        // Enter on the customer shown goes on to OK.
        toets(dlg.EdNaam(), Qt::Key_Return);
        EXPECT_TRUE(dlg.OKBtn()->hasFocus());

        // Lower-case '3511c' matches 3511CD but not 3511AB.
        typ(dlg.EdPostcode(), "3511c");
        toets(dlg.EdPostcode(), Qt::Key_Return);
        EXPECT_EQ(dlg.lbKlantNr()->text(), "3");
        EXPECT_EQ(dlg.EdNaam()->text(), "Jansen, P.");
        EXPECT_EQ(dlg.EdLand()->text(), "BE");

        // No hit: the typed name and postcode stay, the rest is cleared.
        typ(dlg.EdNaam(), "zzz");
        // Typing alone drops the customer number to 0, before any Enter.
        EXPECT_EQ(dlg.lbKlantNr()->text(), "0");
        toets(dlg.EdNaam(), Qt::Key_Return);
        EXPECT_EQ(dlg.EdNaam()->text(), "zzz");
        // The postcode stays as found for Jansen, in capitals.
        EXPECT_EQ(dlg.EdPostcode()->text(), "3511CD");
        EXPECT_EQ(dlg.EdAdres()->text(), "");
        EXPECT_EQ(dlg.Invoer().klantNr, 0);

        // Without initials the name stands alone.
        typ(dlg.EdPostcode(), "8011");
        toets(dlg.EdPostcode(), Qt::Key_Return);
        EXPECT_EQ(dlg.lbKlantNr()->text(), "4");
        EXPECT_EQ(dlg.EdNaam()->text(), "Visser BV");
        typ(dlg.EdNaam(), "viss");
        toets(dlg.EdNaam(), Qt::Key_Return);
        EXPECT_EQ(dlg.EdNaam()->text(), "Visser BV");

        // Enter in an empty name searches nothing and does not close; on OK it closes with OK.
        typ(dlg.EdNaam(), "");
        toets(dlg.EdNaam(), Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        dlg.OKBtn()->setFocus();
        toets(dlg.OKBtn(), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(KlantZoekSlot, 0);
    }
    EXPECT_EQ(vrijeSlots(), vrij);
    // No lookup, hit or miss, showed any message.
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
}

ZELK_ON_BOTH_SERVERS(DlgVerwerkVerkoopTest);
