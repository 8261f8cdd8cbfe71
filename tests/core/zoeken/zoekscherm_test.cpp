/*
 * Tests the customer search dialog and the table view against a database holding four customers.
 * Typing upper-cases the search text and moves the grid to the first row whose name begins with
 * it. OK or Enter fills ZoekWaarde, ExtraWaarde and GekozenRij. Cancelling leaves them empty. Each
 * open dialog holds one statement slot from a pool and must give it back when it closes, which
 * every test checks against the count taken after SetUp.
 */
#include "core/zoeken/tableview.h"
#include "core/zoeken/zoekscherm.h"
#include "support/verkoopdbtest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {
// The same number goes to the dialog and to ZoekRij, so both read the same customer list.
constexpr int QryKlantOpNaam = 175;
constexpr int QryKlantenBijArtikel = 315;

// Sends only a key code, with no text, for keys such as Backspace and Return that the widgets
// handle by code rather than by character.
void toets(QWidget *w, int key)
{
    QKeyEvent druk(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druk);
}

// Sends each character as a key press carrying that text, so the line edit inserts it the way a
// user's keystroke would, one event at a time.
void typ(QLineEdit *edit, const QString &tekst)
{
    for (QChar c : tekst) {
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &druk);
    }
}
// Runs `stap` on the search dialog once it is on screen (a modal dialog blocks the test).
void wanneerZichtbaar(std::function<void(TDlgZoek *)> stap)
{
    // Polls every 5 ms from the event loop, because ZoekRij runs the dialog modally and does not
    // return until it closes; the step can only run from inside that loop.
    auto *wacht = new QTimer;
    wacht->setInterval(5);
    QObject::connect(wacht, &QTimer::timeout, [wacht, stap] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *zoek = qobject_cast<TDlgZoek *>(w); zoek && zoek->isVisible()) {
                // The timer is stopped and scheduled for deletion before the step runs, so the
                // step runs once, even if it closes the dialog and ends the modal loop.
                wacht->deleteLater();
                wacht->stop();
                stap(zoek);
                return;
            }
        }
    });
    wacht->start();
}
} // namespace

class ZoekschermTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // Jakobs and Jansen share the prefix JA, which tests that the search takes the first of
        // several matches.
        for (const char *klant : {"7, 'Bakker'", "12, 'Jansen'", "31, 'Jakobs'", "40, 'Kok'"})
            voerUit(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM) values (%1)").arg(klant));
        // Taken after the inserts, so a test sees only the slots the dialog itself takes and
        // returns.
        vrijVooraf = vrijeSlots();
    }

    // The customer search as the project page opens it.
    void vulKlantZoek(TDlgZoek &zoek)
    {
        zoek.setWindowTitle(QStringLiteral("Zoeken in klantenbestand op NAAM"));
        zoek.QueryNr = QryKlantOpNaam;
        zoek.ZoekVeld = QStringLiteral("Naam");
        zoek.ExtraVeld = QStringLiteral("KlantNr");
    }
    // The name in column 0 of the grid's current row.
    QString huidigeNaam(const TDlgZoek &zoek) const
    {
        const QModelIndex i = zoek.DBGrid1->currentIndex();
        return i.siblingAtColumn(0).data().toString();
    }

    int vrijVooraf = 0;
};

