/*
 * Tests the project invoice dialog and the project packing slip against a project-invoicing
 * fixture on both servers. No print dialog is ever shown: SetUp turns the printer prompt off for
 * both project print jobs, and each dialog gets vastleggen as its Toon callback, which records
 * what the print dialog was given, counts temporary rows with a negative FAKTNR, renders the
 * report's texts and reports success. Tests then compare those records, the dialog's result flags
 * and the table contents. PrinterInstellingen is global, so SetUp saves it and TearDown restores
 * it.
 */
#include "core/instellingen/printerinstelling.h"
#include "core/venster/dialoogplaatsing.h"
#include "platform/report/reportdocument.h"
#include "projects/facturering/dlgfaktuurproject.h"
#include "projects/facturering/projectfaktureringtest.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/documenten/dlgpakbon.h"

#include "support/plaatsing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What a print dialog was given, and what the database held while it was open.
struct Afdruk
{
    // Class name of the print dialog that received the document, such as TdlgFaktuur or
    // TdlgPakbon.
    QString soortDialoog;
    int faktnr = 0, klantnr = 0, soort = 0, rapportNr = 0;
    bool verzamel = false;
    // Rows in DEBIT and FAKTUUR with a negative FAKTNR while the dialog was open, which is how a
    // document without a number is held for printing.
    int tijdelijkeRijen = 0;
    // Trimmed texts of the rendered report, so tests can look for line descriptions and amounts.
    QStringList teksten;
};

// Refuses the printer prompt once it is open, as a user pressing Cancel.
void WeigerPrinterprompt()
{
    // Looks 10 ms later for a visible TdlgWijzigPrinterinstellingen and rejects it; when none is
    // open yet it schedules itself again, so it keeps polling until the prompt appears.
    QTimer::singleShot(10, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *prompt = qobject_cast<QDialog *>(w);
                prompt && prompt->isVisible() &&
                QLatin1String(w->metaObject()->className()) == "TdlgWijzigPrinterinstellingen") {
                prompt->reject();
                return;
            }
        WeigerPrinterprompt();
    });
}

} // namespace

class DlgFaktuurProjectTest : public ProjectFaktureringTest
{
protected:
    void SetUp() override
    {
        ProjectFaktureringTest::SetUp();
        // Saved so TearDown can undo what a test changes, such as turning the prompt back on.
        bewaardePrinters = PrinterInstellingen;
        // With DialoogTonen 0 for both project jobs no printer prompt waits for a user.
        for (const int job : {PrintopdrachtProjectFaktuur, PrintopdrachtProjectPakbon})
            PrinterInstellingen[size_t(job)].DialoogTonen = 0;
    }
    void TearDown() override
    {
        PrinterInstellingen = bewaardePrinters;
        ProjectFaktureringTest::TearDown();
    }

    // Records each print dialog, renders its document and reports it printed.
    ToonAfdrukDialoog vastleggen()
    {
        return [this](TdlgDocumentAfdruk &d) {
            Afdruk a;
            a.soortDialoog = d.metaObject()->className();
            a.faktnr = d.Faktnr;
            a.klantnr = d.Klantnr;
            a.soort = d.Soort;
            a.rapportNr = d.RapportNr;
            a.verzamel = d.Verzamel;
            // Counted while the print dialog is open, so temporary records that exist only for the
            // print are still in the tables.
            a.tijdelijkeRijen = waarde("select count(*) from DEBIT where FAKTNR < 0").toInt() +
                                waarde("select count(*) from FAKTUUR where FAKTNR < 0").toInt();
            // Only a report that prepares is rendered; otherwise teksten stays empty.
            if (d.Voorbereiden())
                for (const RecordedText &t : d.Rapport().render().texts())
                    a.teksten << t.text.trimmed();
            afdrukken << a;
            // Returning true reports the document as printed; the tests then expect
            // ResultaatGeprint in the dialog's result.
            return true;
        };
    }

