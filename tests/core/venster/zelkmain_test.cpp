/*
 * Tests the main window TForm1 with real pages replaced by OpnamePagina, which appends each call
 * it receives, with its tab number, to a shared log. The fixture installs scripted messages, marks
 * the session as logged in and saves Rechten. It also plugs in a page maker that builds nothing
 * for tabs listed in ontbrekend and records every page it does build. Tests drive tab changes,
 * rights, the status lamp, the week close, the update guard, shortcuts, the notepad, PDF output
 * and dialog placement. Most of them compare the drained log with the exact expected sequence of
 * calls.
 */
#include "core/toegang/aanwezigheid.h"
#include "core/algemeen/meldingen.h"
#include "core/venster/dialoogplaatsing.h"
#include "core/venster/kladblok.h"
#include "core/venster/tabbladen.h"
#include "core/venster/weekafsluiting.h"
#include "core/venster/zelkframe.h"
#include "core/venster/zelkmain.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"
#include "platform/print/reportprinter.h"
#include "platform/report/report.h"
#include "platform/report/reportitem.h"
#include "support/plaatsing.h"
#include "support/qtafdruk.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A page that writes down what the window asks of it.
class OpnamePagina : public TZelkFrame, public TWeekAfsluitPagina
{
public:
    // A page gets a menu only when Tabbladen marks its tab as having one. The title "Pagina N"
    // lets menuGemergd find that menu in the menu bar. log and mislukt are held by reference, so a
    // page must not outlive the fixture.
    OpnamePagina(int tab, QStringList &log, const QSet<WeekActie> &mislukt, QWidget *ouder)
        : TZelkFrame(ouder), m_tab(tab), m_log(log), m_mislukt(mislukt)
    {
        if (Tabbladen[tab].menu)
            m_menu = new QMenu(QStringLiteral("Pagina %1").arg(tab), this);
    }
    void InitFrame() override { schrijf("InitFrame"); }
    void Starten() override { schrijf("Starten"); }
    void Sluiten() override { schrijf("Sluiten"); }
    QMenu *PaginaMenu() override { return m_menu; }
    // Logs "Actie <number> <tab>". It returns false for actions listed in mislukt, which the
    // window treats as not done.
    bool VoerWeekActieUit(WeekActie actie) override
    {
        schrijf("Actie " + QByteArray::number(static_cast<int>(actie)));
        return !m_mislukt.contains(actie);
    }

private:
    // For example, schrijf("Starten") on tab 7 appends "Starten 7".
    void schrijf(const QByteArray &wat) { m_log << QStringLiteral("%1 %2").arg(QLatin1String(wat)).arg(m_tab); }
    int m_tab;
    QStringList &m_log;
    const QSet<WeekActie> &m_mislukt;
    QMenu *m_menu = nullptr;
};

class HoofdvensterTest : public ::testing::Test
{
protected:
    // meldingen_ keeps a raw pointer before ownership moves. Rechten is saved because tests change
    // it, and TearDown restores it.
    void SetUp() override
    {
        auto m = std::make_unique<GescripteMeldingen>();
        meldingen_ = m.get();
        zetMeldingen(std::move(m));
        Ingelogd = true;
        TrageVerbinding = false;
        bewaardeRechten = Rechten;
        venster = std::make_unique<TForm1>();
        // Pages are kept through QPointer, so a test can see when the window has deleted one.
        venster->ZetPaginaMaker([this](int tab, QWidget *ouder) -> TZelkFrame * {
            if (ontbrekend.contains(tab))
                return nullptr;
            auto *p = new OpnamePagina(tab, log, mislukt, ouder);
            paginas << p;
            return p;
        });
    }
    void TearDown() override
    {
        // The window, and with it every page that refers to log and mislukt, is destroyed here.
        // This happens before those members go with the fixture, and before the messages are
        // removed.
        venster.reset();
        Ingelogd = false;
        Rechten = bewaardeRechten;
        zetMeldingen(nullptr);
    }
    // Returns the log and empties it, so each check sees only the calls made since the previous
    // one.
    QStringList neemLog() { return std::exchange(log, {}); }
    // Pages released with deleteLater only disappear once deferred-delete events are processed.
    // This processes them, so the test can check a page was freed.
    static void ruimOp() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Looks only at the menu bar's top-level entries, which is where a page menu is merged.
    bool menuGemergd(const QString &titel) const
    {
        for (QAction *a : venster->menuBar()->actions())
            if (a->text() == titel)
                return true;
        return false;
    }