TEST_P(ZoekschermTest, TypingFindsTheFirstNameAndOkReturnsNameAndNumber)
{
    struct Stap
    {
        const char *getypt;
        const char *edit;
        const char *rij;
    };
    // Each step types `getypt`, with '\b' sent as Backspace, then checks the edit text and the
    // current row. For example, from JAX two Backspaces leave J, and AN makes JAN, which is first
    // matched by JANSEN.
    const Stap stappen[] = {
        {"j", "J", "JAKOBS"},        // typed in lower case, shown and searched in upper case
        {"a", "JA", "JAKOBS"},       // first of JAKOBS and JANSEN
        {"x", "JAX", "JAKOBS"},      // nothing begins with JAX: the row stays
        {"\b\bAN", "JAN", "JANSEN"}, // corrected
        {"\b\b\bK", "K", "KOK"},
    };
    TDlgZoek zoek;
    vulKlantZoek(zoek);
    zoek.show();
    EXPECT_EQ(vrijeSlots(), vrijVooraf - 1) << "the list holds one slot while open";
    ASSERT_EQ(zoek.DBGrid1->model()->rowCount(), 4);
    // Focus can only be checked when there is an active window, which a run without a display may
    // not have.
    EXPECT_TRUE(zoek.EdZoek->hasFocus() || !QApplication::activeWindow());
    for (const Stap &s : stappen) {
        SCOPED_TRACE(s.getypt);
        for (QChar c : QString::fromLatin1(s.getypt)) {
            if (c == QLatin1Char('\b'))
                toets(zoek.EdZoek, Qt::Key_Backspace);
            else
                typ(zoek.EdZoek, c);
        }
        EXPECT_EQ(zoek.EdZoek->text(), s.edit);
        EXPECT_EQ(huidigeNaam(zoek), s.rij);
    }
    // JA matches JAKOBS first. OK returns its name and its KlantNr 31, resets QueryNr to -1 and
    // frees the slot.
    zoek.EdZoek->setText(QStringLiteral("JA"));
    zoek.OKBtnClick();
    EXPECT_EQ(zoek.result(), QDialog::Accepted);
    EXPECT_EQ(zoek.ZoekWaarde, "JAKOBS");
    EXPECT_EQ(zoek.ExtraWaarde, "31");
    EXPECT_EQ(zoek.GekozenRij.value("KLANTNR").toInt(), 31);
    EXPECT_EQ(zoek.QueryNr, -1);
    EXPECT_EQ(vrijeSlots(), vrijVooraf);
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
}

TEST_P(ZoekschermTest, CancelReturnsNothingAndGivesTheSlotBack)
{
    // Closing the window must behave exactly like the Annuleren button.
    for (const bool venster : {false, true}) {
        SCOPED_TRACE(venster ? "window closed" : "Annuleren");
        TDlgZoek zoek;
        vulKlantZoek(zoek);
        zoek.show();
        typ(zoek.EdZoek, QStringLiteral("JAN"));
        EXPECT_EQ(huidigeNaam(zoek), "JANSEN");
        if (venster)
            zoek.close();
        else
            zoek.AnnulerenBtn->click();
        EXPECT_EQ(zoek.result(), QDialog::Rejected);
        EXPECT_TRUE(zoek.ZoekWaarde.isEmpty());
        EXPECT_TRUE(zoek.ExtraWaarde.isEmpty());
        EXPECT_TRUE(zoek.GekozenRij.isEmpty());
        EXPECT_EQ(vrijeSlots(), vrijVooraf);
    }
}

