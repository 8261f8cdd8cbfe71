/*
 * Drives the purchase-order page TFrameBestelling and the deliveries page TFrameLeveringen through
 * their button handlers on an article database: proposal, extra orders, estimate, print, mail,
 * processing and delivery into stock. Further tests cover the progress dialog shown while the list
 * is built, the order-method dialog, the panel shares restored once a page is shown, and the
 * plain-text order mail. The pages share global state (Bestelling, Leveringen, Mailprog,
 * OrderVoetRegel, Kolbreedte, Paneelhoogte). The fixture resets or saves and restores these around
 * each test so no test sees another's slots or settings.
 */
#include "trade/bestellingen/bestellingdialogen.h"
#include "trade/bestellingen/bestelwerk.h"
#include "trade/bestellingen/framebestelling.h"
#include "trade/bestellingen/orderdocument.h"
#include "trade/leveringen/frameleveringen.h"

#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/voortgangdialoog.h"
#include "platform/db/zelkdataset.h"
#include "platform/report/reportpreview.h"
#include "support/artikeldbtest.h"
#include "support/qtafdruk.h"
#include "support/voorbeeldactie.h"

#include <QFont>
#include <QColor>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// The purchase-orders and deliveries pages, from articles below their minimum to stock.
class FrameBestellingTest : public ArtikelDbTest
{
protected:
    // Fixture: one supplier ABC with a customer number and mail address, and article 1 with stock
    // 1, minimum 8 and VPE 6, so its shortage of 7 rounds up to 2 units. There is one extra order
    // for ABC, and the order counter stands at 40, so the first order drawn is 41.
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        // The globals are saved before the test changes them and restored in TearDown.
        opgeslagenMailprog = Mailprog;
        opgeslagenVoet = OrderVoetRegel;
        // Clearing the page states drops dataset slots and numbers left by an earlier test.
        Bestelling = {};
        Leveringen = {};
        voerUit("insert into LEVER (KORT, LANG) values ('ABC', 'Groothandel Abc')");
        voerUit("insert into LEVERX (KORT, BRIMONR, EMAIL) values ('ABC', 'K-77', 'order@abc.nl')");
        artikel(1, "Bout",
                "LEVER1, ARTNR1, PRIJS1, VOORRAAD, MINVOORR, VPE, BESTELHV, BESTELD, BESTELDIRECT, "
                "INKOOP",
                "'ABC', 'B-1', 3, 1, 8, 6, 1, 0, 0, 0.5");
        voerUit("insert into EXTRBEST (LEV, OMSCHR, BESTELNR, AANTAL, STUKPR, DATUM) values "
                "('ABC', 'Catalogus', 'C-9', 1, 0, current_date)");
        voerUit("update NUMMERS set WAARDE = 40 where NAAM = 'Order'");
    }
    void TearDown() override
    {
        // Sluiten runs while the page still exists; only then is it destroyed, before the base
        // fixture tears the database down.
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        if (leveringen)
            leveringen->Sluiten();
        leveringen.reset();
        Mailprog = opgeslagenMailprog;
        OrderVoetRegel = opgeslagenVoet;
        ArtikelDbTest::TearDown();
    }
    // InitFrame must come before Starten, as the main window calls them.
    TFrameBestelling &open()
    {
        pagina = std::make_unique<TFrameBestelling>();
        pagina->InitFrame();
        pagina->Starten();
        return *pagina;
    }
    // Walks the pending list's dataset in place, so the cursor ends after the last row.
    QStringList lijst()
    {
        QStringList uit;
        ZelkDataset *ds = dmZelkDatabase->Dataset(Bestelling.lijstSlot);
        for (ds->first(); !ds->eof(); ds->next())
            uit << ds->fieldByName("OMSCHR").asString().trimmed() + ":" +
                       ds->fieldByName("AANTAL").asString();
        return uit;
    }

    std::unique_ptr<TFrameBestelling> pagina;
    std::unique_ptr<TFrameLeveringen> leveringen;
    int opgeslagenMailprog = 0;
    // Its type follows OrderVoetRegel, whatever that is declared as.
    decltype(OrderVoetRegel) opgeslagenVoet;
};