    std::unique_ptr<TdlgFaktuurProject> dialoog(int project, const QString &soort = {})
    {
        auto d = std::make_unique<TdlgFaktuurProject>();
        d->ProjectNr = project;
        // The soort text picks the project kind; any other value, the empty default included,
        // gives an ordinary project.
        d->IsVerzamelProject = soort == "VERZAMEL";
        d->IsOfferteProject = soort == "OFFERTE";
        d->Toon = vastleggen();
        d->show();
        return d;
    }

    QList<Afdruk> afdrukken;
    decltype(PrinterInstellingen) bewaardePrinters;
};

TEST_P(DlgFaktuurProjectTest, ControlsFollowTheProject)
{
    project(6, "Offerte BV", "Offerte");
    regel(6, 0, "Advies", 1, 40, "2");
    project(7, "Gratis BV", "");
    regel(7, 0, "Garantie", 1, 0, "2");
    project(8, "Leeg BV", "");
    project(9, "Bakker, K.", "Verzamel");
    regel(9, 0, "5", 1, 75, "");

    struct Geval
    {
        int project;
        const char *soort;
        int betaalwijze;
        bool keuzes, overbrengen, ok;
        const char *knop;
    };
    // Per project: expected payment method, whether payment choices, moving to a collective
    // project and OK are enabled, and the OK button's text; project 8 has no lines, so OK stays
    // off.
    const Geval gevallen[] = {
        {5, "", BetalingDebiteur, true, true, true, "Print factuur"},
        {6, "OFFERTE", BetalingOfferte, false, false, true, "Print Offerte"},
        // Open lines of price 0: nothing to choose, yet an invoice of 0,00 can be made.
        {7, "", BetalingDebiteur, false, false, true, "Print factuur"},
        {8, "", BetalingDebiteur, false, false, false, "Print factuur"},
        {9, "VERZAMEL", BetalingDebiteur, true, false, true, "Print factuur"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.project);
        auto d = dialoog(g.project, g.soort);
        EXPECT_EQ(d->Betaalwijze(), g.betaalwijze);
        EXPECT_EQ(d->rbBetaalwijze->isEnabled(), g.keuzes);
        EXPECT_EQ(d->CheckBox1->isEnabled(), g.overbrengen);
        EXPECT_EQ(d->OKBtn->isEnabled(), g.ok);
        EXPECT_EQ(d->OKBtn->text().toStdString(), g.knop);
        EXPECT_FALSE(d->cbVerzamelprojecten->isEnabled());
    }

    voerUit("update PROJART set FAKTUURNR = 3 where OMSCHR = 'Arbeid'");
    auto d = dialoog(5);
    EXPECT_EQ(d->lbNummer->text(), "5");
    // The labels must agree: 25,00 in total less 5,00 already paid leaves 25,00 - 5,00 = 20,00 to
    // pay.
    EXPECT_EQ(d->lbTotaal->text(), "25,00");
    EXPECT_EQ(d->lbReedsBetaald->text(), "5,00");
    EXPECT_EQ(d->lbNogTeBetalen->text(), "20,00");
    d->ZetBetaalwijze(BetalingProForma);
    d->SetKnoppen();
    EXPECT_EQ(d->OKBtn->text(), "Print Pro Forma");
    // Moving asks for a collective project first.
    d->CheckBox1->click();
    EXPECT_EQ(d->OKBtn->text(), "Naar Verzamel");
    EXPECT_FALSE(d->rbBetaalwijze->isEnabled());
    EXPECT_TRUE(d->cbVerzamelprojecten->isEnabled());
    EXPECT_FALSE(d->OKBtn->isEnabled());
    // Only collective project 9 is offered, and choosing it enables OK.
    ASSERT_EQ(d->cbVerzamelprojecten->count(), 1);
    d->cbVerzamelprojecten->setCurrentIndex(0);
    EXPECT_TRUE(d->OKBtn->isEnabled());
    d->CancelBtn->click();
    // Cancel only closes: nothing moves, so project 9 still holds just its own line.
    EXPECT_EQ(d->result(), ResultaatGesloten);
    EXPECT_EQ(aantal("PROJART where NUMMER = 9"), 1);
}

