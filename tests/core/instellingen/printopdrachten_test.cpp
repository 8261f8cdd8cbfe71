/*
 * Checks how print job records in PrinterInstellingen are applied to reports, matched against
 * installed printers and trays, edited in the record frame and in the two dialogs, and used when a
 * report is printed. The fixture saves the whole array, resets every record to its built-in values
 * and replaces the system printer list with two printers, Kantoor as default and Magazijn with
 * trays numbered 256 and 257. TearDown puts back the array, the real printer list and the PDF
 * folder. Tests reach a window's controls through kind, by the object names their forms give them.
 */
#include "core/admin/printers/dlgprinterinstellingen.h"
#include "core/admin/printers/dlgwijzigprinterinstellingen.h"
#include "core/admin/printers/frameprinterwijzigingen.h"
#include "core/admin/printers/printertest.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/venster/zelkframe.h"
#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"
#include "platform/print/reportprinter.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/text/windowscolor.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A control of a window, by the name its form gives it.
template <class T> T *kind(QObject &window, const char *name)
{
    // A missing control fails the test with its name in the message; the null pointer is still
    // returned.
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class PrintJobs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = PrinterInstellingen;
        // Default-constructed records mean a test sees only its own edits, not stored jobs.
        PrinterInstellingen.fill(TPrinterInstelling());
        // The replacement gives the installed names, then the default printer, then each printer's
        // trays; Kantoor is index 0 and Magazijn index 1, which the printerindex checks below rely
        // on.
        PrinterList::replace(PrinterList::Replacement{
            {QStringLiteral("Kantoor"), QStringLiteral("Magazijn")},
            QStringLiteral("Kantoor"),
            {{QStringLiteral("Magazijn"),
              {{QStringLiteral("auto"), 256, QStringLiteral("auto")},
               {QStringLiteral("tray-2"), 257, QStringLiteral("tray-2")}}}}});
    }
    void TearDown() override
    {
        PrinterInstellingen = saved_;
        PrinterList::replace(std::nullopt);
        PdfBestand::setFolder({});
    }

private:
    // Same type as PrinterInstellingen, one slot more than AantalPrintopdrachten, so the whole
    // array is restored as it was.
    std::array<TPrinterInstelling, AantalPrintopdrachten + 1> saved_;
};