TEST_P(ZoekschermTest, EnterGoesToTheListAndEnterThereIsOk)
{
    TDlgZoek zoek;
    vulKlantZoek(zoek);
    zoek.show();
    QApplication::setActiveWindow(&zoek);
    zoek.EdZoek->setFocus();
    typ(zoek.EdZoek, QStringLiteral("KO"));
    // OK is not the default button while typing, so Enter in the search box moves to the list
    // instead of accepting.
    EXPECT_FALSE(zoek.OKBtn->isDefault()) << "Enter in the search box does not close";
    toets(zoek.EdZoek, Qt::Key_Return);
    EXPECT_TRUE(zoek.isVisible());
    EXPECT_TRUE(zoek.DBGrid1->hasFocus());
    EXPECT_TRUE(zoek.OKBtn->isDefault());
    toets(zoek.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(zoek.isVisible());
    EXPECT_EQ(zoek.result(), QDialog::Accepted);
    EXPECT_EQ(zoek.ZoekWaarde, "KOK");
    EXPECT_EQ(zoek.ExtraWaarde, "40");
    EXPECT_EQ(vrijeSlots(), vrijVooraf);
}

TEST_P(ZoekschermTest, ZoekRijShowsTheDialogModally)
{
    struct Case
    {
        const char *naam;
        bool ok;
        bool gekozen;
    };
    for (const Case c : {Case{"OK", true, true}, Case{"Annuleren", false, false}}) {
        SCOPED_TRACE(c.naam);
        // Registered before ZoekRij is called, because that call blocks. Typing "ba" selects
        // BAKKER, customer 7.
        wanneerZichtbaar([&](TDlgZoek *zoek) {
            EXPECT_TRUE(zoek->isModal());
            EXPECT_EQ(zoek->windowTitle(), "Zoeken in klantenbestand op NAAM");
            typ(zoek->EdZoek, QStringLiteral("ba"));
            (c.ok ? zoek->OKBtn : zoek->AnnulerenBtn)->click();
        });
        const auto keuze =
            ZoekRij(nullptr, {.titel = QStringLiteral("Zoeken in klantenbestand op NAAM"),
                              .queryNr = QryKlantOpNaam,
                              .zoekVeld = QStringLiteral("Naam"),
                              .extraVeld = QStringLiteral("KlantNr"),
                              .parameters = {},
                              .kolommen = {},
                              .kolomTitels = {}});
        // ZoekRij gives a value only when OK was pressed.
        ASSERT_EQ(keuze.has_value(), c.gekozen);
        if (keuze) {
            EXPECT_EQ(keuze->zoekWaarde, "BAKKER");
            EXPECT_EQ(keuze->extraWaarde, "7");
        }
        EXPECT_EQ(vrijeSlots(), vrijVooraf);
    }
}

TEST_P(ZoekschermTest, NoStatementLeavesTheListEmptyAndOkReturnsNothing)
{
    // A slot the pool cannot give: every slot taken.
    QList<int> bezet;
    // Takes slots until the pool gives no positive slot. With the pool exhausted, the dialog opens
    // without a statement, so the grid has no model and OK returns nothing.
    for (int s = module->DoeDbQuery(90, {}); s > 0; s = module->DoeDbQuery(90, {}))
        bezet << s;
    TDlgZoek zoek;
    vulKlantZoek(zoek);
    zoek.show();
    EXPECT_EQ(zoek.DBGrid1->model(), nullptr);
    typ(zoek.EdZoek, QStringLiteral("JA"));
    zoek.OKBtnClick();
    EXPECT_TRUE(zoek.ZoekWaarde.isEmpty());
    EXPECT_TRUE(zoek.ExtraWaarde.isEmpty());
    // The slots go back before the final count, so it matches the count taken after SetUp.
    for (int s : bezet)
        module->Sluitquery(s);
    EXPECT_EQ(vrijeSlots(), vrijVooraf);
}

TEST_P(ZoekschermTest, TableViewShowsTheRowsOfItsParameterAndGivesTheSlotBack)
{
    voerUit("insert into HPROJECT (NUMMER, KLANTNR) values (2024010101, 12)");
    voerUit("insert into HPROJECT (NUMMER, KLANTNR) values (2024010102, 31)");
    voerUit("insert into HPROJART (NUMMER, ARTNR, AANTAL, FAKTUURNR) values (2024010101, 55, 2.5, "
            "900)");
    voerUit(
        "insert into HPROJART (NUMMER, ARTNR, AANTAL, FAKTUURNR) values (2024010102, 55, 1, 901)");
    voerUit(
        "insert into HPROJART (NUMMER, ARTNR, AANTAL, FAKTUURNR) values (2024010102, 56, 4, 902)");
    // This line has no FAKTUURNR; the expected two rows show that only invoiced lines of article
    // 55 are listed.
    voerUit("insert into HPROJART (NUMMER, ARTNR, AANTAL) values (2024010101, 55, 9)");
    {
        TdlgTableView kopers;
        kopers.setWindowTitle(QStringLiteral("Klanten bij artikel: Schroef"));
        kopers.QueryNr = QryKlantenBijArtikel;
        kopers.Parameter = QStringLiteral("55");
        EXPECT_EQ(kopers.Slot(), 0);
        kopers.show();
        EXPECT_EQ(vrijeSlots(), vrijVooraf - 1);
        QAbstractItemModel *model = kopers.TheGrid->model();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->rowCount(), 2) << "invoiced lines of article 55 only";
        EXPECT_EQ(model->columnCount(), 5);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toUpper(), "NAAM");
        // The first row is customer 12 on project 2024010101, whose amount 2.5 is shown as "2,50".
        // The second row's fifth column is invoice 901.
        EXPECT_EQ(model->index(0, 0).data().toString(), "Jansen");
        EXPECT_EQ(model->index(0, 3).data().toString(), "2,50")
            << "floating point with two decimals";
        EXPECT_EQ(model->index(1, 4).data().toString(), "901");
        kopers.SluitenBtn->click();
        // Slot is 0 before show and -1 once the view has closed and given its slot back.
        EXPECT_EQ(kopers.Slot(), -1);
        EXPECT_EQ(vrijeSlots(), vrijVooraf);
    }
    // After the view is destroyed, the free count is unchanged, so destruction does not return the
    // slot a second time.
    EXPECT_EQ(vrijeSlots(), vrijVooraf);
}

ZELK_ON_BOTH_SERVERS(ZoekschermTest);