// Opened from the project page, the dialog stands centred over the main window and whole on the
// screen at the size it shows with, which the project's data sets (a long customer name widens
// it).
TEST_P(DlgFaktuurProjectTest, StandsCentredOverTheMainWindow)
{
    voerUit("insert into KLANTEN (KLANTNR, NAAM) values (12, 'WAGENMAKERIJ WOUTERS-MEEUWSEN ')");
    const int klant = module->DoeDbQuery(6, {});
    ASSERT_GT(klant, 0);
    QWidget hoofd;
    const PlaatsingGeinstalleerd plaatsing(&hoofd);
    const QRect werk = hoofd.screen()->availableGeometry();
    // The main window takes part of the work area: on 1920 x 1080 it starts 240 by 135 in and is
    // 1920 - 240 - 480 = 1200 wide and 1080 - 135 - 360 = 585 high, leaving room to check
    // centring.
    hoofd.setGeometry(werk.adjusted(werk.width() / 8, werk.height() / 8, -werk.width() / 4,
                                    -werk.height() / 3));
    auto *pagina = new QWidget(&hoofd);
    (new QVBoxLayout(&hoofd))->addWidget(pagina);
    hoofd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd));

    TdlgFaktuurProject d(pagina);
    d.ProjectNr = 5;
    d.KlantSlot = klant;
    d.Toon = vastleggen();
    // Measured before showing, so the width after showing proves the long customer name widened
    // the dialog.
    const int leeg = d.sizeHint().width();
    d.show();
    QCoreApplication::processEvents();
    ASSERT_GT(d.width(), leeg) << "the name widens the dialog";
    // Centres may differ by one pixel, since halving an odd width or height rounds.
    const QPoint verschil = d.frameGeometry().center() - hoofd.frameGeometry().center();
    EXPECT_LE(std::abs(verschil.x()), 1) << verschil.x();
    EXPECT_LE(std::abs(verschil.y()), 1) << verschil.y();
    EXPECT_TRUE(werk.contains(d.frameGeometry()));
    d.close();
    module->Sluitquery(klant);
}

TEST_P(DlgFaktuurProjectTest, InvoicePrintsThroughTheInvoiceJob)
{
    auto d = dialoog(5);
    d->ZetBetaalwijze(BetalingPin);
    d->OKBtnClick();
    // Paid by PIN, the invoice is made, printed and closed, and takes the first invoice number.
    EXPECT_EQ(d->result(), ResultaatGesloten | ResultaatGemaakt | ResultaatGeprint);
    EXPECT_EQ(d->Faktnr, 1);
    ASSERT_EQ(afdrukken.size(), 1);
    const Afdruk &a = afdrukken.first();
    EXPECT_EQ(a.soortDialoog, "TdlgFaktuur");
    EXPECT_EQ(a.faktnr, 1);
    EXPECT_EQ(a.klantnr, 12);
    EXPECT_EQ(a.soort, 1);
    EXPECT_EQ(a.rapportNr, 7);
    EXPECT_FALSE(a.verzamel);
    // 25,00 and 29,10 are the amount without and with tax, as BEDRAGEX and BEDRAGINC hold them in
    // the collective-project test.
    for (const char *verwacht : {"Boormachine", "Arbeid", "25,00", "29,10", "ORD-5"})
        EXPECT_TRUE(a.teksten.contains(verwacht)) << verwacht << "\n"
                                                  << a.teksten.join('\n').toStdString();
    // The PIN payment books every sale row with both CONTANT and PIN set to T.
    EXPECT_EQ(rijen("select CONTANT, PIN from VERKOOP2 group by CONTANT, PIN"), "T|T");
}