TEST_F(PrintJobs, StelPrinterInAppliesTheJobToAReport)
{
    using Paper = ReportPageSetup::Paper;
    struct Case
    {
        const char *name;
        std::function<void(TPrinterInstelling &)> job;
        std::function<void(const Report &)> check;
    };
    // Each case edits record 17 and checks the report after StelPrinterIn; fontattributen 1 | 4
    // sets bold and underline but not italic, and fontkleur 0x0000FF is red because a Windows
    // colour keeps red in its low byte.
    const Case cases[] = {
        {"built-in record: A4 portrait with its margins and font", [](TPrinterInstelling &) {},
         [](const Report &r) {
             EXPECT_EQ(r.page.paper, Paper::A4);
             EXPECT_EQ(r.page.orientation, QPageLayout::Portrait);
             EXPECT_EQ(r.page.marginsMm, QMarginsF(10, 15, 10, 20));
             EXPECT_EQ(r.page.printerIndex, -1);
             EXPECT_EQ(r.font.family(), QStringLiteral("Arial"));
             EXPECT_EQ(r.font.pointSize(), 10);
         }},
        {"A5 landscape on the second printer",
         [](TPrinterInstelling &j) {
             j.papierformaat = "A5";
             j.orientatie = 1;
             j.printerindex = 1;
         },
         [](const Report &r) {
             EXPECT_EQ(r.page.paper, Paper::A5);
             EXPECT_EQ(r.page.orientation, QPageLayout::Landscape);
             EXPECT_EQ(r.page.printerIndex, 1);
         }},
        {"custom word gives a custom size",
         [](TPrinterInstelling &j) { j.papierformaat = "Custom (afmetingen hieronder)"; },
         [](const Report &r) { EXPECT_EQ(r.page.paper, Paper::Custom); }},
        {"default word keeps the printer's paper",
         [](TPrinterInstelling &j) { j.papierformaat = "Default (volgens printerinstelling)"; },
         [](const Report &r) { EXPECT_EQ(r.page.paper, Paper::PrinterDefault); }},
        {"the search is case-sensitive", [](TPrinterInstelling &j) { j.papierformaat = "a4"; },
         [](const Report &r) { EXPECT_EQ(r.page.paper, Paper::PrinterDefault); }},
        {"a later match wins", [](TPrinterInstelling &j) { j.papierformaat = "Custom A4"; },
         [](const Report &r) { EXPECT_EQ(r.page.paper, Paper::Custom); }},
        {"BinNr 0 keeps the report's own tray", [](TPrinterInstelling &j) { j.BinNr = 0; },
         [](const Report &r) { EXPECT_EQ(r.page.bin, 3); }},
        {"BinNr 260 requests bin 260", [](TPrinterInstelling &j) { j.BinNr = 260; },
         [](const Report &r) { EXPECT_EQ(r.page.bin, 260); }},
        {"font style bits and Windows colour",
         [](TPrinterInstelling &j) {
             j.fontnaam = "Courier";
             j.fontgrootte = 8;
             j.fontattributen = 1 | 4;
             j.fontkleur = 0x0000FF;
         },
         [](const Report &r) {
             EXPECT_EQ(r.font.family(), QStringLiteral("Courier"));
             EXPECT_EQ(r.font.pointSize(), 8);
             EXPECT_TRUE(r.font.bold());
             EXPECT_FALSE(r.font.italic());
             EXPECT_TRUE(r.font.underline());
             EXPECT_EQ(r.fontColor, QColor(Qt::red));
         }},
        {"copies, custom size and label grid are left to the caller",
         [](TPrinterInstelling &j) {
             j.kopieen = 5;
             j.PaginaHoogte = 40;
             j.kolommen = 3;
         },
         [](const Report &r) {
             EXPECT_EQ(r.page.copies, 1);
             EXPECT_EQ(r.page.customMm, QSizeF());
             EXPECT_EQ(r.page.columns, 1);
         }},
    };
    // The paper word is searched case-sensitively: a4 finds nothing and falls back to the
    // printer's paper, while Custom A4, holding both Custom and A4, ends as Custom.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Record 17 is reset for every case, so no case inherits another's edits.
        PrinterInstellingen[17] = TPrinterInstelling();
        c.job(PrinterInstellingen[17]);
        Report report;
        // Bin 3 is preset so the BinNr 0 case can show that the report's own tray is left alone.
        report.page.bin = 3;
        StelPrinterIn(17, report);
        c.check(report);
    }
}

TEST_F(PrintJobs, AJobPrintsOnThePaperItsLayoutIsMadeForUnlessItNamesOne)
{
    using Paper = ReportPageSetup::Paper;
    using O = QPageLayout::Orientation;
    struct Case
    {
        const char *name;
        Paper layoutPaper;
        O layoutOrientation;
        const char *papierformaat;
        int orientatie;
        Paper paper;
        O orientation;
    };
    // An empty paper word keeps the layout's paper; orientatie 0 keeps the layout's orientation,
    // so a landscape list stays landscape even with A4 named, while 1 turns a portrait layout to
    // landscape.
    const Case cases[] = {
        {"no paper word: the A5 receipt stays A5", Paper::A5, O::Portrait, "", 0, Paper::A5,
         O::Portrait},
        {"a named paper wins over the layout's", Paper::A5, O::Portrait, "A4", 0, Paper::A4,
         O::Portrait},
        {"the default word takes the printer's paper", Paper::A5, O::Portrait,
         "Default (volgens printerinstelling)", 0, Paper::PrinterDefault, O::Portrait},
        {"portrait keeps a landscape list whole", Paper::A4, O::Landscape, "A4", 0, Paper::A4,
         O::Landscape},
        {"landscape turns a portrait layout", Paper::A5, O::Portrait, "", 1, Paper::A5,
         O::Landscape},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrinterInstellingen[17] = TPrinterInstelling();
        PrinterInstellingen[17].papierformaat = QString::fromUtf8(c.papierformaat);
        PrinterInstellingen[17].orientatie = c.orientatie;
        Report report;
        report.page.paper = c.layoutPaper;
        report.page.orientation = c.layoutOrientation;
        StelPrinterIn(17, report);
        EXPECT_EQ(report.page.paper, c.paper);
        EXPECT_EQ(report.page.orientation, c.orientation);
    }
}