TEST_P(FrameBestellingTest, ProposalWithExtraOrdersPrintProcessAndDeliver)
{
    TFrameBestelling &p = open();
    // Button4 fills the supplier list; the title carries the supplier count and column 3,
    // "Direct", is drawn red and bold.
    p.Button4Click();
    EXPECT_EQ(p.GroupBox19->title(),
              QStringLiteral("Leveranciers bij wie moet worden besteld (1):"));
    QAbstractItemModel *leveranciers = p.DBGrid5->model();
    EXPECT_EQ(leveranciers->headerData(3, Qt::Horizontal).toString(), "Direct");
    EXPECT_EQ(leveranciers->headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_TRUE(leveranciers->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    ASSERT_TRUE(p.Button5->isEnabled());
    // The one question, whether to add the extra orders, is answered yes.
    meldingen().antwoorden = {true};
    p.Button5Click();
    EXPECT_EQ(meldingen().gevraagd,
              QStringList{"Er zijn extra bestellingen voor deze leverancier.\n\rBijvoegen?"});
    // Article 1 becomes 2 units of 6, followed by the extra order "Catalogus".
    EXPECT_EQ(lijst(), (QStringList{"Bout (à 6):2", "Catalogus:1"}));
    EXPECT_EQ(p.GroupBox20->title(), QStringLiteral("Bestellingen bij: ABC"));
    EXPECT_TRUE(p.Button7->isEnabled());
    EXPECT_FALSE(p.Button13->isEnabled());

    // The estimate in the workstation's format.
    p.Button6Click();
    EXPECT_EQ(meldingen().getoond.last(), QStringLiteral("Totaalbedrag bestellingen =      6,00"));

    // Closing the preview without printing leaves processing off; printing turns it on. The
    // page number stands in the footer: "Blz. 1" and "van 1".
    QStringList teksten;
    InVoorbeeld([&teksten](ReportPreview &v) {
        for (const RecordedText &t : v.document().texts())
            teksten << t.text;
    });
    // The first print run only previews; it still draws order number 41 but does not enable
    // processing (Button13).
    p.Button7Click();
    EXPECT_TRUE(teksten.contains("Blz. 1")) << teksten.join('|').toStdString();
    EXPECT_TRUE(teksten.contains("van 1"));
    EXPECT_FALSE(teksten.contains("pag. 1 van 1"));
    EXPECT_FALSE(p.Button13->isEnabled());
    EXPECT_EQ(Bestelling.ordernr, 41);
    // This time the hook presses print, which writes the PDF and enables processing; the order
    // keeps number 41.
    InVoorbeeld([](ReportPreview &v) { v.printButton()->click(); });
    p.Button7Click();
    EXPECT_TRUE(p.Button13->isEnabled());
    EXPECT_TRUE(QFileInfo(pdfMap.filePath("afdruk.pdf")).size() > 0);
    // The mail carries the number of the printed order; the SMTP dialog opens on the text when
    // the supplier has an address, else on the recipients.
    Mailprog = 1;
    QStringList focus;
    // The function is captured by reference so it can reschedule itself every 10 ms until the SMTP
    // dialog is visible; it then records the widget with focus and rejects the dialog, which ends
    // the poll.
    std::function<void()> kijkFocus = [&focus, &kijkFocus] {
        QTimer::singleShot(10, [&focus, &kijkFocus] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("TdlgMySmtpMailer") && w->isVisible()) {
                    focus << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
                    static_cast<QDialog *>(w)->reject();
                    return;
                }
            kijkFocus();
        });
    };
    kijkFocus();
    p.Button14Click();
    // Without a supplier address the dialog must open on the recipients field instead of the text.
    voerUit("update LEVERX set EMAIL = '' where KORT = 'ABC'");
    kijkFocus();
    p.Button14Click();
    EXPECT_EQ(focus, (QStringList{"MemoText", "MemoAan"}));
    Mailprog = 2;
    // With Mailprog 2 the mail takes another route; the order number and the counter both stay at
    // 41.
    p.Button14Click();
    EXPECT_EQ(Bestelling.ordernr, 41);
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Order'").toInt(), 41);

    // Processing empties the pending list, closes the supplier grid, books 2 units on order, puts
    // both lines under order 41 and removes the extra order taken in.
    p.Button13Click();
    EXPECT_FALSE(p.Button13->isEnabled());
    EXPECT_EQ(lijst(), QStringList());
    // The supplier list is closed: no count stands above it any more.
    EXPECT_EQ(p.DBGrid5->model(), nullptr);
    EXPECT_EQ(p.GroupBox19->title(),
              QStringLiteral("Alle leveranciers bij wie iets moet worden besteld:"));
    EXPECT_EQ(waarde("select count(*) from BESTEL where BESTELNR = 41").toInt(), 2);
    EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 1").toDouble(), 2);
    EXPECT_EQ(aantal("EXTRBEST"), 0);

    // Delivered in full on the deliveries page: 2 units of 6 into stock.
    leveringen = std::make_unique<TFrameLeveringen>();
    leveringen->InitFrame();
    leveringen->Starten();
    ASSERT_GT(Leveringen.lijstSlot, 0);
    EXPECT_EQ(dmZelkDatabase->Dataset(Leveringen.lijstSlot)->recordCount(), 1);
    leveringen->Button1Click();
    leveringen->OKBtnClick();
    EXPECT_EQ(waarde("select VOORRAAD from ARTIKEL2 where NR = 1").toDouble(), 13);
    EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 1").toDouble(), 0);
    EXPECT_EQ(waarde("select count(*) from BESTEL").toInt(), 0);
    EXPECT_EQ(dmZelkDatabase->Dataset(Leveringen.regelSlot)->recordCount(), 0);
}

