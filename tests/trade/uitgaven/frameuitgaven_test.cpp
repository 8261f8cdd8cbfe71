/*
 * Tests the expenses page TFrameUitgaven and the dialog TdlgHerstelPinContant through their
 * widgets, with rows written straight into the database. The page is opened with InitFrame then
 * Starten and closed with Sluiten, and the first test checks that closing gives back every
 * database slot. Each message the code shows is caught in meldingen().getoond; the tests clear it
 * before an action and count it after, so a computed VAT return is checked by the text it shows.
 * Tests that type keys as a user does first show the page as the active window.
 */
#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/text/windowscolor.h"
#include "trade/uitgaven/frameuitgaven.h"
#include "trade/verkoopoverzicht/dlgherstelpincontant.h"
#include "support/toetsenbord.h"
#include "support/verkoopdbtest.h"

#include <QAbstractItemModel>
#include <QApplication>
#include "platform/dbwidgets/datefield.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class FrameUitgavenTest : public VerkoopDbTest
{
protected:
    // The page opened and shown as the active window, to type into.
    static void toon(TFrameUitgaven &pagina)
    {
        pagina.InitFrame();
        pagina.Starten();
        pagina.resize(900, 400);
        pagina.show();
        pagina.activateWindow();
        // Keys are sent to QApplication::focusWidget(), which has a target only once the window is
        // active; the typing tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pagina));
    }
};