TEST_F(PrintJobs, ControleerPrintersMatchesInstalledPrintersOrFallsBackToTheDefault)
{
    PrinterInstellingen[1].printernaam = "magazijn";
    PrinterInstellingen[2].printernaam = "Oude printer";
    PrinterInstellingen[2].printerindex = 4;
    PrinterInstellingen[50].printernaam = "Kantoor";
    // Names match without regard to case: magazijn finds Magazijn at index 1 and keeps its stored
    // spelling, Oude printer is not installed and falls back to -1 under the name Default printer,
    // and Kantoor gets 0.
    ControleerPrinters();
    EXPECT_EQ(PrinterInstellingen[1].printerindex, 1);
    EXPECT_EQ(PrinterInstellingen[1].printernaam, QStringLiteral("magazijn"));
    EXPECT_EQ(PrinterInstellingen[2].printerindex, -1);
    EXPECT_EQ(PrinterInstellingen[2].printernaam, QStringLiteral("Default printer"));
    EXPECT_EQ(PrinterInstellingen[50].printerindex, 0);
}

TEST_F(PrintJobs, TrayListAndChoosingATray)
{
    // A name with text after it still finds Magazijn's trays; Kantoor has no trays in the
    // replacement list, so its list is empty.
    const Papierlades lades = LeesPapierlades(QStringLiteral("Magazijn on usb://1"));
    EXPECT_EQ(lades.namen, (QStringList{"auto", "tray-2"}));
    EXPECT_EQ(lades.nummers, (QStringList{"256", "257"}));
    EXPECT_TRUE(LeesPapierlades(QStringLiteral("Kantoor")).namen.isEmpty());

    TPrinterInstelling r;
    // Index 1 takes the name tray-2 and the number 257, read from the numbers list at the same
    // index.
    KiesPapierlade(r, lades.namen, lades.nummers, 1);
    EXPECT_EQ(r.papierlade, QStringLiteral("tray-2"));
    EXPECT_EQ(r.BinNr, 257);
    // Built-in names without numbers from the driver: the name is kept, the bin is none.
    KiesPapierlade(r, {"First", "Upper"}, {}, 1);
    EXPECT_EQ(r.papierlade, QStringLiteral("Upper"));
    EXPECT_EQ(r.BinNr, 0);
}

TEST_F(PrintJobs, PromptStoresOnOkOnly)
{
    PrinterInstellingen[17].kopieen = 1;
    // Cancel runs first, so the accepted case still starts from 1 and shows that the 3 comes from
    // OK alone.
    for (const bool ok : {false, true}) {
        TdlgWijzigPrinterinstellingen dlg;
        dlg.RapportNr = 17;
        dlg.show();
        kind<QSpinBox>(dlg, "spKopieen")->setValue(3);
        ok ? dlg.accept() : dlg.reject();
        EXPECT_EQ(PrinterInstellingen[17].kopieen, ok ? 3 : 1) << (ok ? "OK" : "Annuleren");
    }
}

TEST_F(PrintJobs, LabelJobsEditRowsAndColumnsInsteadOfOrientation)
{
    TframePrinterwijzigingen frame;
    for (const int etiket : {0, 1}) {
        TPrinterInstelling r;
        r.etiket = etiket;
        // The record's etiket flag decides which controls are editable: 0 the orientation group, 1
        // the label rows and columns.
        frame.LaadInstelling(r);
        EXPECT_EQ(kind<QGroupBox>(frame, "gbOrientatie")->isEnabled(), etiket == 0);
        EXPECT_EQ(kind<QSpinBox>(frame, "spRijen")->isEnabled(), etiket == 1);
        EXPECT_EQ(kind<QSpinBox>(frame, "spKolommen")->isEnabled(), etiket == 1);
    }
}

