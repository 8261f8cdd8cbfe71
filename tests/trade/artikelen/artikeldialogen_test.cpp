/*
 * Drives the article dialogs against a scratch database: number entry and its checks in the
 * new-article dialog, the set editor's totals, keyboard row entry and read-only mode, and the
 * balance list's print. Each test seeds rows with the fixture's helpers and opens the dialog. It
 * then acts as a user would, through key events, button clicks or direct calls. Finally it
 * compares the shown messages in getoond, the dialog's result and what landed in the tables.
 */
#include "trade/artikelen/artikelwerk.h"
#include "trade/artikelen/balanslijst.h"
#include "trade/artikelen/dlgnieuwartikel.h"
#include "trade/artikelen/dlgsetartikelen.h"

#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "support/artikeldbtest.h"
#include "support/qtafdruk.h"
#include "support/toetsenbord.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// An empty subclass, so the parameterized suite gets a name of its own; every helper comes from
// ArtikelDbTest.
class ArtikelDialogenTest : public ArtikelDbTest
{
};

// Feeds text one character at a time as key presses that carry only text (key code 0). They are
// sent straight to the widget, so no focus or active window is needed. Unlike setText, each
// character passes whatever filter the widget applies to typed input. No key release follows.
void typ(QWidget *w, const QString &tekst)
{
    for (QChar c : tekst) {
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &druk);
    }
}

TEST_P(ArtikelDialogenTest, NewArticleNumberTakesDigitsAndRefusesWhatCannotBeOne)
{
    voerUit(QStringLiteral("INSERT INTO GROEPEN (NUMMER, KORT) VALUES (3, 'Gereedschap')"));
    artikel(123, QStringLiteral("Bestaat"));
    TdlgNieuwArtikel d;
    d.show();
    // ASSERT stops here if group 3 is not in the list, instead of going on with index -1.
    ASSERT_GE(d.ComboBox1()->findText(QStringLiteral("3: Gereedschap")), 0);
    d.ComboBox1()->setCurrentIndex(d.ComboBox1()->findText(QStringLiteral("3: Gereedschap")));
    // With no number typed yet, OK stays disabled.
    EXPECT_FALSE(d.OKBtn()->isEnabled());
    // The letter is dropped on the way in, so 12a3 arrives as 123, which enables OK.
    typ(d.Edit1(), QStringLiteral("12a3"));
    EXPECT_EQ(d.Edit1()->text(), QStringLiteral("123"));
    EXPECT_TRUE(d.OKBtn()->isEnabled());
    // 123 was seeded above, so OK shows the exists message and keeps the dialog open (result 0).
    // It also selects the number so it can be typed over.
    d.OKBtn()->click();
    EXPECT_EQ(m->getoond.value(0), QStringLiteral("123 bestaat al"));
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.Edit1()->selectedText(), QStringLiteral("123"));

    // setText skips the key filter, so an eleven-digit number reaches the check. It is above the
    // int maximum, and the message names that maximum.
    d.Edit1()->setText(QStringLiteral("99999999999"));
    d.OKBtn()->click();
    EXPECT_TRUE(m->getoond.value(1).contains(QStringLiteral("2147483647")))
        << m->getoond.value(1).toStdString();
    EXPECT_EQ(d.result(), 0);

    // The maximum itself is accepted, and the dialog hands back both the number and the chosen
    // group.
    d.Edit1()->setText(QStringLiteral("2147483647"));
    d.OKBtn()->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted)) << m->getoond.join('|').toStdString();
    EXPECT_EQ(d.Nummer(), 2147483647);
    EXPECT_EQ(d.Groep(), 3);
}

TEST_P(ArtikelDialogenTest, SetTotalsCountEveryRowAndConvertThePurchasePrice)
{
    // Valuta and Koers pair up by index, so US stands at 0.8. Article 10 costs 10 US and sells at
    // 15. Set 500 holds it twice plus article 99, which does not exist.
    Valuta = {QStringLiteral("EU"), QStringLiteral("US")};
    Koers = {1, 0.8};
    artikel(10, QStringLiteral("Hamer"), QStringLiteral("INKOOP, VERKOOP, INKVALUTA"),
            QStringLiteral("10, 15, 'US'"));
    for (const char *rij : {"(500, 10)", "(500, 10)", "(500, 99)"})
        voerUit(QStringLiteral("INSERT INTO SETART (SETARTIKEL, ARTIKEL) VALUES ") +
                QLatin1String(rij));
    TdlgSetArtikelen d;
    d.SetArtikelNr = QStringLiteral("500");
    d.show();
    ASSERT_NE(d.Regels(), nullptr);
    // The count takes every SETART row, 3 including the missing article. Prices come only from
    // articles that exist: purchase 2 × 10 × 0.8 = 16, sale 2 × 15 = 30.
    const SetTotalen t = BerekenSetTotalen(*d.Regels());
    EXPECT_EQ(t.aantal, 3);
    EXPECT_DOUBLE_EQ(t.inkoop, 16);
    EXPECT_DOUBLE_EQ(t.verkoop, 30);
    // The button shows the same totals as a message, its lines separated by \n\r.
    d.SpeedButton1Click();
    EXPECT_TRUE(
        m->getoond.value(0).startsWith(QStringLiteral("Aantal artikelen: 3\n\rTotaal Inkoop: ")))
        << m->getoond.value(0).toStdString();

    // A new row belongs to the set; closing posts it and gives the slot back.
    ASSERT_TRUE(d.Regels()->append());
    // reject posts the pending row (set 500, article 11) and must give back the dataset slot the
    // editor took, so all slots are free again.
    d.Regels()->fieldByName(QStringLiteral("ARTIKEL")).setValue(11);
    d.reject();
    EXPECT_EQ(waarde("select count(*) from SETART where SETARTIKEL = 500").toInt(), 4);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    // Below write rights the editor only shows.
    TdlgSetArtikelen lezen;
    lezen.SetArtikelNr = QStringLiteral("500");
    // With AlleenLezen set before show, append is refused.
    lezen.AlleenLezen = true;
    lezen.show();
    EXPECT_FALSE(lezen.Regels()->append());
}