    GescripteMeldingen *meldingen_ = nullptr;
    QString bewaardeRechten;
    std::unique_ptr<TForm1> venster;
    QStringList log;
    // Week actions for which every page reports failure.
    QSet<WeekActie> mislukt;
    // Tabs for which the page maker returns no page.
    QSet<int> ontbrekend;
    QList<QPointer<TZelkFrame>> paginas;
};

TEST_F(HoofdvensterTest, tabwisselSluitDeOudePaginaEnBouwtDeNieuweOpHetAndereHostpaneel)
{
    venster->KiesTab(0);
    // The first page is built on PanelA: InitFrame is called before Starten.
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 0", "Starten 0"}));
    EXPECT_EQ(venster->VoorstePaneel(), venster->PanelA());
    EXPECT_EQ(venster->HuidigePagina()->parentWidget(), venster->PanelA());
    EXPECT_TRUE(menuGemergd(QStringLiteral("Pagina 0")));

    venster->KiesTab(7);
    // The old page is closed before the new one is built, and the new one lands on the other host
    // panel, PanelB. The old page's menu leaves the menu bar.
    EXPECT_EQ(neemLog(), (QStringList{"Sluiten 0", "InitFrame 7", "Starten 7"}));
    EXPECT_EQ(venster->VoorstePaneel(), venster->PanelB());
    EXPECT_FALSE(menuGemergd(QStringLiteral("Pagina 0")));
    ruimOp();
    EXPECT_TRUE(paginas.at(0).isNull()) << "the left page is freed";

    venster->KiesTab(TabActies);
    // The Acties tab shows its own panel and builds no page, so only the old page's Sluiten is
    // logged.
    EXPECT_EQ(neemLog(), (QStringList{"Sluiten 7"}));
    EXPECT_EQ(venster->VoorstePaneel(), venster->PanelActies());
    EXPECT_EQ(venster->HuidigePagina(), nullptr);

    // Acties used no host, so the next page goes to A, the one not used last.
    venster->KiesTab(0);
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 0", "Starten 0"}));
    EXPECT_EQ(venster->VoorstePaneel(), venster->PanelA());
}

TEST_F(HoofdvensterTest, eenTabZonderPaginaklasseToontEenLegePagina)
{
    // The maker returns nothing for tab 2, yet the window still has a page. Leaving that page logs
    // nothing, so the log holds only tab 3's calls.
    ontbrekend << 2;
    venster->KiesTab(2);
    ASSERT_NE(venster->HuidigePagina(), nullptr);
    venster->KiesTab(3);
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 3", "Starten 3"}));
}

TEST_F(HoofdvensterTest, tabsEnBeheerdersactiesVolgensRechten)
{
    Rechten = QString(20, QLatin1Char('5'));
    // Rechten is indexed from 0, so index 2 is position 3 and index 10 is position 11.
    Rechten[2] = QLatin1Char('0');  // no articles
    Rechten[10] = QLatin1Char('0'); // no administrator
    venster->ToonTabsVolgensRechten();
    EXPECT_FALSE(venster->TabBar()->isTabVisible(2));
    // Tab 9 stays visible without its own right. Tab 16 stays hidden, because it depends on
    // development mode and not on rights.
    EXPECT_TRUE(venster->TabBar()->isTabVisible(9));
    EXPECT_FALSE(venster->TabBar()->isTabVisible(16));
    EXPECT_FALSE(venster->Actie(QStringLiteral("Update"))->isEnabled());
    EXPECT_FALSE(venster->Actie(QStringLiteral("DebugMonitor"))->isVisible());

    // The week close reaches its pages also when their tab is hidden for this user.
    Rechten[4] = QLatin1Char('0');
    venster->ToonTabsVolgensRechten();
    // Index 4 (position 5) hides the cash-register tab, yet choosing it still builds and starts
    // page 4.
    venster->KiesTab(TabKassa);
    EXPECT_EQ(venster->HuidigeTab(), TabKassa);
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 4", "Starten 4"}));
}

