#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/database/nakijker.h"
#include "trade/verkoop/dlgverwerkverkoop.h"
#include "trade/verkoop/frameverkoop.h"
#include "trade/verkoop/openverkoop.h"
#include "trade/verkoop/verkoopverwerker.h"
#include "support/geenafdrukken.h"
#include "support/kolomteksten.h"
#include "support/onbekendecommit.h"
#include "support/toetsenbord.h"
#include "support/verkoopdbtest.h"
#include "platform/db/zelkconnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

class FrameVerkoopTest : public VerkoopDbTest
{
public:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        BTWTarieven = {0.0, 0.06, 0.19, 0.0};
        Bevestigingen = QString(50, '1');
        const char *artikelen[] = {
            "(1001, 3, 'Schroef M6 verzinkt', 'A12', '2', 0.05, 0.10, 0.12, 500, 0, 'F', '', '')",
            "(1002, 3, 'Schroef M8 verzinkt', 'A13', '2', 0.07, 0.15, 0.18, 300, 0, 'F', '', '')",
            "(2001, 5, 'Boormachine', 'B1', '2', 80, 1234.5, 1493.75, 4, 2, 'T', '', '8712345678906')",
            "(3001, 7, 'Kookboek', 'C1', '1', 10, 20, 21.2, 10, 0, 'F', '', '')",
        };
        for (const char *a : artikelen)
            voerUit(QString("insert into ARTIKEL2 (NR, GROEP, OMSCHR, LOKATIE, BTWCODE, INKOOP, "
                            "VERKOOP, VERKOOPINC, VOORRAAD, BESTELD, MULTIART, INKVALUTA, "
                            "BARCODE) values ") + a);
        NieuwePagina();
    }
    void TearDown() override
    {
        SluitPagina();
        DeblokkeerVerwerken();
        VergeetOpenVerkoop();
        ZetVerkoopVerwerker({});
        VerkoopDbTest::TearDown();
    }
    void NieuwePagina()
    {
        SluitPagina();
        pagina = std::make_unique<TFrameVerkoop>();
        pagina->InitFrame();
        pagina->Starten();
    }
    void SluitPagina()
    {
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
    }
    static void Toets(QWidget *w, Qt::Key key, const QString &tekst = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, modifiers, tekst);
        QCoreApplication::sendEvent(w, &e);
    }
    void ZoekNr(const QString &nr)
    {
        pagina->EdArtNr->setText(nr);
        Toets(pagina->EdArtNr, Qt::Key_Return, "\r");
    }
    void ZoekOmschr(const QString &tekst)
    {
        pagina->EdOmschr->setText(tekst);
        Toets(pagina->EdOmschr, Qt::Key_Return, "\r");
    }
    // The page in a window of its own that has the focus, so that keys reach it as they reach
    // the clerk's screen; the entry starts at the article number.
    QWindow *ToonInVenster()
    {
        pagina->show();
        pagina->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
        pagina->EdArtNr->setFocus();
        return pagina->windowHandle();
    }
    static bool HeeftFocus(const QWidget *w)
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    }
    std::unique_ptr<TFrameVerkoop> pagina;
};