TEST_F(PrintJobs, FrameKeepsAStoredPrinterThatIsGoneUntilAnotherIsChosen)
{
    TPrinterInstelling r;
    r.printernaam = "Weg";
    r.papierlade = "Bak 9";
    TframePrinterwijzigingen frame;
    frame.LaadInstelling(r);
    // Weg is not installed, so neither combo selects anything, yet Instelling still returns the
    // stored tray until another printer is chosen.
    EXPECT_EQ(kind<QComboBox>(frame, "cbPrinters")->currentIndex(), -1);
    EXPECT_EQ(kind<QComboBox>(frame, "cbPapierlade")->currentIndex(), -1);
    EXPECT_EQ(frame.Instelling().papierlade, QStringLiteral("Bak 9"));

    kind<QComboBox>(frame, "cbPrinters")->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // test emits it to run the frame's handler.
    emit kind<QComboBox>(frame, "cbPrinters")->activated(1);
    EXPECT_EQ(frame.Instelling().printernaam, QStringLiteral("Magazijn"));
    EXPECT_EQ(frame.Instelling().printerindex, 1);
    // Choosing Magazijn refills the tray combo with its two trays.
    EXPECT_EQ(kind<QComboBox>(frame, "cbPapierlade")->count(), 2);

    // A job that never chose one shows the default printer it prints on.
    frame.LaadInstelling(TPrinterInstelling());
    EXPECT_EQ(kind<QComboBox>(frame, "cbPrinters")->currentText(), QStringLiteral("Kantoor"));
}

// The record editor as the user meets it: its help topic, the user's base font and focus colour,
// and a font colour that can be chosen along with the font.
TEST_F(PrintJobs, FrameHelpTopicFontFocusColourAndFontColour)
{
    // The frame uses the global basisfont, so the test sets it and puts the old value back at the
    // end.
    const QString bewaardeFont = basisfont;
    basisfont = QStringLiteral("Courier New");
    HelpOnderwerp.clear();
    TframePrinterwijzigingen frame;
    frame.LaadInstelling(TPrinterInstelling());
    EXPECT_EQ(HelpOnderwerp, QStringLiteral("Dialoog Printers"));
    EXPECT_EQ(frame.font().family(), QStringLiteral("Courier New"));
    for (QWidget *w : {static_cast<QWidget *>(kind<QComboBox>(frame, "cbPrinters")),
                       static_cast<QWidget *>(kind<QSpinBox>(frame, "spKopieen"))}) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(w, &in);
        // Focus entering a control paints its base with SelectBG converted from its Windows form.
        EXPECT_EQ(w->palette().color(QPalette::Base), colorFromWindows(SelectBG))
            << w->objectName().toStdString();
    }

    QFont gekozen(QStringLiteral("Times New Roman"));
    gekozen.setPointSize(14);
    gekozen.setBold(true);
    // Replacing KiesLettertype keeps a real font dialog from opening; Button1 receives this fixed
    // choice of Times New Roman 14 bold in red.
    frame.KiesLettertype = [&](const QFont &, const QColor &) {
        return std::optional<TLettertypeKeuze>(TLettertypeKeuze{gekozen, QColor(255, 0, 0)});
    };
    kind<QPushButton>(frame, "Button1")->click();
    EXPECT_EQ(frame.Instelling().fontnaam, QStringLiteral("Times New Roman"));
    EXPECT_EQ(frame.Instelling().fontgrootte, 14);
    // Bold alone gives attribute 1, the bit StelPrinterIn reads as bold.
    EXPECT_EQ(frame.Instelling().fontattributen, 1);
    EXPECT_EQ(frame.Instelling().fontkleur, 0x0000FF); // red as a Windows colour
    basisfont = bewaardeFont;
}