TEST_P(FrameUitgavenTest, ShowsTheExpensesAndComputesTheReturnForThePeriod)
{
    voerUit("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, EXBTW, BTW, INCLBTW, VIA) "
            "values (1, '2026-03-31', 'Papier', 'Bureaukosten', 10, 2.1, 12.1, 'Kas')");
    TFrameUitgaven pagina;
    pagina.InitFrame();
    pagina.Starten();
    ASSERT_NE(pagina.DBGrid8->model(), nullptr);
    EXPECT_EQ(pagina.DBGrid8->model()->rowCount(), 1);
    // Column 6 holds the amount including VAT.
    EXPECT_EQ(pagina.DBGrid8->model()->headerData(6, Qt::Horizontal).toString(), "Incl BTW");
    pagina.DateStart->setDate(QDate(2026, 3, 1));
    pagina.DateEnd->setDate(QDate(2026, 3, 31));
    // Button1 computes the return over the dates set and shows it as one message; 2,10 is the only
    // expense's VAT.
    pagina.Button1->click();
    ASSERT_EQ(meldingen().getoond.size(), 1);
    EXPECT_TRUE(meldingen().getoond.first().contains("Voorbelasting:       2,10"))
        << meldingen().getoond.first().toStdString();
    pagina.Sluiten();
    // Every slot is free again after Sluiten, so the closed page holds none.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// The VAT period is typed as people type dates, and the return runs over the period typed or
// not at all.
TEST_P(FrameUitgavenTest, TheReturnRunsOverThePeriodAsTyped)
{
    // Each VAT amount is a different power of two, so any sum names exactly which expenses fell in
    // the period: 46 can only be 2 + 4 + 32 + 8.
    const struct
    {
        const char *datum;
        int btw;
    } uitgaven[] = {{"2026-02-01", 64}, {"2026-09-30", 1},  {"2026-10-01", 2},
                    {"2026-12-01", 4},  {"2027-02-01", 32}, {"2027-03-31", 8},
                    {"2027-04-01", 16}};
    int nr = 0;
    for (const auto &u : uitgaven)
        voerUit(QStringLiteral("insert into UITGAVEN (NR, DATUM, EXBTW, BTW, INCLBTW) values "
                               "(%1, '%2', 0, %3, 0)")
                    .arg(++nr)
                    .arg(QLatin1String(u.datum))
                    .arg(u.btw));
    TFrameUitgaven pagina;
    toon(pagina);
    struct Case
    {
        const char *van, *tm;
        int voorbelasting; // -1: refused, naming the field
        const char *veld;
    };
    // 1-10-26 shows a two-digit year read as 2026, and its end 1-12-2026 takes in that day's
    // expense (4); 31-02-2027 is no date and is refused in the start field, -0044-03-15 and an
    // empty field in the end field.
    const Case cases[] = {
        {"01-10-2026", "31-03-2027", 2 + 4 + 32 + 8, ""},
        {"1-2-2027", "31-03-2027", 32 + 8, ""},
        {"1-10-26", "1-12-2026", 2 + 4, ""},
        {"31-02-2027", "31-03-2027", -1, "BTW data van"},
        {"01-10-2026", "-0044-03-15", -1, "t/m"},
        {"01-10-2026", "", -1, "t/m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.van) + " t/m " + c.tm);
        meldingen().getoond.clear();
        pagina.DateStart->setFocus();
        for (const char *datum : {c.van, c.tm}) {
            // Ctrl+A and Delete empty the focused field before typing; Tab then has to move focus
            // from the start field to the end field for the second date to land there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            tikAlsGebruiker(QString::fromLatin1(datum));
            toetsAlsGebruiker(Qt::Key_Tab);
        }
        QTest::mouseClick(pagina.Button1, Qt::LeftButton);
        ASSERT_EQ(meldingen().getoond.size(), 1);
        const QString melding = meldingen().getoond.first();
        if (c.voorbelasting < 0) {
            EXPECT_FALSE(melding.contains(QStringLiteral("Voorbelasting"))) << melding.toStdString();
            EXPECT_TRUE(melding.contains(QLatin1String(c.veld))) << melding.toStdString();
            continue;
        }
        // E.g. 46 becomes "46,00", right-justified to 10 characters as the return lays out its
        // amounts.
        const QString verwacht = QStringLiteral("Voorbelasting: ")
                                 + (QString::number(c.voorbelasting) + QStringLiteral(",00"))
                                       .rightJustified(10);
        EXPECT_TRUE(melding.contains(verwacht)) << melding.toStdString();
    }
    pagina.Sluiten();
}

TEST_P(FrameUitgavenTest, TheCategoryAndTheWayPaidTakeWhatIsTyped)
{
    voerUit("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, VIA) "
            "values (1, '2026-03-31', 'Koffie', 'Bureaukosten', 'Kas')");
    TFrameUitgaven pagina;
    toon(pagina);
    QTableView *grid = pagina.DBGrid8;
    grid->setFocus();
    // Column 3 takes the category and 7 the way paid; each character goes as its own key and
    // Return ends the edit.
    for (const auto &[kolom, tekst] : {std::pair{3, QStringLiteral("Kantine")},
                                       std::pair{7, QStringLiteral("Pin")}}) {
        grid->setCurrentIndex(grid->model()->index(0, kolom));
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    pagina.Sluiten();
    // The check runs after Sluiten, so both values must be in the table by the time the page is
    // closed.
    EXPECT_EQ(rijen("select CATEGORIE, VIA from UITGAVEN"), "Kantine|Pin");
}

// Tab past the last cell brings an empty expense; the navigator's post on it stores nothing and
// says nothing, while an expense typed in is stored by it.
TEST_P(FrameUitgavenTest, ThePostButtonStoresNoExpenseNobodyTypedIn)
{
    voerUit("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, VIA) "
            "values (1, '2026-03-31', 'Koffie ', 'Bureaukosten', 'Kas')");
    TFrameUitgaven pagina;
    toon(pagina);
    QTableView *grid = pagina.DBGrid8;
    grid->setFocus();
    for (const QString &getypt : {QString(), QStringLiteral("Café ")}) {
        SCOPED_TRACE(getypt.toStdString());
        meldingen().getoond.clear();
        // rowCount() − 1 is row 0 in both passes, since the empty row of the first pass is gone
        // again.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 7));
        QTest::keyClick(grid, Qt::Key_Tab);
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Column 2 takes the description; 'Café ' ends in a space, as the stored 'Koffie ' does,
        // and both read back without it.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        tikAlsGebruiker(getypt);
        QTest::mouseClick(pagina.DBNavigator1->button(ZelkDbNavigator::Post), Qt::LeftButton);
        // Lets events queued by the post run before messages and rows are checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
        EXPECT_EQ(rijen("select OMSCHR from UITGAVEN order by OMSCHR"),
                  getypt.isEmpty() ? "Koffie" : "Café\nKoffie");
        // The empty row is dropped from the grid as well as kept out of the table.
        EXPECT_EQ(grid->model()->rowCount(), getypt.isEmpty() ? 1 : 2);
    }
    pagina.Sluiten();
}

TEST_P(FrameUitgavenTest, PinCashDialogSwitchesTheSelectedSale)
{
    // The date '26-03-07' is stored as year-month-day with a two-digit year.
    voerUit("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, GROEP, AANTAL, INKOOP, "
            "VERKOOP, VERKOOPINC, PIN) values ('26-03-07', '10:00', 'Jan', 'F', 1, 1, 1, 5, 10, "
            "12.1, 'F')");
    TdlgHerstelPinContant dialoog;
    ASSERT_EQ(dialoog.DBGrid1->rowCount(), 1);
    // The sales rows hold "26-03-07"; shown as every date in Zelk, never read as 26 March 2007.
    EXPECT_EQ(dialoog.DBGrid1->item(0, 0)->text(), "07-03-2026");
    // Column 3 is VERKOOPINC times AANTAL, 12,10 here.
    EXPECT_EQ(dialoog.DBGrid1->item(0, 3)->text(), "12,10");
    EXPECT_TRUE(dialoog.DBGrid1->item(0, 4)->font().bold()) << "the PIN column";
    dialoog.show();
    dialoog.activateWindow();
    dialoog.DBGrid1->setFocus();
    QApplication::processEvents();
    // The selection colour is checked only when the grid really holds focus; otherwise this check
    // is skipped.
    if (dialoog.DBGrid1->hasFocus()) {
        EXPECT_EQ(dialoog.DBGrid1->palette().color(QPalette::Base), colorFromWindows(SelectBG));
    }
    // Button1 flips PIN of the selected sale from 'F' to 'T' and leaves CONTANT as it was.
    dialoog.Button1->click();
    EXPECT_EQ(waarde("select PIN from VERKOOP2").toString().trimmed(), "T");
    EXPECT_EQ(dialoog.DBGrid1->item(0, 4)->text(), "T");
    EXPECT_EQ(waarde("select CONTANT from VERKOOP2").toString().trimmed(), "F");
    // Switched back by the date as stored, and the sale stays selected.
    dialoog.Button1->click();
    EXPECT_EQ(waarde("select PIN from VERKOOP2").toString().trimmed(), "F");
    EXPECT_EQ(dialoog.DBGrid1->currentRow(), 0);
    EXPECT_EQ(dialoog.DBGrid1->item(0, 0)->text(), "07-03-2026");
}


// A sale's amount is what the till charged: each row in whole cents. 3 x 2,655 is 7,965, a half
// that goes to the even cent 7,96; with 2 x 267,70 that is 543,36 (summed unrounded: 543,365).
TEST_P(FrameUitgavenTest, PinCashDialogShowsWhatTheTillCharged)
{
    // Both rows share date, time and seller and show as one sale; ARTNR, GROEP, AANTAL, INKOOP,
    // VERKOOP and VERKOOPINC are 1002, 1, 3, 1, 2.5, 2.655 and 1004, 1, 2, 100, 224.96, 267.7.
    for (const char *rij : {"1002, 1, 3, 1, 2.5, 2.655", "1004, 1, 2, 100, 224.96, 267.7"})
        voerUit(QStringLiteral("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, "
                               "GROEP, AANTAL, INKOOP, VERKOOP, VERKOOPINC, PIN) values "
                               "('26-12-13', '16:20', 'Jan', 'T', %1, 'F')")
                    .arg(QLatin1String(rij)));
    TdlgHerstelPinContant dialoog;
    ASSERT_EQ(dialoog.DBGrid1->rowCount(), 1);
    EXPECT_EQ(dialoog.DBGrid1->item(0, 0)->text(), "13-12-2026");
    // 7,96 + 535,40 = 543,36.
    EXPECT_EQ(dialoog.DBGrid1->item(0, 3)->text(), "543,36");
}

TEST(VerkoopDatumTekst, ShowsTheDateAsZelkDoes)
{
    // Year-month-day with a two-digit year becomes day-month-year in the 2000s; 00 gives 2000.
    EXPECT_EQ(VerkoopDatumTekst("26-12-13"), "13-12-2026");
    EXPECT_EQ(VerkoopDatumTekst("00-01-31"), "31-01-2000");
    // The trailing space is dropped even when the text is kept as it stands.
    EXPECT_EQ(VerkoopDatumTekst("26-02-30 "), "26-02-30"); // no such day: as it stands
    EXPECT_EQ(VerkoopDatumTekst(""), "");
}

ZELK_ON_BOTH_SERVERS(FrameUitgavenTest);

} // namespace