TEST_P(FrameVerkoopTest, LookupsFillTheEntryOrSayNothingWasFound)
{
    struct Case
    {
        const char *naam;
        std::function<void(FrameVerkoopTest &)> zoek;
        QString artNr, omschr, prijs, btw, melding;
    };
    const Case cases[] = {
        {"by number", [](FrameVerkoopTest &t) { t.ZoekNr("1001"); }, "1001",
         "Schroef M6 verzinkt", "0,10", "19,0", ""},
        {"by barcode, price with thousands point", [](FrameVerkoopTest &t) {
             t.ZoekOmschr("8712345678906"); }, "2001", "Boormachine", "1.234,50", "19,0", ""},
        {"by part of the description, first of two hits", [](FrameVerkoopTest &t) {
             t.ZoekOmschr("schroef"); }, "1001", "Schroef M6 verzinkt", "0,10", "19,0", ""},
        {"Down steps to the next hit", [](FrameVerkoopTest &t) {
             t.ZoekOmschr("schroef");
             Toets(t.pagina->EdOmschr, Qt::Key_Down);
             Toets(t.pagina->EdOmschr, Qt::Key_Down); }, "1002", "Schroef M8 verzinkt", "0,15",
         "19,0", ""},
        {"VAT code of the article", [](FrameVerkoopTest &t) { t.ZoekNr("3001"); }, "3001",
         "Kookboek", "20,00", "6,0", ""},
        {"unknown number", [](FrameVerkoopTest &t) { t.ZoekNr("999"); }, "999", "", "", "19,0",
         "Niets gevonden met artikelnummer 999"},
        {"a barcode typed as number", [](FrameVerkoopTest &t) { t.ZoekNr("8712345678906"); },
         "8712345678906", "", "", "19,0", "Niets gevonden met artikelnummer 8712345678906"},
        {"not a whole number", [](FrameVerkoopTest &t) { t.ZoekNr(" 10,5 "); }, " 10,5 ", "", "",
         "19,0", "Niets gevonden met artikelnummer 10,5"},
        {"unknown description", [](FrameVerkoopTest &t) { t.ZoekOmschr("hamer"); }, "", "hamer",
         "", "19,0", "Niet gevonden met hamer"},
    };
    const int vrij = vrijeSlots();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        pagina->btWisClick();
        meldingen().getoond.clear();
        c.zoek(*this);
        EXPECT_EQ(pagina->EdArtNr->text(), c.artNr);
        EXPECT_EQ(pagina->EdOmschr->text(), c.omschr);
        EXPECT_EQ(pagina->EdPrijs->text(), c.prijs);
        EXPECT_EQ(pagina->cbBTW->currentText(), c.btw);
        EXPECT_EQ(meldingen().getoond.join('|'), c.melding);
        EXPECT_EQ(aantal("TEMPVERK"), 0) << "a lookup writes nothing";
    }
    pagina->btWisClick();
    EXPECT_EQ(vrijeSlots(), vrij) << "every lookup gave its slot back";
}