TEST_F(HoofdvensterTest, paginaWordtGeschaaldNaarDeSchermbreedte)
{
    const int scherm = venster->screen()->geometry().width();
    // Design width at half the screen width: the page's font should double, for example a
    // 1920-pixel screen gives a factor of 1920 / 960 = 2.
    OntwerpBreedte = scherm / 2;
    venster->KiesTab(0);
    const double basis = QFont().pointSizeF();
    EXPECT_NEAR(venster->HuidigePagina()->font().pointSizeF(), basis * scherm / OntwerpBreedte, 0.01);
    OntwerpBreedte = scherm;
    // A different tab is chosen so that a new page is built at the new design width, and its font
    // stays at the base size.
    venster->KiesTab(1);
    EXPECT_NEAR(venster->HuidigePagina()->font().pointSizeF(), basis, 0.01);
}

TEST_F(HoofdvensterTest, lampRoodBijBezigGroenOfOranjeBijGereed)
{
    // Bezig turns the lamp red and writes "Bezig..." in panel 5. Gereed turns it green, or orange
    // when the connection is slow.
    venster->Bezig();
    EXPECT_EQ(venster->LampKleur(), QColor(255, 0, 0));
    EXPECT_EQ(venster->StatusPaneel(5), QStringLiteral("Bezig..."));
    venster->Gereed();
    EXPECT_EQ(venster->LampKleur(), QColor(0, 255, 0));
    EXPECT_EQ(venster->StatusPaneel(5), QStringLiteral("Gereed..."));
    TrageVerbinding = true;
    venster->Gereed();
    EXPECT_EQ(venster->LampKleur(), QColor(0xFF, 0x9E, 0x3E)); // 4103935 as a Windows colour
}

TEST_F(HoofdvensterTest, weekafsluitingStapDrieNaStapEenEnEerstEenVraagBijNietAfgedrukteLijsten)
{
    // The week close is started from the Acties tab. Step 3's button stays disabled until step 1
    // has run.
    venster->KiesTab(TabActies);
    neemLog();
    EXPECT_FALSE(venster->StapDrieKnop()->isEnabled()) << "step 1 has not run";

    mislukt << WeekActie::AfdrukLijstFacturen; // previewed, or no printer
    venster->BitBtn1Click();
    // Step 1 visits tabs 4, 6 and 3 in turn, building each page, running its actions and closing
    // it, then returns to Acties. The single message names the list that failed to print.
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 4", "Starten 4", "Actie 0 4", "Sluiten 4",
                                      "InitFrame 6", "Starten 6", "Actie 1 6", "Actie 2 6", "Sluiten 6",
                                      "InitFrame 3", "Starten 3", "Actie 3 3", "Actie 4 3", "Sluiten 3"}));
    EXPECT_EQ(venster->HuidigeTab(), TabActies);
    ASSERT_EQ(meldingen_->getoond.size(), 1);
    EXPECT_TRUE(meldingen_->getoond.last().contains(QStringLiteral("Afdruk lijst facturen")));
    EXPECT_TRUE(venster->StapDrieKnop()->isEnabled()) << "step 1 has run";

    // Step 3 first asks, naming the list that did not print; No resets nothing.
    meldingen_->antwoorden = {false};
    venster->BitBtn2Click();
    // The question lists each unprinted list on its own line after "- ".
    EXPECT_EQ(meldingen_->gevraagd,
              QStringList{QStringLiteral(
                  "De volgende lijsten zijn niet afgedrukt:\n\r- Afdruk lijst facturen"
                  "\n\r\n\rToch de bestanden nulstellen?")});
    // Answering No builds no page and adds no message.
    EXPECT_TRUE(neemLog().isEmpty());
    EXPECT_EQ(meldingen_->getoond.size(), 1);

    meldingen_->antwoorden = {true};
    venster->BitBtn2Click();
    // Answering Yes runs actions 5 to 8 on the same pages as step 1.
    EXPECT_EQ(neemLog().filter(QStringLiteral("Actie")),
              (QStringList{"Actie 5 4", "Actie 6 6", "Actie 7 6", "Actie 8 3"}));
    EXPECT_EQ(meldingen_->getoond.last(), QStringLiteral("Gereed met week afsluiten."));

    // Everything printed: step 3 asks nothing.
    mislukt.clear();
    meldingen_->gevraagd.clear();
    venster->BitBtn1Click();
    // Now everything printed, step 1 ends with its completion message.
    EXPECT_EQ(meldingen_->getoond.last(), QStringLiteral("Gereed met afdrukken lijsten."));
    EXPECT_TRUE(venster->StapDrieKnop()->isEnabled());

    ontbrekend << TabKassa; // the cash-register page is not in the program: that reset can't run
    neemLog();
    venster->BitBtn2Click();
    // No question is asked, because every list printed. Tab 4 builds nothing, the other resets
    // still run, and the final message names the reset that was left out instead of reporting
    // completion.
    EXPECT_TRUE(meldingen_->gevraagd.isEmpty());
    EXPECT_EQ(neemLog(), (QStringList{"InitFrame 6", "Starten 6", "Actie 6 6", "Actie 7 6", "Sluiten 6",
                                      "InitFrame 3", "Starten 3", "Actie 8 3", "Sluiten 3"}));
    EXPECT_TRUE(meldingen_->getoond.last().contains(QStringLiteral("Nulstellen kassa")));
    EXPECT_FALSE(meldingen_->getoond.last().contains(QStringLiteral("Gereed")));

    ontbrekend.clear();
    venster->BitBtn2Click();
    // With the cash page back, the full reset runs and ends with the completion message.
    EXPECT_EQ(meldingen_->getoond.last(), QStringLiteral("Gereed met week afsluiten."));
    EXPECT_TRUE(venster->StapDrieKnop()->isEnabled()) << "step 3 may run again";
}

