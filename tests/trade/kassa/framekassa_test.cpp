/*
 * Drives the cash page through its own widgets on each server kind: typing an amount, choosing a
 * code and a reason, pressing OK or Enter, then checking the grid, the messages, the number of
 * KASSA rows and the rendered cash list. SetUp builds and starts a fresh page for every test.
 * TearDown closes and frees the page before restoring the cash-list printer setting, ending any
 * file redirect and tearing down the base fixture. Boek is the one path the tests use to book, and
 * LijstTeksten renders the list report over the cash dataset slot to read back what was booked.
 * The last test routes the connection through a TCP relay so that commit answers get lost, and
 * checks that the page later reports what the server holds and books the mutation only once.
 */
#include "core/database/nakijker.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "support/onbekendecommit.h"
#include "support/verkoopdbtest.h"
#include "trade/kassa/framekassa.h"
#include "trade/kassa/kassa.h"
#include "trade/kassa/kassalijst.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class FrameKassaTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // All fifty confirmation flags start at '1'. The reset test shows that with its flag at
        // '1' the page asks first, and with it at '0' it does not ask.
        Bevestigingen = QString(50, '1');
        // Kept so TearDown can put back the cash-list printer setting, which the print test
        // changes.
        bewaard = PrinterInstellingen[PrintopdrachtKassalijst];
        pagina = std::make_unique<TFrameKassa>();
        pagina->InitFrame();
        // Started before every test, since the first test expects the user's name and the two
        // seeded cash codes to be showing already.
        pagina->Starten();
    }
    void TearDown() override
    {
        // The page is closed and freed before the base fixture's TearDown runs.
        pagina->Sluiten();
        pagina.reset();
        PrinterInstellingen[PrintopdrachtKassalijst] = bewaard;
        // An empty path ends the redirect to a PDF file that the print test sets up.
        ReportPrinter::redirectToFile({});
        VerkoopDbTest::TearDown();
    }
    void Boek(const QString &bedrag, const QString &code, const QString &wegens)
    {
        pagina->Edit2->setText(bedrag);
        // findText gives -1 for a code not in the list, so passing "" leaves the combo with no
        // selection. This is how the tests book with no code chosen.
        pagina->ComboBox2->setCurrentIndex(pagina->ComboBox2->findText(code));
        pagina->EditWegens->setText(wegens);
        pagina->Button1Click();
    }
    int rijenInGrid() const
    {
        // Returns -1 when the grid has no model, so that case cannot be mistaken for an empty grid
        // with 0 rows.
        return pagina->DBGrid1->model() ? pagina->DBGrid1->model()->rowCount() : -1;
    }
    QStringList LijstTeksten()
    {
        TdlgKassalijst lijst(module->Dataset(KassaSlot));
        // The texts are trimmed so that padded cells compare equal to plain strings such as
        // "0,00".
        QStringList teksten;
        for (const RecordedText &t : lijst.QuickRep1().render().texts())
            teksten << t.text.trimmed();
        return teksten;
    }

    std::unique_ptr<TFrameKassa> pagina;
    TPrinterInstelling bewaard;
};