TEST_P(FrameVerkoopTest, AcceptAddsALineAndShowsTheTotals)
{
    ZoekNr("2001");
    EXPECT_TRUE(pagina->lbSet->isVisible() || !pagina->lbSet->isHidden());
    pagina->cbAantal->setEditText("2");
    pagina->btAcceptClick();
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    ASSERT_EQ(aantal("TEMPVERK"), 1);
    // Two at the shelf price of 1.493,75 (its price incl VAT, though ex VAT it shows 1.234,50
    // priced at another rate): the ex VAT amount follows from it at 19 %.
    EXPECT_NEAR(waarde("select VERKTOTEX from TEMPVERK").toDouble(), 2987.5 / 1.19, 1e-6);
    EXPECT_NEAR(waarde("select INKOOP from TEMPVERK").toDouble(), 80, 1e-6);
    EXPECT_EQ(pagina->lbEx->text(), "2.510,50");
    EXPECT_EQ(pagina->lbBTW->text(), "477,00");
    EXPECT_EQ(pagina->lbTot->text(), "2.987,50");
    EXPECT_EQ(pagina->EdArtNr->text(), "") << "the entry is cleared for the next line";
    const QAbstractItemModel *grid = pagina->DBGrid1->model();
    const auto uitlijning = [grid](int kolom, bool kop) {
        const QVariant v = kop ? grid->headerData(kolom, Qt::Horizontal, Qt::TextAlignmentRole)
                               : grid->index(0, kolom).data(Qt::TextAlignmentRole);
        return v.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    for (int kolom : {0, 1, 3}) // ArtikelNr, Groep, Aantal
        for (bool kop : {false, true})
            EXPECT_EQ(uitlijning(kolom, kop), Qt::AlignHCenter) << kolom << kop;
    EXPECT_EQ(uitlijning(7, true), Qt::AlignRight) << "Totaal Ex";

    pagina->EdOmschr->setText("Arbeid");
    pagina->EdPrijs->setText("45");
    pagina->cbAantal->setEditText("een uur");
    pagina->btAcceptClick();
    EXPECT_EQ(meldingen().getoond.value(0), "Fout in Aantal");
    EXPECT_EQ(aantal("TEMPVERK"), 1);
}

TEST_P(FrameVerkoopTest, TheDescriptionTakesNoMoreThanTheSaleStores)
{
    QTest::keyClicks(pagina->EdOmschr, QString(40, QLatin1Char('x')));
    const QString getypt = pagina->EdOmschr->text();
    pagina->EdPrijs->setText("45");
    pagina->cbAantal->setEditText("1");
    pagina->btAcceptClick();
    EXPECT_EQ(waarde("select OMSCHR from TEMPVERK").toString().trimmed(), getypt)
        << "what the edit shows is what the sale stores";
}

TEST_P(FrameVerkoopTest, ThePriceTakesDigitsPointsCommasAndEditingKeysOnly)
{
    struct Case
    {
        const char *naam;
        Qt::Key toets;
        const char *tekst;
        const char *prijs;
        const char *prijsIncl;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const char *selectie = "";
    };
    // The edit holds "12" with the cursor between the digits; "-" marks a reset price incl VAT.
    const Case cases[] = {
        {"digit", Qt::Key_5, "5", "152", "-"},
        {"comma", Qt::Key_Comma, ",", "1,2", "-"},
        {"backspace", Qt::Key_Backspace, "\b", "2", "-"},
        {"delete edits, as it types no character", Qt::Key_Delete, "\x7f", "1", "0,12"},
        {"letter", Qt::Key_A, "a", "12", "0,12"},
        {"a point stays a point", Qt::Key_Period, ".", "1.2", "-"},
        {"and so from the keypad", Qt::Key_Period, ".", "1.2", "-", Qt::KeypadModifier},
        {"the keypad's decimal key on a comma keyboard", Qt::Key_Comma, ",", "1,2", "-",
         Qt::KeypadModifier},
        {"keypad digit", Qt::Key_7, "7", "172", "-", Qt::KeypadModifier},
        {"select all", Qt::Key_A, "\x01", "12", "0,12", Qt::ControlModifier, "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        pagina->EdPrijs->setText("12");
        pagina->EdPrijs->setCursorPosition(1);
        pagina->lbPrijsIncl->setText("0,12");
        Toets(pagina->EdPrijs, c.toets, QString::fromLatin1(c.tekst), c.modifiers);
        EXPECT_EQ(pagina->EdPrijs->text(), c.prijs);
        EXPECT_EQ(pagina->lbPrijsIncl->text(), c.prijsIncl);
        EXPECT_EQ(pagina->EdPrijs->selectedText(), c.selectie);
    }

    // The price is read as every typed number is: "1.000" is one thousand, not 1,00.
    struct Getypt
    {
        const char *tekst;
        double prijs;
    };
    const Getypt getypt[] = {{"1.000", 1000}, {"1.250,50", 1250.5}, {"15.50", 15.5},
                             {"0.500", 0.5}};
    for (const Getypt &g : getypt) {
        SCOPED_TRACE(g.tekst);
        voerUit("delete from TEMPVERK");
        NieuwePagina();
        pagina->EdOmschr->setText("Arbeid");
        pagina->EdPrijs->clear();
        for (const char *t = g.tekst; *t; ++t)
            Toets(pagina->EdPrijs,
                  *t == '.'   ? Qt::Key_Period
                  : *t == ',' ? Qt::Key_Comma
                              : Qt::Key(Qt::Key_0 + (*t - '0')),
                  QString(QLatin1Char(*t)));
        EXPECT_EQ(pagina->EdPrijs->text(), g.tekst) << "typed as it stands";
        pagina->btAcceptClick();
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
        EXPECT_DOUBLE_EQ(waarde("select VERKOOP from TEMPVERK").toDouble(), g.prijs);
    }

    // Tab leaves the field for the next one.
    pagina->show();
    pagina->activateWindow();
    pagina->EdPrijs->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), pagina->EdPrijs);
    Toets(pagina->EdPrijs, Qt::Key_Tab, "\t");
    EXPECT_NE(QApplication::focusWidget(), pagina->EdPrijs);
}