// Numbers typed one after another, each closed with Enter or Tab, are rows one after another;
// Enter with no cell open moves on in the grid and never closes the window.
TEST_P(ArtikelDialogenTest, SetComponentsTypedWithEnterAndTabAreEachARow)
{
    // One component already exists, so the typed rows land next to a stored row.
    voerUit(QStringLiteral("INSERT INTO SETART (SETARTIKEL, ARTIKEL) VALUES (500, 7)"));
    TdlgSetArtikelen d;
    d.SetArtikelNr = QStringLiteral("500");
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.DBGrid1()->setFocus();
    // Insert opens the first new row. Each number closed by Return, Enter or Tab is posted and
    // opens the next row, so 100 may be stored twice.
    toetsAlsGebruiker(Qt::Key_Insert);
    tikAlsGebruiker(QStringLiteral("100"));
    toetsAlsGebruiker(Qt::Key_Return);
    tikAlsGebruiker(QStringLiteral("100"));
    toetsAlsGebruiker(Qt::Key_Enter);
    tikAlsGebruiker(QStringLiteral("999"));
    toetsAlsGebruiker(Qt::Key_Tab);
    const auto onderdelen = [this] {
        QStringList nummers;
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral("select ARTIKEL from SETART where SETARTIKEL = 500 order by ARTIKEL"));
        while (q.next())
            nummers << q.value(0).toString();
        return nummers.join(QLatin1Char(',')).toStdString();
    };
    // Sorted by number, the two 100s show that each entry became a row of its own.
    EXPECT_EQ(onderdelen(), "7,100,100,999");
    EXPECT_EQ(d.Regels()->state(), ZelkDataset::State::Insert) << "the next row waits";

    // On the first row with no cell open, Enter goes down a row; the window stays.
    d.DBGrid1()->setCurrentIndex(d.DBGrid1()->model()->index(0, 0));
    ASSERT_EQ(d.DBGrid1()->model()->rowCount(), 4) << "the empty row was left behind";
    // With no editor open, Return only moves down one row; it is not taken as the dialog's default
    // button.
    toetsAlsGebruiker(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.DBGrid1()->currentIndex().row(), 1);
    // 55 typed on row 1 and closed with Return is undone by the Escape below, so after reject the
    // same four rows remain.
    tikAlsGebruiker(QStringLiteral("55"));
    toetsAlsGebruiker(Qt::Key_Return);
    toetsAlsGebruiker(Qt::Key_Escape); // the row as it was
    EXPECT_TRUE(d.isVisible());
    d.reject();
    EXPECT_EQ(onderdelen(), "7,100,100,999");
}

TEST_P(ArtikelDialogenTest, BalanceListAlternatesFromSilverOnEveryPrint)
{
    // Each of groups 11 to 13 gets one balance article with 2 in stock at purchase 5. That makes
    // three rows and a total of 3 × 2 × 5 = 30, printed as 30,00.
    for (int g = 11; g <= 13; ++g) { // the seed rows hold groups 0 to 9
        voerUit(
            QStringLiteral("INSERT INTO GROEPEN (NUMMER, KORT) VALUES (%1, 'Groep %1')").arg(g));
        artikel(g, QStringLiteral("Art"),
                QStringLiteral("GROEP, VOORRAAD, INKOOP, BALANS, MULTIART"),
                QStringLiteral("%1, 2, 5, 'T', 'F'").arg(g));
    }
    // The query opens in a dataset slot; the test needs a positive one to go on.
    const int slot = module->DoeDbQuery(49, {});
    ASSERT_GT(slot, 0);
    // Rendered twice from the same dataset: each print's row fills must start again from silver,
    // not carry on from the previous print.
    for (int keer = 0; keer < 2; ++keer) {
        TdlgBalanslijst lijst(module->Dataset(slot));
        const ReportDocument doc = lijst.QuickRep1().render();
        QList<QColor> vulling;
        for (const ReportElement &e : doc.pages[0].elements)
            if (e.kind == ReportElement::Kind::Fill)
                vulling << e.color;
        EXPECT_EQ(vulling,
                  (QList<QColor>{QColor(0xC0, 0xC0, 0xC0), Qt::white, QColor(0xC0, 0xC0, 0xC0)}));
        EXPECT_TRUE(doc.textsOnPage(1).contains(QStringLiteral("30,00")))
            << doc.textsOnPage(1).join('|').toStdString();
    }
    // Gives back the slot the query took.
    module->Sluitquery(slot);
}

ZELK_ON_BOTH_SERVERS(ArtikelDialogenTest);

} // namespace