TEST_P(FrameKassaTest, ManualBookingShowsInTheListAndTheTotal)
{
    EXPECT_EQ(pagina->Label5->text(), "Jan");
    EXPECT_EQ(pagina->ComboBox2->count(), 2) << "the seeded cash codes";
    EXPECT_EQ(rijenInGrid(), 0);
    pagina->TotaalInKassaExecute();
    // An empty register totals zero, printed after the euro sign in a fixed-width field.
    EXPECT_EQ(meldingen().getoond.value(0), QString("Totaal in de kassa : \u20AC       0,00"));
    const QStringList leeg = LijstTeksten();
    for (const char *t :
         {"Datum/tijd", "Door", "Code", "Omschrijving", "Bedrag", "0,00", "Afgedrukt door:", "Jan"})
        EXPECT_TRUE(leeg.contains(t)) << t << " in " << leeg.join('|').toStdString();

    // An amount typed positive under an out code is booked negative: "1.250,00" becomes -1250. The
    // list then shows "-1.250,00" and the total follows.
    Boek("1.250,00", "- Uitgaven", "Huur");
    EXPECT_EQ(rijenInGrid(), 1);
    const QAbstractItemModel *grid = pagina->DBGrid1->model();
    // Both the date/time column and the code column are centred, in the cells and in their
    // headers.
    for (int kolom : {0, 1}) { // Datum / tijd, Code
        EXPECT_EQ(grid->index(0, kolom).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignHCenter | Qt::AlignVCenter);
        EXPECT_EQ(
            grid->headerData(kolom, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignHCenter | Qt::AlignVCenter);
    }
    EXPECT_TRUE(pagina->Edit2->text().isEmpty()) << "the inputs are cleared after booking";
    // With no code the booking is refused with a message, and KASSA keeps its one row.
    Boek("5", "", "Koffie");
    EXPECT_EQ(meldingen().getoond.last(), "Geen code ingevuld?");
    EXPECT_EQ(aantal("KASSA"), 1);
    EXPECT_TRUE(LijstTeksten().contains("-1.250,00"));

    meldingen().getoond.clear();
    pagina->TotaalInKassaExecute();
    EXPECT_EQ(meldingen().getoond.value(0), QString("Totaal in de kassa : \u20AC  -1.250,00"));
}

TEST_P(FrameKassaTest, AMinusUnderAnOutCodeIsRefusedNotFlipped)
{
    // The opening balance of 332,82 gives the refused minus something to leave untouched.
    Boek("332,82", "+ Inkomsten", "Beginsaldo");
    Boek("-3", "- Uitgaven", "Parkeren ");
    EXPECT_EQ(meldingen().getoond.value(0), KassaInvoerMelding(KassaInvoerFout::MinBijUitCode));
    // A refused amount stays in the field, unlike a booked one, which is cleared.
    EXPECT_EQ(pagina->Edit2->text(), "-3") << "what was typed stays to be mended";
    EXPECT_EQ(aantal("KASSA"), 1);
    EXPECT_NEAR(KassaTotaal(), 332.82, 1e-6);

    // Typed without the sign, the same amount books out: 332.82 - 3 = 329.82.
    Boek("3", "- Uitgaven", "Parkeren ");
    EXPECT_NEAR(KassaTotaal(), 329.82, 1e-6);
}

TEST_P(FrameKassaTest, TheReasonShowsAllItsCharactersWithoutScrolling)
{
    // The page is resized and shown, and events are processed, so the layout gives the field its
    // real width.
    pagina->resize(400, 300);
    pagina->show();
    QCoreApplication::processEvents();
    QLineEdit *wegens = pagina->EditWegens;
    EXPECT_EQ(wegens->maxLength(), 25);
    // Wide enough for 25 wide characters in its bold font, besides its frame and margins.
    EXPECT_GE(wegens->width(), wegens->fontMetrics().horizontalAdvance(QString(25, 'X')) + 4);
}

TEST_P(FrameKassaTest, EnterAnywhereInTheInputGroupPressesOk)
{
    struct Case
    {
        const char *naam;
        QWidget *waar;
        const char *wegens;
        int rijen;
    };
    // Each case types 5 under the first code. The row counts add up (1, 2, 3), and the empty
    // reason in the last case books nothing, because Enter then does not reach OK.
    const Case cases[] = {
        {"in the amount", pagina->Edit2, "Wisselgeld", 1},
        {"on the code list", pagina->ComboBox2, "Koffie", 2},
        {"in the reason", pagina->EditWegens, "Fooi", 3},
        {"without a reason OK is not the default", pagina->ComboBox2, "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        pagina->Edit2->setText("5");
        pagina->ComboBox2->setCurrentIndex(0);
        pagina->EditWegens->setText(c.wegens);
        // The key event is sent straight to the case's widget, not through focus.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(c.waar, &enter);
        EXPECT_EQ(aantal("KASSA"), c.rijen);
    }
    // No message at all: neither the bookings nor the unanswered Enter in the last case produced a
    // refusal.
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
}

TEST_P(FrameKassaTest, ResetAsksOnlyWhenTheUserWantsIt)
{
    Boek("10", "+ Inkomsten", "Wisselgeld");
    // A "no" to the reset question leaves the one row in place.
    meldingen().antwoorden = {false};
    EXPECT_FALSE(pagina->VoerWeekActieUit(WeekActie::NulstellenKassa));
    EXPECT_EQ(meldingen().gevraagd.value(0), "Kassa bestand nulstellen?");
    EXPECT_EQ(aantal("KASSA"), 1);
    // With this flag cleared the second reset asks nothing (still one question asked), and it
    // empties both KASSA and the grid.
    Bevestigingen[7] = '0';
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::NulstellenKassa));
    EXPECT_EQ(meldingen().gevraagd.size(), 1);
    EXPECT_EQ(aantal("KASSA"), 0);
    EXPECT_EQ(rijenInGrid(), 0);
}

TEST_P(FrameKassaTest, PrintedListCountsAsDoneForTheWeekClose)
{
    QTemporaryDir map;
    ReportPrinter::redirectToFile(map.filePath("kassalijst.pdf"));
    // Printing runs to a file with no dialog and no preview, so only the return value decides
    // whether the list counts as printed.
    PrinterInstellingen[PrintopdrachtKassalijst].DialoogTonen = 0;
    PrinterInstellingen[PrintopdrachtKassalijst].Afdrukvoorbeeld = 0;
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::AfdrukkenKassalijst));
}