// The till charges the shelf price: an article's own price is charged at its VERKOOPINC, found
// by number, description or barcode alike; a price typed by hand is taken as typed.
TEST_P(FrameVerkoopTest, TheTillChargesThePriceOnTheShelf)
{
    BTWTarieven = {0.0, 0.09, 0.21, 0.0};
    voerUit("insert into ARTIKEL2 (NR, GROEP, OMSCHR, BTWCODE, INKOOP, VERKOOP, VERKOOPINC, "
            "VOORRAAD, MULTIART, BARCODE) values (4001, 5, 'Accuboormachine', '2', 200, "
            "371.07438016528926, 449, 3, 'F', '8711111111111')");
    // Stored ex VAT to the cent, as an older price calculation left it.
    voerUit("insert into ARTIKEL2 (NR, GROEP, OMSCHR, BTWCODE, INKOOP, VERKOOP, VERKOOPINC, "
            "VOORRAAD, MULTIART, BARCODE) values (4002, 5, 'Bitset', '2', 2, 4.21, 5.10, 30, "
            "'F', '8722222222222')");
    NieuwePagina();
    struct Case
    {
        const char *naam;
        std::function<void(FrameVerkoopTest &)> zoek;
        const char *aantal;
        const char *prijs; // typed over the price shown; empty: left as shown
        const char *ex, *btw, *tot;
    };
    const Case cases[] = {
        {"449,00 by number", [](FrameVerkoopTest &t) { t.ZoekNr("4001"); }, "1", "", "371,07",
         "77,93", "449,00"},
        {"449,00 by description", [](FrameVerkoopTest &t) { t.ZoekOmschr("accuboor"); }, "1", "",
         "371,07", "77,93", "449,00"},
        {"449,00 by barcode", [](FrameVerkoopTest &t) { t.ZoekOmschr("8711111111111"); }, "1", "",
         "371,07", "77,93", "449,00"},
        {"5,10 by number", [](FrameVerkoopTest &t) { t.ZoekNr("4002"); }, "1", "", "4,21", "0,89",
         "5,10"},
        {"5,10 by description", [](FrameVerkoopTest &t) { t.ZoekOmschr("bitset"); }, "1", "",
         "4,21", "0,89", "5,10"},
        {"three at 5,10 by barcode", [](FrameVerkoopTest &t) { t.ZoekOmschr("8722222222222"); },
         "3", "", "12,64", "2,66", "15,30"},
        {"a price typed by hand is taken as typed", [](FrameVerkoopTest &t) { t.ZoekNr("4001"); },
         "1", "400", "400,00", "84,00", "484,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        voerUit("delete from TEMPVERK");
        NieuwePagina();
        meldingen().getoond.clear();
        c.zoek(*this);
        if (*c.prijs)
            pagina->EdPrijs->setText(c.prijs);
        pagina->cbAantal->setEditText(c.aantal);
        pagina->btAcceptClick();
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
        ASSERT_EQ(aantal("TEMPVERK"), 1);
        EXPECT_EQ(pagina->lbEx->text(), c.ex);
        EXPECT_EQ(pagina->lbBTW->text(), c.btw);
        EXPECT_EQ(pagina->lbTot->text(), c.tot);
    }
    // The line's own price incl VAT is the label's.
    voerUit("delete from TEMPVERK");
    NieuwePagina();
    ZoekNr("4001");
    pagina->btAcceptClick();
    EXPECT_DOUBLE_EQ(waarde("select VERKOOPINC from TEMPVERK").toDouble(), 449);
}

// A line shows the cent it is booked with: 1,5 x 3,00 less 15 % is 3,825, booked as 3,82 (a
// half to the even cent), never 3,83 beside totals that count 3,82. With 80,75 the lines add up
// to the 84,57 the totals say.
TEST_P(FrameVerkoopTest, EveryLineShowsTheCentItIsBookedWith)
{
    for (const auto &[prijs, aantal, korting] :
         {std::tuple{"3,00", "1,5", "15"}, std::tuple{"80,75", "1", "0"}}) {
        pagina->EdOmschr->setText("Arbeid");
        pagina->EdPrijs->setText(prijs);
        pagina->cbAantal->setEditText(aantal);
        pagina->cbKorting->setEditText(korting);
        pagina->btAcceptClick();
    }
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    ASSERT_EQ(aantal("TEMPVERK"), 2);
    EXPECT_EQ(pagina->lbEx->text(), "84,57");
    EXPECT_EQ(KolomTeksten(*pagina->DBGrid1->model(), "Totaal Ex"), QStringList({"3,82", "80,75"}));
}

TEST_P(FrameVerkoopTest, DeletingALineAsksFirst)
{
    ZoekNr("1001");
    pagina->btAcceptClick();
    ZoekNr("3001");
    pagina->btAcceptClick();
    ASSERT_EQ(aantal("TEMPVERK"), 2);
    pagina->DBGrid1->setCurrentIndex(pagina->DBGrid1->model()->index(0, 0));
    meldingen().antwoorden = {false};
    pagina->btWisRegelClick();
    EXPECT_EQ(meldingen().gevraagd.value(0), "De geselecteerde regel wissen?");
    EXPECT_EQ(aantal("TEMPVERK"), 2);
    meldingen().antwoorden = {true};
    pagina->btWisRegelClick();
    EXPECT_EQ(aantal("TEMPVERK"), 1);
    Bevestigingen[6] = '0';
    pagina->BtWisVerkoopClick();
    EXPECT_EQ(aantal("TEMPVERK"), 0) << "without the confirmation flag no question is asked";
    EXPECT_EQ(meldingen().gevraagd.size(), 2);
    EXPECT_EQ(pagina->lbTot->text(), "0,00");
}

TEST_P(FrameVerkoopTest, FailedRunKeepsProcessingBlockedAcrossPagesUntilCleared)
{
    int runs = 0;
    VerwerkUitkomst uitkomst = VerwerkUitkomst::Mislukt;
    ZetVerkoopVerwerker([&](TFrameVerkoop &) {
        ++runs;
        return uitkomst;
    });
    ZoekNr("1001");
    pagina->btAcceptClick();
    pagina->btVerwerkClick();
    EXPECT_FALSE(pagina->btVerwerk->isEnabled());
    EXPECT_FALSE(pagina->btAccept->isEnabled());

    NieuwePagina(); // the tab was left and shown again
    EXPECT_FALSE(pagina->btVerwerk->isEnabled());
    pagina->btVerwerkClick();
    EXPECT_EQ(runs, 1) << "a sale that failed partway is never processed twice";
    EXPECT_EQ(aantal("TEMPVERK"), 1);

    meldingen().antwoorden = {true};
    pagina->BtWisVerkoopClick();
    EXPECT_TRUE(pagina->btVerwerk->isEnabled());
    EXPECT_EQ(aantal("TEMPVERK"), 0);

    uitkomst = VerwerkUitkomst::Geslaagd;
    ZoekNr("3001");
    pagina->btAcceptClick();
    pagina->btVerwerkClick();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(aantal("TEMPVERK"), 0) << "a run without failure clears the sale";
    EXPECT_TRUE(pagina->btVerwerk->isEnabled());
}

// A sale whose last booking was not known (the answer to its commit lost, the server out of reach
// after it) is reported as what the server holds once it answers again, by the page's timer or at
// the next "Verwerk", without the clerk clearing it: made in full, it is cleared and the till is
// free; nothing of it made, it may be processed again and is then booked once.
TEST_P(FrameVerkoopTest, ASaleNotKnownIsReportedTruthfullyOnceTheServerAnswers)
{
    SluitPagina();
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    // Paid by PIN with a receipt: the sales rows are booked first, then the stock.
    ZetVerkoopVerwerker(MaakVerkoopVerwerker(
        [](QWidget *) {
            VerwerkInvoer invoer;
            invoer.pin = true;
            return std::optional<VerwerkInvoer>(invoer);
        },
        [](QWidget *) { return std::make_unique<GeenAfdrukken>(); }));
    struct Geval
    {
        const char *naam;
        OnbekendeCommit::Afloop afloop;
        int welkeCommit; // 1 the sales rows, 2 the stock
        bool doorTimer;  // else heard at the next "Verwerk"
        const char *gehoord;
    };
    const char *geheel = "De verkoop is toch geheel verwerkt.";
    const char *niets = "Van de verkoop is niets geboekt; u kunt hem opnieuw verwerken.";
    const Geval gevallen[] = {
        {"made, heard by the timer", OnbekendeCommit::Gemaakt, 2, true, geheel},
        {"made, heard at the next Verwerk", OnbekendeCommit::Gemaakt, 2, false, geheel},
        {"not made, heard by the timer", OnbekendeCommit::NietGemaakt, 1, true, niets},
        {"not made, heard at the next Verwerk", OnbekendeCommit::NietGemaakt, 1, false, niets},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        voerUit("delete from VERKOOP2");
        voerUit("update ARTIKEL2 set VOORRAAD = 500 where NR = 1001");
        NieuwePagina();
        ZoekNr("1001");
        pagina->btAcceptClick();
        ASSERT_EQ(aantal("TEMPVERK"), 1);
        {
            OnbekendeCommit onbekend(netwerk, geval.afloop, geval.welkeCommit);
            pagina->btVerwerkClick();
            ASSERT_TRUE(onbekend.gebeurd());
            ASSERT_TRUE(VerkoopOpen());
            EXPECT_TRUE(VerwerkenGeblokkeerd());
        }
        const bool gemaakt = geval.afloop == OnbekendeCommit::Gemaakt;
        ASSERT_EQ(aantal("VERKOOP2"), gemaakt ? 1 : 0) << "the server holds what the case says";
        meldingen().getoond.clear();
        if (geval.doorTimer)
            EXPECT_TRUE(
                QTest::qWaitFor([] { return !VerkoopOpen(); }, NaKijker::IntervalMs + 5000));
        else
            pagina->btVerwerkClick();
        EXPECT_FALSE(VerkoopOpen());
        EXPECT_EQ(meldingen().getoond, QStringList{geval.gehoord});
        EXPECT_FALSE(VerwerkenGeblokkeerd());
        if (!gemaakt) {
            EXPECT_EQ(aantal("TEMPVERK"), 1) << "the sale is still there to be processed";
            meldingen().getoond.clear();
            pagina->btVerwerkClick();
            EXPECT_TRUE(meldingen().getoond.isEmpty())
                << meldingen().getoond.join('|').toStdString();
        }
        EXPECT_EQ(aantal("TEMPVERK"), 0);
        EXPECT_EQ(rijen("select ARTNR, AANTAL, PIN from VERKOOP2"), "1001|1.000|T")
            << "booked once";
        EXPECT_EQ(rijen("select VOORRAAD from ARTIKEL2 where NR = 1001"), "499.000");
        EXPECT_EQ(waarde("select count(*) from NUMMERS where NAAM like 'Boeking %'").toInt(), 0);
    }
}

// A barcode scanner types an article number and Enter in milliseconds, faster than the statement
// that Enter starts: what is typed while the page is busy is handled afterwards, in order, each key
// where the focus is once the one before it has been handled, as if typed slowly: never lost,
// never merged into another field, never taken as a quantity.
TEST_P(FrameVerkoopTest, KeysTypedAheadAreHandledInOrderWhereTheyWereMeantFor)
{
    const int twintig[] = {1001, 1002, 3001, 1001, 1001, 1002, 3001, 3001, 1002, 1001,
                           1002, 1002, 1001, 3001, 1001, 1002, 3001, 1001, 1002, 1001};
    QString twintigScans;
    QStringList twintigRegels;
    for (int nr : twintig) {
        twintigScans += QString::number(nr) + "\r\r\r";
        twintigRegels << QString::number(nr) + "|1";
    }
    twintigRegels.sort();
    struct Case
    {
        const char *naam;
        QString toetsen;
        QString regels; // ARTNR|AANTAL, sorted
        QString melding;
        QString artNr;    // left in the entry
        bool focusAantal; // else on the article number
    };
    const Case cases[] = {
        {"twenty scans, each taken with Enter for quantity 1 and Enter for Accept", twintigScans,
         twintigRegels.join('\n'), "", "", false},
        {"a quantity typed after a scan", "1001\r3\r\r3001\r\r\r", "1001|3\n3001|1", "", "", false},
        {"an unknown number is said and the next scan replaces it", "999\r1002\r\r\r", "1002|1",
         "Niets gevonden met artikelnummer 999", "", false},
        {"Escape drops the article shown", "1001\r\0333001\r\r\r", "3001|1", "", "", false},
        {"Alt+A accepts before the next scan", "1001\r\001a1002\r\r\r", "1001|1\n1002|1", "", "",
         false},
        {"a description searched, then the next scan", "\tkookboek\r\r\r1001\r\r\r",
         "1001|1\n3001|1", "", "", false},
        {"the last scan waits for its quantity", "1001\r\r\r1002\r", "1001|1", "", "1002", true},
    };
    QWindow *venster = ToonInVenster();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        pagina->VerwijderTempVerkoop();
        meldingen().getoond.clear();
        ASSERT_TRUE(HeeftFocus(pagina->EdArtNr));
        tikVooruit(venster, c.toetsen);
        verwerkGetypt();
        EXPECT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK order by ARTNR, AANTAL", 0),
                  c.regels.toStdString());
        EXPECT_EQ(meldingen().getoond.join('|').toStdString(), c.melding.toStdString());
        EXPECT_EQ(pagina->EdArtNr->text().toStdString(), c.artNr.toStdString());
        EXPECT_TRUE(
            HeeftFocus(c.focusAantal ? static_cast<QWidget *>(pagina->cbAantal) : pagina->EdArtNr));
        EXPECT_EQ(pagina->cbAantal->currentText(), "1");
    }
    pagina->VerwijderTempVerkoop();
}

