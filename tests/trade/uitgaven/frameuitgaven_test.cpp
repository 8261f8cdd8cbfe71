#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/text/windowscolor.h"
#include "trade/uitgaven/frameuitgaven.h"
#include "trade/verkoopoverzicht/dlgherstelpincontant.h"
#include "support/verkoopdbtest.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FrameUitgavenTest : public VerkoopDbTest
{};

TEST_P(FrameUitgavenTest, ShowsTheExpensesAndComputesTheReturnForThePeriod)
{
    voerUit("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, EXBTW, BTW, INCLBTW, VIA) "
            "values (1, '2026-03-31', 'Papier', 'Bureaukosten', 10, 2.1, 12.1, 'Kas')");
    TFrameUitgaven pagina;
    pagina.InitFrame();
    pagina.Starten();
    ASSERT_NE(pagina.DBGrid8->model(), nullptr);
    EXPECT_EQ(pagina.DBGrid8->model()->rowCount(), 1);
    EXPECT_EQ(pagina.DBGrid8->model()->headerData(6, Qt::Horizontal).toString(), "Incl BTW");
    pagina.DateStart->setDate(QDate(2026, 3, 1));
    pagina.DateEnd->setDate(QDate(2026, 3, 31));
    pagina.Button1->click();
    ASSERT_EQ(meldingen().getoond.size(), 1);
    EXPECT_TRUE(meldingen().getoond.first().contains("Voorbelasting:       2,10"))
        << meldingen().getoond.first().toStdString();
    pagina.Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(FrameUitgavenTest, TheCategoryAndTheWayPaidTakeWhatIsTyped)
{
    voerUit("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, VIA) "
            "values (1, '2026-03-31', 'Koffie', 'Bureaukosten', 'Kas')");
    TFrameUitgaven pagina;
    pagina.InitFrame();
    pagina.Starten();
    pagina.resize(900, 400);
    pagina.show();
    pagina.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    QTableView *grid = pagina.DBGrid8;
    grid->setFocus();
    for (const auto &[kolom, tekst] : {std::pair{3, QStringLiteral("Kantine")},
                                       std::pair{7, QStringLiteral("Pin")}}) {
        grid->setCurrentIndex(grid->model()->index(0, kolom));
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    pagina.Sluiten();
    EXPECT_EQ(rijen("select CATEGORIE, VIA from UITGAVEN"), "Kantine|Pin");
}

TEST_P(FrameUitgavenTest, PinCashDialogSwitchesTheSelectedSale)
{
    voerUit("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, GROEP, AANTAL, INKOOP, "
            "VERKOOP, VERKOOPINC, PIN) values ('26-03-07', '10:00', 'Jan', 'F', 1, 1, 1, 5, 10, "
            "12.1, 'F')");
    TdlgHerstelPinContant dialoog;
    ASSERT_EQ(dialoog.DBGrid1->rowCount(), 1);
    // The sales rows hold "26-03-07"; shown as every date in Zelk, never read as 26 March 2007.
    EXPECT_EQ(dialoog.DBGrid1->item(0, 0)->text(), "07-03-2026");
    EXPECT_EQ(dialoog.DBGrid1->item(0, 3)->text(), "12,10");
    EXPECT_TRUE(dialoog.DBGrid1->item(0, 4)->font().bold()) << "the PIN column";
    dialoog.show();
    dialoog.activateWindow();
    dialoog.DBGrid1->setFocus();
    QApplication::processEvents();
    if (dialoog.DBGrid1->hasFocus()) {
        EXPECT_EQ(dialoog.DBGrid1->palette().color(QPalette::Base), colorFromWindows(SelectBG));
    }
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
    for (const char *rij : {"1002, 1, 3, 1, 2.5, 2.655", "1004, 1, 2, 100, 224.96, 267.7"})
        voerUit(QStringLiteral("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, "
                               "GROEP, AANTAL, INKOOP, VERKOOP, VERKOOPINC, PIN) values "
                               "('26-12-13', '16:20', 'Jan', 'T', %1, 'F')")
                    .arg(QLatin1String(rij)));
    TdlgHerstelPinContant dialoog;
    ASSERT_EQ(dialoog.DBGrid1->rowCount(), 1);
    EXPECT_EQ(dialoog.DBGrid1->item(0, 0)->text(), "13-12-2026");
    EXPECT_EQ(dialoog.DBGrid1->item(0, 3)->text(), "543,36");
}

TEST(VerkoopDatumTekst, ShowsTheDateAsZelkDoes)
{
    EXPECT_EQ(VerkoopDatumTekst("26-12-13"), "13-12-2026");
    EXPECT_EQ(VerkoopDatumTekst("00-01-31"), "31-01-2000");
    EXPECT_EQ(VerkoopDatumTekst("26-02-30 "), "26-02-30"); // no such day: as it stands
    EXPECT_EQ(VerkoopDatumTekst(""), "");
}

ZELK_ON_BOTH_SERVERS(FrameUitgavenTest);

} // namespace