// Hiding the selected tab is no tab change: a till-only user's first page waits for the
// window to choose it.
TEST_F(HoofdvensterTest, rechtenDieDeHuidigeTabVerbergenBouwenGeenPagina)
{
    Rechten = QStringLiteral("0001100000000000000000");
    // Applying rights moves the current tab to a visible one without building its page. Choosing
    // that tab then logs InitFrame and Starten.
    venster->ToonTabsVolgensRechten();
    EXPECT_TRUE(neemLog().isEmpty());
    EXPECT_EQ(venster->HuidigePagina(), nullptr);
    venster->KiesTab(venster->TabBar()->currentIndex());
    EXPECT_EQ(neemLog().size(), 2) << "the page of the tab now shown is built once chosen";
}

TEST_F(HoofdvensterTest, updateMetAndereGebruikersOnlineToontAlleenDeMelding)
{
    // With two users online, Update only shows the message, which includes the count and
    // ApplicatieTitel.
    AantalOnline = 2;
    ApplicatieTitel = QStringLiteral("Winkel");
    QAction *update = venster->Actie(QStringLiteral("Update"));
    update->setEnabled(true);
    update->trigger();
    ASSERT_EQ(meldingen_->getoond.size(), 1);
    EXPECT_EQ(meldingen_->getoond.at(0),
              QStringLiteral("Er zijn momenteel 2 gebruikers op Zelk Winkel ingelogd.\n\r"
                             "Update werkt alleen als u als enige bent ingelogd."));
    AantalOnline = 999;
}

} // namespace

// Alt+X is the toolbar's promise: it ends the program and no menu claims the same mnemonic.
TEST_F(HoofdvensterTest, altXSluitAfEnOpentGeenMenu)
{
    // No top-level menu title may carry X as its mnemonic, or Alt+X would open that menu.
    for (QAction *menu : venster->menuBar()->actions())
        EXPECT_NE(QKeySequence::mnemonic(menu->text()), QKeySequence(Qt::ALT | Qt::Key_X))
            << menu->text().toStdString();
    // The window must be shown and active for the key click to reach its shortcut.
    venster->show();
    QApplication::setActiveWindow(venster.get());
    int afgesloten = 0;
    QObject::connect(venster->Actie(QStringLiteral("Sluiten")), &QAction::triggered,
                     [&afgesloten] { ++afgesloten; });
    QTest::keyClick(venster.get(), Qt::Key_X, Qt::AltModifier);
    // Alt+X triggers the Sluiten action exactly once.
    EXPECT_EQ(afgesloten, 1);
}