// Counts how often a window is shown.
class ToonTeller : public QObject
{
public:
    int getoond = 0;

protected:
    // Returns false so the show event still reaches the dialog; the filter only counts.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++getoond;
        return false;
    }
};

TEST_P(FrameBestellingTest, MakingTheListShowsItsProgressPerCandidate)
{
    // A second candidate with shortage 5 makes two steps, so the bar's maximum must be set to 2.
    artikel(2, "Moer", "LEVER1, ARTNR1, PRIJS1, VOORRAAD, MINVOORR, VPE, BESTELHV, BESTELD",
            "'ABC', 'M-1', 1, 0, 5, 1, 1, 0");
    TFrameBestelling &p = open();
    p.Button4Click();
    TdlgVoortgang *dlg = dlgVoortgang();
    // The title and range are set to other values first, so the checks prove that Button5 sets
    // them itself.
    dlg->setWindowTitle(QString());
    dlg->ProgressBar1->setRange(0, 99);
    ToonTeller teller;
    dlg->installEventFilter(&teller);
    QList<std::pair<int, int>> stappen;
    QMetaObject::Connection c = QObject::connect(
        dlg->ProgressBar1, &QProgressBar::valueChanged, [&stappen, dlg](int waarde) {
            stappen.append({waarde, dlg->ProgressBar1->maximum()});
        });
    // Declining the extra orders leaves only the two article lines.
    meldingen().antwoorden = {false};
    p.Button5Click();
    QObject::disconnect(c);
    dlg->removeEventFilter(&teller);
    EXPECT_EQ(teller.getoond, 1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Overbrengen records..."));
    // One step per candidate, up to the count of candidates.
    ASSERT_GE(stappen.size(), 2);
    // Only the last two steps are checked, since the bar may report earlier values while it is
    // being reset.
    EXPECT_EQ(stappen.mid(stappen.size() - 2), (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(dlg->isHidden());
    EXPECT_EQ(lijst().size(), 2);
}

// Each question of a run starts on "Beide", whatever the one before it was answered.
TEST_P(FrameBestellingTest, OrderMethodQuestionStartsOnBoth)
{
    TFrameBestelling &p = open();
    // A previous answer of 0 must not carry over into the next question.
    Bestelling.bestelwijze = 0;
    int keuze = -1;
    // Polls every 10 ms until the dialog is visible, reads the choice it opened on and accepts it.
    std::function<void()> antwoord = [&keuze, &antwoord] {
        QTimer::singleShot(10, [&keuze, &antwoord] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TdlgBestelwijze *>(w); d && d->isVisible()) {
                    keuze = d->Keuze();
                    d->accept();
                    return;
                }
            antwoord();
        });
    };
    antwoord();
    BestelwijzeVraag vraag;
    vraag.omschr = QStringLiteral("Bout");
    vraag.spoed = 2;
    vraag.tekort = 4;
    // The dialog starts on 2 ("Beide") and VraagBestelwijze returns that accepted choice.
    EXPECT_EQ(p.VraagBestelwijze(QStringLiteral("Groothandel Abc"), vraag), 2);
    EXPECT_EQ(keuze, 2);
}

// The main window starts a page before it has shown it at its size; the panels take their stored
// shares of the page once it has, and a share that squeezed a panel to a few pixels is not kept.
TEST_P(FrameBestellingTest, PanelsTakeTheirSharesOnceThePageIsShownAtItsSize)
{
    const TKolbreedte bewaardeBreedte = Kolbreedte;
    const TPaneelhoogte bewaardeHoogte = Paneelhoogte;
    struct Case
    {
        const char *naam;
        int opgeslagen, verwacht;
    };
    // A stored 30% is used as is; a stored 3% counts as squeezed and is replaced by 50% for the
    // order panel's height and 40% for the deliveries panel's width.
    const Case cases[] = {
        {"a stored share", 30, 30},
        {"a squeezed panel", 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        Paneelhoogte.Bestellingen = c.opgeslagen;
        Kolbreedte.Leveringen = c.opgeslagen;
        QWidget venster;
        venster.resize(1000, 700);
        auto *vak = new QVBoxLayout(&venster);
        pagina = std::make_unique<TFrameBestelling>(&venster);
        leveringen = std::make_unique<TFrameLeveringen>(&venster);
        // Each page is started inside the layout before the window is shown, as the main window
        // does.
        for (TZelkFrame *p : {static_cast<TZelkFrame *>(pagina.get()),
                              static_cast<TZelkFrame *>(leveringen.get())}) {
            p->InitFrame();
            vak->addWidget(p);
            p->Starten();
        }
        QApplication::processEvents();
        venster.show();
        // The two rounds of events after show let the layout size the pages and the pages apply
        // their shares.
        QApplication::processEvents();
        QApplication::processEvents();

        const int hoogte = pagina->height();
        EXPECT_GT(hoogte, 200);
        EXPECT_NEAR(pagina->Panel11->height(),
                    hoogte * (c.verwacht > 0 ? c.verwacht : 50) / 100.0, 2);
        const int breedte = leveringen->width();
        EXPECT_NEAR(leveringen->Panel3->width(),
                    breedte * (c.verwacht > 0 ? c.verwacht : 40) / 100.0, 2);

        // Left as shown, the pages keep what they show.
        pagina->Sluiten();
        leveringen->Sluiten();
        EXPECT_EQ(Paneelhoogte.Bestellingen, c.verwacht > 0 ? c.verwacht : 50);
        EXPECT_EQ(Kolbreedte.Leveringen, c.verwacht > 0 ? c.verwacht : 40);
        pagina.reset();
        leveringen.reset();
    }
    // The layout globals are restored by hand, since SetUp and TearDown do not save them.
    Kolbreedte = bewaardeBreedte;
    Paneelhoogte = bewaardeHoogte;
}

TEST_P(FrameBestellingTest, MailTextCarriesTheNumberInItsFooterAndColumns)
{
    // The '#' in the footer line is replaced by the order number.
    OrderVoetRegel = {QStringLiteral("Order # graag snel"), {}, {}};
    OrderLeverancier lev;
    lev.Naam = QStringLiteral("Groothandel Abc");
    lev.Klantnr = QStringLiteral("K-77");
    const QList<QVariantMap> regels{
        {{"BRIMONR", 12}, {"LEVNR", "B-1"}, {"AANTAL", 2.5}, {"OMSCHR", "Bout"}},
        {{"BRIMONR", QString()}, {"LEVNR", "C-9"}, {"AANTAL", 1}, {"OMSCHR", "Cat"}}};
    // The date prints as dd-MM-yyyy. Columns are line number, article number, supplier number,
    // quantity with decimal comma and description; the extra line without BRIMONR leaves the
    // article column blank. The mail ends on an empty line.
    const OrderMail mail =
        OrderMailTekst(41, lev, regels, QStringLiteral("Zelk"), QDate(2026, 3, 7));
    EXPECT_EQ(mail.onderwerp, QStringLiteral("Zelk - Order 41 (Groothandel Abc)"));
    EXPECT_TRUE(mail.regels.contains(QStringLiteral("OrderNr: 41")));
    EXPECT_TRUE(mail.regels.contains(QStringLiteral("Datum  : 07-03-2026")));
    EXPECT_TRUE(mail.regels.contains(QStringLiteral("  1       12  B-1                2,5  Bout")));
    EXPECT_TRUE(mail.regels.contains(QStringLiteral("  2           C-9                  1  Cat")));
    EXPECT_EQ(mail.regels.last(), QString());
    EXPECT_TRUE(mail.regels.contains(QStringLiteral("Order 41 graag snel")));
}

} // namespace

ZELK_ON_BOTH_SERVERS(FrameBestellingTest);