// The next customer's articles are scanned while the sale is being booked, the booking waiting
// for an article row that another workstation holds: they are handled once the booking and its
// clean-up are done, and make the next sale's first line.
TEST_P(FrameVerkoopTest, ScansForTheNextCustomerWaitForTheBookingAndOutliveItsCleanUp)
{
    ZetVerkoopVerwerker(MaakVerkoopVerwerker(
        [](QWidget *) {
            VerwerkInvoer invoer;
            invoer.pin = true; // a receipt and no cash booking: the stock is the only other step
            return std::optional<VerwerkInvoer>(invoer);
        },
        [](QWidget *) { return std::make_unique<GeenAfdrukken>(); }));
    QWindow *venster = ToonInVenster();
    for (const QChar toets : QString("1001\r\r\r")) { // typed slowly, each key handled
        tikVooruit(venster, toets);
        verwerkGetypt();
    }
    ASSERT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK", 0), "1001|1");

    std::atomic<bool> vast{false};
    std::atomic<bool> wachtte{false};
    const bool mysql = scratch->isMySQL();
    // The session the page books on: only its statement waiting is the booking waiting.
    QSqlQuery sessie(QSqlDatabase::database(module->Verbindingsnaam()));
    ASSERT_TRUE(sessie.exec(mysql ? "select connection_id()"
                                  : "select current_connection from RDB$DATABASE") &&
                sessie.next());
    const QString programma = sessie.value(0).toString();
    sessie.finish();
    std::thread werkplek([&] {
        const ZelkConnectionParams p{scratch->protocol(), scratch->host(), scratch->port(),
                                     scratch->database(), scratch->user(), scratch->password()};
        const QString id = QString::number(quintptr(QThread::currentThreadId()));
        const QString houder = "werkplek2-" + id, kijker = "kijker-" + id;
        if (openZelkConnection(p, houder).isEmpty() && openZelkConnection(p, kijker).isEmpty()) {
            QSqlDatabase db = QSqlDatabase::database(houder);
            db.transaction();
            QSqlQuery(db).exec("update ARTIKEL2 set BESTELD = BESTELD + 1 where NR = 1001");
            vast = true;
            // The booking's stock statement waits for the row: the server says so of the page's
            // own session (a server may still show the holder's update as running for a moment
            // after it has answered).
            const QString wacht =
                mysql ? "select count(*) from information_schema.processlist where COMMAND in "
                        "('Query', 'Execute') and ID = " +
                            programma + " and upper(INFO) like 'UPDATE ARTIKEL2%'"
                      : "select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                        "MON$ATTACHMENT_ID = " +
                            programma + " and MON$SQL_TEXT starting with 'Update ARTIKEL2'";
            const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!wachtte && std::chrono::steady_clock::now() < tot) {
                QSqlQuery q(QSqlDatabase::database(kijker));
                wachtte = q.exec(wacht) && q.next() && q.value(0).toInt() > 0;
            }
            tikVooruit(venster, "3001\r\r\r");
            db.rollback();
        }
        vast = true;
        closeZelkConnection(houder);
        closeZelkConnection(kijker);
    });
    while (!vast)
        QThread::msleep(5);
    tikVooruit(venster, "\001v"); // Alt+V: "&Verwerk"
    verwerkGetypt();
    werkplek.join();
    verwerkGetypt();
    EXPECT_TRUE(wachtte) << "the booking waited for the row";
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    EXPECT_EQ(rijen("select ARTNR, AANTAL from VERKOOP2", 0), "1001|1") << "the sale as it was";
    EXPECT_EQ(rijen("select NR, VOORRAAD from ARTIKEL2 where NR in (1001, 3001) order by NR", 0),
              "1001|499\n3001|10");
    EXPECT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK", 0), "3001|1")
        << "the next customer's first line";
    EXPECT_TRUE(HeeftFocus(pagina->EdArtNr));
    EXPECT_FALSE(VerwerkenGeblokkeerd());
}