TEST_P(DlgFaktuurProjectTest, RefusedPrinterPromptSaysWhereToPrintLater)
{
    // Turns the prompt back on for the invoice job only; TearDown restores the setting.
    PrinterInstellingen[PrintopdrachtProjectFaktuur].DialoogTonen = 1;
    auto d = dialoog(5);
    WeigerPrinterprompt();
    d->OKBtnClick();
    // The invoice is made but not printed, so ResultaatGeprint is missing and nothing was
    // recorded.
    EXPECT_EQ(d->result(), ResultaatGesloten | ResultaatGemaakt);
    EXPECT_TRUE(afdrukken.isEmpty());
    EXPECT_TRUE(
        meldingen().getoond.contains("Faktuur 1 kan alsnog worden afgedrukt vanuit Debiteuren"))
        << meldingen().getoond.join('\n').toStdString();
    meldingen().getoond.clear();
    // The invoice stands all the same.
    EXPECT_EQ(marks(5), "Arbeid|1|\nBoormachine|1|");
}

TEST_P(DlgFaktuurProjectTest, DocumentsWithoutNumberPrintTheirTemporaryRecord)
{
    // Each payment method that makes a document without an invoice number, with the Soort that
    // document prints as.
    const std::pair<int, int> gevallen[] = {
        {BetalingProForma, 2}, {BetalingOfferte, 3}, {BetalingOrderbevestiging, 4}};
    for (const auto &[betaalwijze, soort] : gevallen) {
        SCOPED_TRACE(betaalwijze);
        afdrukken.clear();
        auto d = dialoog(5);
        d->ZetBetaalwijze(betaalwijze);
        d->OKBtnClick();
        EXPECT_EQ(d->result(),
                  ResultaatGesloten | ResultaatGemaakt | ResultaatZonderNummer | ResultaatGeprint);
        // Faktnr -1 tells the caller no number was drawn, while the printed temporary record
        // carries a negative FAKTNR of its own.
        EXPECT_EQ(d->Faktnr, -1);
        ASSERT_EQ(afdrukken.size(), 1);
        EXPECT_LT(afdrukken[0].faktnr, 0);
        EXPECT_EQ(afdrukken[0].soort, soort);
        EXPECT_EQ(afdrukken[0].tijdelijkeRijen, 3); // its debtor row and two lines
        EXPECT_TRUE(afdrukken[0].teksten.contains("29,10"));
        // Closed: nothing of it is left, nothing booked, no number drawn.
        EXPECT_EQ(aantal("DEBIT"), 0);
        EXPECT_EQ(aantal("FAKTUUR"), 0);
    }
    // Across all three documents no sale was booked and the invoice counter stayed at 0.
    EXPECT_EQ(aantal("VERKOOP2"), 0);
    EXPECT_EQ(nummerFaktuur(), 0);
    EXPECT_EQ(marks(5), "Arbeid|null|\nBoormachine|null|");
}

TEST_P(DlgFaktuurProjectTest, MovesIntoTheChosenCollectiveProjectAndInvoicesIt)
{
    project(9, "Bakker, K.", "Verzamel");
    {
        auto d = dialoog(5);
        d->CheckBox1->click();
        d->cbVerzamelprojecten->setCurrentIndex(0);
        d->OKBtnClick();
        EXPECT_EQ(d->result(), ResultaatGesloten | ResultaatVerzameld);
        EXPECT_EQ(d->Faktnr, 0);
    }
    EXPECT_TRUE(afdrukken.isEmpty());
    // Both lines of project 5 now carry -1 and the collective project 9 where they were empty
    // before, and the project remark records the move.
    EXPECT_EQ(marks(5), "Arbeid|-1|9\nBoormachine|-1|9");
    EXPECT_TRUE(waarde("select OPM from PROJECT where NUMMER = 5")
                    .toString()
                    .endsWith("overgebracht naar verzamelproject 9-"));

    auto v = dialoog(9, "VERZAMEL");
    // The moved lines make up the 25,00 the collective project has to pay, which is then invoiced
    // as number 1.
    EXPECT_EQ(v->lbNogTeBetalen->text(), "25,00");
    v->OKBtnClick();
    ASSERT_EQ(afdrukken.size(), 1);
    EXPECT_TRUE(afdrukken[0].verzamel);
    EXPECT_EQ(afdrukken[0].faktnr, 1);
    EXPECT_TRUE(afdrukken[0].teksten.contains("29,10"))
        << afdrukken[0].teksten.join('\n').toStdString();
    EXPECT_EQ(rijen("select BEDRAGEX, BEDRAGINC from DEBIT"), "25.00|29.10");
}