TEST_F(PrintJobs, DefaultsDialogNamesTheJobsOnOk)
{
    TdlgPrinterinstellingen dlg;
    dlg.show();
    // One row per job, and row r edits job r + 1: row 21 is job 22 and row 0 is job 1, whose
    // number the group title shows on opening.
    EXPECT_EQ(kind<QListWidget>(dlg, "ListBox1")->count(), AantalAfdruktaken);
    EXPECT_EQ(kind<QGroupBox>(dlg, "gbInstellingen")->title(),
              QStringLiteral("Instellingen def. 1:"));
    kind<QListWidget>(dlg, "ListBox1")->setCurrentRow(21);
    kind<QButtonGroup>(dlg, "RgDialoogTonen")->button(0)->click();
    kind<QSpinBox>(dlg, "spKolommen")->setValue(4);
    kind<QListWidget>(dlg, "ListBox1")
        ->setCurrentRow(0); // leaving the job keeps its edits in the working copy
    // Until OK, edits live in the dialog's working copy, so the global record still holds its
    // default of 2 columns.
    EXPECT_EQ(PrinterInstellingen[22].kolommen, 2);
    dlg.accept();
    // OK writes the working copy back together with the job names in toepassing.
    EXPECT_EQ(PrinterInstellingen[1].toepassing, QStringLiteral("Leveranciers - lijst"));
    EXPECT_EQ(PrinterInstellingen[22].toepassing, QStringLiteral("Artikel - Barcodeprinter"));
    EXPECT_EQ(PrinterInstellingen[22].kolommen, 4);
    EXPECT_EQ(PrinterInstellingen[22].DialoogTonen, 0);
    EXPECT_TRUE(PrinterInstellingen[23].toepassing.isEmpty());
}

TEST_F(PrintJobs, CancellingAfterATestPrintKeepsTheTestedJob)
{
    TdlgPrinterinstellingen dlg;
    QList<int> printed;
    // The hook stands in for printing the test page and records the job number it was given.
    dlg.drukTestpagina = [&](int nr) {
        printed.append(nr);
        return true;
    };
    dlg.show();
    kind<QListWidget>(dlg, "ListBox1")->setCurrentRow(4);
    kind<QSpinBox>(dlg, "spMargeLinks")->setValue(33);
    kind<QPushButton>(dlg, "btTest")->click();
    kind<QListWidget>(dlg, "ListBox1")->setCurrentRow(5);
    kind<QSpinBox>(dlg, "spMargeLinks")->setValue(44);
    dlg.reject();
    // Only the test of row 4 ran, for job 5; that test print stores the job's edits so they
    // outlive the cancel, while job 6's margin of 44 is dropped and it keeps the default 10.
    EXPECT_EQ(printed, QList<int>{5});
    EXPECT_EQ(PrinterInstellingen[5].margeLinks, 33);
    EXPECT_EQ(PrinterInstellingen[6].margeLinks, 10);
    // The test print stores settings without naming the job; names are written on OK, as the
    // previous test shows.
    EXPECT_TRUE(PrinterInstellingen[5].toepassing.isEmpty());
}