// A scan of an article that does not exist shows a box; the scans typed behind it were typed
// before the box appeared and are not meant for it: the box waits for the clerk, and once it has
// been closed the scans behind it are handled in order, Escape included.
TEST_P(FrameVerkoopTest, ScansBehindAMessageWaitUntilTheClerkHasClosedIt)
{
    // Real message boxes; the clerk reads each one and closes it with Enter.
    zetMeldingen(nullptr);
    const auto terug = qScopeGuard([this] {
        auto gescript = std::make_unique<GescripteMeldingen>();
        m = toestand->meldingen = gescript.get();
        zetMeldingen(std::move(gescript));
    });
    QStringList gelezen;
    QTimer klerk;
    QObject::connect(&klerk, &QTimer::timeout, [this, &gelezen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("gelezen").toBool())
            return;
        box->setProperty("gelezen", true);
        gelezen << box->text();
        tikVooruit(box->windowHandle(), "\r");
        // The window manager gives the page back the focus once the box has gone.
        pagina->activateWindow();
    });
    klerk.start(10);
    QWindow *venster = ToonInVenster();
    tikVooruit(venster, "999\r1001\r\0331002\r\r\r");
    verwerkGetypt();
    EXPECT_EQ(gelezen, QStringList{"Niets gevonden met artikelnummer 999"});
    EXPECT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK", 0), "1002|1");
    EXPECT_TRUE(HeeftFocus(pagina->EdArtNr));
    EXPECT_EQ(pagina->EdArtNr->text(), "");
}