// A mutation whose outcome was not known (the answer to its commit lost, the server out of reach
// after it) is reported as what the server holds once it answers again, by the page's timer or at
// the next booking, without the clerk clearing anything: made, it is listed and never booked
// twice; not made, it is booked once when offered again.
TEST_P(FrameKassaTest, AMutationNotKnownIsReportedTruthfullyOnceTheServerAnswers)
{
    pagina->Sluiten();
    // The page is closed while the module is reconnected through the relay, then started again.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    pagina->Starten();
    struct Geval
    {
        const char *naam;
        OnbekendeCommit::Afloop afloop;
        bool doorTimer; // else heard at the next booking, the same mutation offered again
        const char *gehoord;
        bool merkWeg = false; // the server restarted and lost its last commits, the mark's too
    };
    const Geval gevallen[] = {
        {"made, heard by the timer", OnbekendeCommit::Gemaakt, true,
         "De kassamutatie van 12,50 (Fooi) is toch geboekt."},
        {"made, heard at the next booking", OnbekendeCommit::Gemaakt, false,
         "De vorige kassamutatie is toch geboekt; zij is niet nog eens geboekt."},
        {"not made, heard by the timer", OnbekendeCommit::NietGemaakt, true,
         "De kassamutatie van 12,50 (Fooi) is niet geboekt; u kunt haar opnieuw boeken."},
        {"not made, booked at the next booking", OnbekendeCommit::NietGemaakt, false, nullptr},
        {"lost with its mark, heard by the timer", OnbekendeCommit::NietGemaakt, true,
         "De kassamutatie van 12,50 (Fooi) is niet geboekt; u kunt haar opnieuw boeken.", true},
        {"lost with its mark, booked at the next booking", OnbekendeCommit::NietGemaakt, false,
         nullptr, true},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // Each case starts from an empty KASSA, a freshly started page and no messages.
        voerUit("delete from KASSA");
        pagina->Sluiten();
        pagina->Starten();
        meldingen().getoond.clear();
        {
            // The lost commit answer is made only inside this block. gebeurd confirms it took
            // place, and the booking is then left open, reported as not known.
            OnbekendeCommit onbekend(netwerk, geval.afloop);
            Boek("12,50", "+ Inkomsten", "Fooi");
            ASSERT_TRUE(onbekend.gebeurd());
            EXPECT_TRUE(KassaMutatieOpen());
            EXPECT_EQ(meldingen().getoond.value(0), KassaInvoerMelding(KassaInvoerFout::Onbekend));
            if (geval.merkWeg)
                voerUit("delete from NUMMERS where NAAM like 'Boeking %'");
        }
        // Here 1 or 0 is both the KASSA row count and the grid row count the case expects.
        const int gemaakt = geval.afloop == OnbekendeCommit::Gemaakt ? 1 : 0;
        ASSERT_EQ(aantal("KASSA"), gemaakt) << "the server holds what the case says";
        meldingen().getoond.clear();
        // Timer path: wait up to the check interval plus five seconds for the open mutation to
        // clear. Then exactly one message must tell its outcome, and an unmade mutation is booked
        // by hand.
        if (geval.doorTimer) {
            EXPECT_TRUE(
                QTest::qWaitFor([] { return !KassaMutatieOpen(); }, NaKijker::IntervalMs + 5000));
            EXPECT_EQ(meldingen().getoond, QStringList{geval.gehoord});
            EXPECT_EQ(rijenInGrid(), gemaakt);
            if (!gemaakt)
                Boek("12,50", "+ Inkomsten", "Fooi");
        } else {
            // Booking path: the same mutation is offered again. If it was made, a message says it
            // is not booked twice; if it was not, it is booked without any message.
            Boek("12,50", "+ Inkomsten", "Fooi");
            EXPECT_EQ(meldingen().getoond,
                      geval.gehoord ? QStringList{geval.gehoord} : QStringList{});
        }
        EXPECT_FALSE(KassaMutatieOpen());
        // One row with this amount and reason in every case shows that the mutation was booked
        // exactly once.
        EXPECT_EQ(rijen("select BEDRAG, WEGENS from KASSA", 2), "12.50|Fooi") << "booked once";
        EXPECT_EQ(rijenInGrid(), 1);
        // No 'Boeking' mark is left in NUMMERS, whichever way the outcome became known.
        EXPECT_EQ(waarde("select count(*) from NUMMERS where NAAM like 'Boeking %'").toInt(), 0);
    }
}

ZELK_ON_BOTH_SERVERS(FrameKassaTest);