// The notepad closed by the window system takes the tick of its menu entry with it.
TEST_F(HoofdvensterTest, kladblokvinkjeVolgtHetGeslotenKladblok)
{
    QAction *kladblok = venster->Actie(QStringLiteral("Kladblok"));
    ASSERT_TRUE(kladblok->isEnabled());
    // Checking the action shows the notepad. Closing the notepad unchecks the action, and checking
    // it again shows it again.
    kladblok->setChecked(true);
    QWidget *notitie = dlgKladblok();
    ASSERT_TRUE(notitie->isVisible());
    notitie->close();
    EXPECT_FALSE(notitie->isVisible());
    EXPECT_FALSE(kladblok->isChecked());
    kladblok->setChecked(true);
    EXPECT_TRUE(notitie->isVisible());
    // The test ends with the action unchecked, leaving the notepad hidden.
    kladblok->setChecked(false);
}

// A job printed to "PDF-bestand" tells in the status bar where its file went.
TEST_F(HoofdvensterTest, pdfBestandMeldtInDeStatusbalkWaarHetBestandStaat)
{
    QTemporaryDir map;
    // PDF files go to the temporary folder.
    PdfBestand::setFolder(map.path());
    PrinterList::replace(PrinterList::Replacement{}); // no printers: "PDF-bestand" is the default
    Report rapport;
    rapport.title = QStringLiteral("Kassabon");
    rapport.titleBand.height = 10;
    rapport.titleBand.add<ReportLabel>(QRectF(0, 0, 50, 5), QStringLiteral("Schroeven"));
    ASSERT_TRUE(ReportPrinter::print(rapport));
    // The printer list and PDF folder are restored straight after printing, before the checks
    // below.
    PrinterList::replace(std::nullopt);
    PdfBestand::setFolder({});
    const QString pad = ReportPrinter::lastPdfFile();
    ASSERT_FALSE(pad.isEmpty());
    // Status panel 1 shows the file path with the platform's native separators.
    EXPECT_EQ(venster->StatusPaneel(1),
              QStringLiteral("Opgeslagen als ") + QDir::toNativeSeparators(pad));
}

// Every dialog opens centred on the main window, with its caption whole.
TEST_F(HoofdvensterTest, dialogenOpenenMiddenOpHetHoofdvensterEnBreedGenoegVoorHunTitel)
{
    // The placement object is declared first, so it exists while every dialog below is shown.
    const PlaatsingGeinstalleerd plaatsing(venster.get());
    venster->setGeometry(200, 150, 800, 500);
    venster->show();
    const QString titel = QStringLiteral("Rechten voor gebruiker KASSA van de winkel in Utrecht");

    QDialog dlg(nullptr); // no parent, as a prompt opened without an active window
    dlg.setWindowTitle(titel);
    // The 120-pixel width is far too narrow for the title; showing the dialog must widen it to at
    // least BreedteVoorTitel.
    dlg.resize(120, 80);
    dlg.show();
    EXPECT_GE(dlg.width(), TDialoogPlaatsing::BreedteVoorTitel(titel));
    // The dialog's frame centre lies within 4 pixels (horizontal plus vertical distance) of the
    // main window's frame centre.
    EXPECT_LE((dlg.frameGeometry().center() - venster->frameGeometry().center()).manhattanLength(),
              4);
    dlg.hide();

    // A dialog taller than the screen (a preview) fits on it, its title bar on the screen.
    QDialog hoog;
    hoog.resize(600, 5000);
    hoog.show();
    const QRect werk = venster->screen()->availableGeometry();
    // The 5000-pixel dialog is shrunk to the available screen height plus at most 40 pixels, with
    // its frame top not above the work area.
    EXPECT_LE(hoog.frameGeometry().height(), werk.height() + 40);
    EXPECT_GE(hoog.frameGeometry().top(), werk.top());
    hoog.hide();

    // A message box sets its own size as it shows; it is still wide enough for the caption.
    std::unique_ptr<QMessageBox> box = MaakBerichtvenster(
        QStringLiteral("Weet u het zeker?"), MeldingSoort::Informatie,
        QStringLiteral("Bevestig verwijdering leverancier Groothandel Abc"), nullptr);
    box->show();
    EXPECT_GE(box->width(), TDialoogPlaatsing::BreedteVoorTitel(box->windowTitle()));
    // The box's centre lies inside the main window's frame.
    EXPECT_TRUE(venster->frameGeometry().contains(box->frameGeometry().center()));
    box->hide();
}