// The clerk presses Alt+V and scans the next customer's first article before the payment dialog
// has appeared: the scan was not typed for the dialog (its Enter would accept it, its digits fill
// a field), so it waits until the dialog has been answered and the sale booked, and then starts
// the next sale.
TEST_P(FrameVerkoopTest, ScansTypedBeforeThePaymentDialogWaitUntilItIsAnswered)
{
    ZetVerkoopVerwerker(MaakVerkoopVerwerker(
        VraagBetaalwijze, [](QWidget *) { return std::make_unique<GeenAfdrukken>(); }));
    QStringList gezien;
    QTimer klerk;
    QObject::connect(&klerk, &QTimer::timeout, [this, &gezien] {
        auto *dlg = qobject_cast<TdlgVerwerkVerkoop *>(QApplication::activeModalWidget());
        if (!dlg || dlg->property("beantwoord").toBool())
            return;
        dlg->setProperty("beantwoord", true);
        for (const QLineEdit *veld : dlg->findChildren<QLineEdit *>())
            if (veld->text().contains(QLatin1String("3001")))
                gezien << veld->objectName();
        dlg->cbPin()->setChecked(true); // a receipt and no cash booking
        dlg->OKBtn()->click();
        // The window manager gives the page back the focus once the dialog has gone.
        pagina->activateWindow();
    });
    klerk.start(10);
    QWindow *venster = ToonInVenster();
    for (const QChar toets : QString("1001\r\r\r")) { // typed slowly, each key handled
        tikVooruit(venster, toets);
        verwerkGetypt();
    }
    ASSERT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK", 0), "1001|1");
    tikVooruit(venster, "\001v3001\r\r\r"); // Alt+V: "&Verwerk", then the next scan at once
    verwerkGetypt();
    EXPECT_EQ(gezien, QStringList{}) << "the dialog got none of the scan";
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    EXPECT_EQ(rijen("select ARTNR, AANTAL from VERKOOP2", 0), "1001|1");
    EXPECT_EQ(rijen("select ARTNR, AANTAL from TEMPVERK", 0), "3001|1")
        << "the next customer's first line";
    EXPECT_TRUE(HeeftFocus(pagina->EdArtNr));
}