TEST_F(PrintJobs, TestPageShowsTheJobWithItsOwnSettings)
{
    TPrinterInstelling &r = PrinterInstellingen[16];
    r.toepassing = "Kassa - Kassalijst";
    r.printernaam = "Magazijn";
    r.printerindex = 1;
    r.orientatie = 1;
    r.kopieendoor = 1;
    r.Afdrukvoorbeeld = 0;
    // The report is built from record 16; its orientation and the texts on page 1 show the
    // record's printer, orientation, preview flag (Nee for 0) and job name.
    const std::unique_ptr<Report> report = TdlgPrinterTest::Maak(16);
    EXPECT_EQ(report->page.orientation, QPageLayout::Landscape);
    const QStringList texts = report->render().textsOnPage(1);
    for (const char *expected :
         {"Zelk Printer test pagina", "Printernaam:", "Magazijn", "Oriëntatie", "Landscape",
          "Gegenereerd door:", "Zelk", "Eerst afdrukvoorbeeld:", "Nee", "Kassa - Kassalijst",
          "Voettekst..."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

// The report action follows the job's flags; a modal window it opens is closed unconfirmed.
TEST_F(PrintJobs, DrukRapportAsksPreviewsOrPrintsAsTheJobSays)
{
    struct Case
    {
        const char *name;
        int dialoogTonen;
        int afdrukvoorbeeld;
        bool printed;
    };
    const Case cases[] = {{"prompt cancelled prints nothing", 1, 0, false},
                          {"preview closed without printing", 0, 1, false},
                          {"straight to the printer", 0, 0, true}};
    QTemporaryDir dir;
    // Printing goes to a PDF in the temporary folder instead of a printer, so the direct case
    // works on any machine.
    ReportPrinter::redirectToFile(dir.filePath(QStringLiteral("job.pdf")));
    for (const Case &c : cases) {
        PrinterInstellingen[18].DialoogTonen = c.dialoogTonen;
        PrinterInstellingen[18].Afdrukvoorbeeld = c.afdrukvoorbeeld;
        PrinterInstellingen[18].margeLinks = 25;
        Report report;
        report.titleBand.height = 10;
        report.titleBand.add<ReportLabel>(QRectF(0, 0, 50, 6), QStringLiteral("Faktuur"));
        int afterPrints = 0;
        report.afterPrint = [&] { ++afterPrints; };
        // Bound to this case: a case that shows no window must not leave the timer behind to
        // close a window of a later test.
        QObject dezeCase;
        // The timer closes whatever modal window is open, the prompt or the preview, without
        // confirming it; with dezeCase as its context Qt drops it when the case ends.
        QTimer::singleShot(0, &dezeCase, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        // DrukRapport returns whether the report was printed, and afterPrint runs once only when
        // it was.
        EXPECT_EQ(DrukRapport(18, report), c.printed) << c.name;
        EXPECT_EQ(afterPrints, c.printed ? 1 : 0) << c.name;
        if (c.dialoogTonen == 0) {
            EXPECT_EQ(report.page.marginsMm.left(), 25) << c.name;
        }
    }
    ReportPrinter::redirectToFile(QString());
}

TEST_F(PrintJobs, DrukRapportToPdfBestandWritesAReadablePdfAndCountsAsPrinted)
{
    struct Case
    {
        const char *name;
        QStringList installed;
        const char *printernaam;
        int afdrukvoorbeeld;
    };
    const Case cases[] = {
        {"chosen in the job, printed directly", {"Kantoor"}, "PDF-bestand", 0},
        {"chosen in the job, from the preview's Print button", {"Kantoor"}, "pdf-bestand", 1},
        {"the default when the system has no printer", {}, "Default printer", 0},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Each case writes into its own folder named after it, so the file count below sees only
        // that case's PDF.
        const QString map = dir.filePath(QString::fromUtf8(c.name));
        PdfBestand::setFolder(map);
        // The default printer is the first installed name, or empty when none is installed.
        PrinterList::replace(PrinterList::Replacement{c.installed, c.installed.value(0), {}});
        TPrinterInstelling &r = PrinterInstellingen[17];
        r.printernaam = QString::fromUtf8(c.printernaam);
        r.DialoogTonen = 0;
        r.Afdrukvoorbeeld = c.afdrukvoorbeeld;
        // ControleerPrinters resolves the record's name against the list just installed;
        // pdf-bestand matches regardless of case, and Default printer with no printer installed
        // also ends as a PDF file.
        ControleerPrinters();
        Report report;
        report.title = QStringLiteral("Kassabon");
        report.titleBand.height = 10;
        report.titleBand.add<ReportLabel>(QRectF(0, 0, 80, 6), QStringLiteral("Kassabon Contant"));
        int afterPrints = 0;
        report.afterPrint = [&] { ++afterPrints; };
        QCoreApplication::processEvents(); // no timer of an earlier test closes the preview
        if (c.afdrukvoorbeeld == 1) {
            // The preview case presses Print before closing the preview, which must write the file
            // and count as printed.
            QTimer::singleShot(0, [] {
                auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
                if (preview) {
                    preview->printButton()->click();
                    preview->close();
                }
            });
        }
        EXPECT_TRUE(DrukRapport(17, report)) << c.name;
        EXPECT_EQ(afterPrints, 1) << c.name;
        // The file name starts with the report title.
        const QStringList files = QDir(map).entryList({"Kassabon *.pdf"}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << c.name;
        QProcess tekst;
        // pdftotext writes the PDF's text to standard output when given - as its output file; that
        // text must hold the label printed in the title band.
        tekst.start("pdftotext", {QDir(map).filePath(files.at(0)), "-"});
        tekst.waitForFinished(30000);
        EXPECT_TRUE(tekst.readAllStandardOutput().contains("Kassabon Contant")) << c.name;
    }
}

} // namespace