// Open lines summing to 165,705 are shown as the collective line holds them once moved: 165,70.
TEST_P(DlgFaktuurProjectTest, ShowsWhatIsToBeInvoicedRoundedAsItIsBilled)
{
    project(8, "Vos", "");
    regel(8, 0, "Arbeid", 1, 165.705, "0");
    project(9, "Vos", "Verzamel");
    // 165,705 lies on half a cent and is shown as 165,70, the even cent, on the page text, in the
    // dialog and as the collective line's price.
    EXPECT_TRUE(NogTeFacturerenTekst().contains("165,70"));
    {
        auto d = dialoog(8);
        EXPECT_EQ(d->lbNogTeBetalen->text(), "165,70");
        d->CheckBox1->click();
        d->cbVerzamelprojecten->setCurrentIndex(0);
        d->OKBtnClick();
    }
    EXPECT_DOUBLE_EQ(waarde("select VERKPREX from PROJART where NUMMER = 9").toDouble(), 165.70);
}

TEST_P(DlgFaktuurProjectTest, PackingSlipFromATemporaryRecord)
{
    project(8, "Leeg BV", "");
    // Project 5 without a customer number and empty project 8 are refused, each with its own
    // message and without printing.
    const std::tuple<int, const char *, const char *> geweigerd[] = {
        {5, "", "Geen Klantnummer bekend."}, {8, "12", "Geen (nieuwe) data in project."}};
    for (const auto &[nummer, klant, melding] : geweigerd) {
        EXPECT_FALSE(DrukProjectPakbon(nummer, klant, nullptr, vastleggen()));
        EXPECT_EQ(meldingen().getoond, QStringList{melding});
        meldingen().getoond.clear();
    }
    EXPECT_TRUE(afdrukken.isEmpty());

    EXPECT_TRUE(DrukProjectPakbon(5, "12", nullptr, vastleggen()));
    ASSERT_EQ(afdrukken.size(), 1);
    const Afdruk &a = afdrukken.first();
    EXPECT_EQ(a.soortDialoog, "TdlgPakbon");
    // A packing slip prints from a temporary record with a negative FAKTNR, like the documents
    // without number.
    EXPECT_LT(a.faktnr, 0);
    EXPECT_EQ(a.klantnr, 12);
    EXPECT_EQ(a.rapportNr, 9);
    EXPECT_EQ(a.soort, 1);
    EXPECT_EQ(a.tijdelijkeRijen, 3);
    EXPECT_TRUE(a.teksten.contains("Boormachine"));
    // Nothing of the temporary record stays and nothing is booked; the project's lines stay
    // unmarked and its remark unchanged.
    EXPECT_EQ(aantal("DEBIT") + aantal("FAKTUUR") + aantal("VERKOOP2"), 0);
    EXPECT_EQ(marks(5), "Arbeid|null|\nBoormachine|null|");
    EXPECT_EQ(waarde("select OPM from PROJECT where NUMMER = 5").toString(), "begin");
}

ZELK_ON_BOTH_SERVERS(DlgFaktuurProjectTest);