ZELK_ON_BOTH_SERVERS(FrameVerkoopTest);

// The sales reports and emptying the list need the managing right; correcting a sale's payment
// method is open to every user who sees the page, and refused where it runs to one who does not.
TEST_P(FrameVerkoopTest, HerstelPinContantStaatAanVoorIedereenDieDePaginaZiet)
{
    const QString bewaard = Rechten;
    struct Geval
    {
        QChar recht;
        bool beheer;
    } gevallen[] = {{QLatin1Char('1'), false}, {QLatin1Char('2'), true}};
    for (const Geval &g : gevallen) {
        Rechten = VolledigeRechten(30);
        Rechten[RechtPositie::Verkoop - 1] = g.recht;
        NieuwePagina();
        EXPECT_TRUE(pagina->HerstelPinContant->isEnabled()) << g.recht.toLatin1();
        EXPECT_EQ(pagina->NulstellenVerkooplijst->isEnabled(), g.beheer) << g.recht.toLatin1();
        EXPECT_EQ(pagina->AfdrukOmzetEnWinst->isEnabled(), g.beheer) << g.recht.toLatin1();
    }
    Rechten[RechtPositie::Verkoop - 1] = QLatin1Char('0');
    meldingen().getoond.clear();
    bool geopend = false;
    QTimer wachter;
    QObject::connect(&wachter, &QTimer::timeout, [&geopend] {
        if (QWidget *dialoog = QApplication::activeModalWidget()) {
            geopend = true;
            dialoog->close();
        }
    });
    wachter.start(10);
    EXPECT_FALSE(VerkoopRapportActies().HerstelPinContant(pagina.get()));
    EXPECT_FALSE(geopend);
    EXPECT_EQ(meldingen().getoond, QStringList{"Onvoldoende rechten."});
    Rechten = bewaard;
}
