#include "core/admin/help/dlghelp.h"
#include "core/algemeen/meldingen.h"
#include "core/venster/dialoogplaatsing.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"

#include "support/plaatsing.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

namespace {

class DialoogPlaatsingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plaatsing = std::make_unique<PlaatsingGeinstalleerd>(&hoofd);
        hoofd.setGeometry(werk().adjusted(0, 0, -werk().width() / 4, -werk().height() / 4));
        hoofd.show();
    }
    void TearDown() override { plaatsing.reset(); }
    QRect werk() const { return hoofd.screen()->availableGeometry(); }
    void verwachtHeel(const QWidget &venster) const
    {
        EXPECT_TRUE(werk().contains(venster.frameGeometry()))
            << venster.windowTitle().toStdString() << " at " << venster.frameGeometry().x() << ","
            << venster.frameGeometry().y() << " " << venster.frameGeometry().width() << "x"
            << venster.frameGeometry().height();
    }

    QWidget hoofd;
    std::unique_ptr<PlaatsingGeinstalleerd> plaatsing;
};

} // namespace

// A message with a list longer than the screen scrolls its text; the box and its OK button stay
// on the screen.
TEST_F(DialoogPlaatsingTest, eenBerichtLangerDanHetSchermRoltZijnTekst)
{
    QStringList regels;
    for (int i = 1; i <= 251; ++i)
        regels << QStringLiteral("20261213%1 KLANT %1      12,50").arg(i, 2, 10, QLatin1Char('0'));
    const auto box =
        MaakBerichtvenster(regels.join(QLatin1Char('\n')), MeldingSoort::Informatie, {}, nullptr);
    box->show();
    verwachtHeel(*box);
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint()), ok->size())));
    const auto *rol = box->findChild<QScrollArea *>();
    ASSERT_NE(rol, nullptr);
    EXPECT_GT(rol->widget()->height(), rol->viewport()->height());
    box->hide();

    // A short message stays as it was.
    const auto kort =
        MaakBerichtvenster(QStringLiteral("Opgeslagen."), MeldingSoort::Informatie, {}, nullptr);
    kort->show();
    EXPECT_EQ(kort->findChild<QScrollArea *>(), nullptr);
    verwachtHeel(*kort);
}

// Every window, placed by the program or moved by the user, is whole on the screen each time it
// is shown; one larger than the screen is made to fit.
TEST_F(DialoogPlaatsingTest, elkVensterStaatBijElkeKeerTonenHeelOpHetScherm)
{
    struct Geval
    {
        const char *naam;
        Qt::WindowType soort;
        QSize maat;
        QPoint plek;
    } gevallen[] = {
        {"onder het scherm", Qt::Window, {400, 300}, {200, 10000}},
        {"links boven buiten het scherm", Qt::Dialog, {400, 300}, {-500, -500}},
        {"groter dan het scherm", Qt::Window, {5000, 5000}, {40, 40}},
        {"hulpvenster", Qt::Tool, {300, 200}, {10000, 10000}},
    };
    for (const Geval &g : gevallen) {
        QWidget venster(nullptr, g.soort);
        venster.setWindowTitle(QString::fromLatin1(g.naam));
        venster.resize(g.maat);
        venster.show();
        venster.hide();
        venster.move(g.plek); // placed after an earlier showing
        venster.show();
        verwachtHeel(venster);
    }
}

// The help window comes back whole after the user moved it half off the screen.
TEST_F(DialoogPlaatsingTest, hetHelpvensterKomtTerugOpHetScherm)
{
    ToonHelp(QStringLiteral("Tabblad Klanten"));
    TdlgHelp &help = dlgHelp();
    verwachtHeel(help);
    help.hide();
    help.move(werk().right() - 50, werk().bottom() - 20);
    ToonHelp(QStringLiteral("Tabblad Klanten"));
    verwachtHeel(help);
    help.hide();
}

// A prompt opened from a dialog that has just closed stands above the main window, not above the
// window that is gone (where the window manager would put it in a corner without title bar).
TEST_F(DialoogPlaatsingTest, eenVraagNaEenGeslotenDialoogStaatBovenHetHoofdvenster)
{
    QDialog verwerk(&hoofd);
    verwerk.show();
    verwerk.hide();
    QDialog printer(&verwerk);
    printer.show();
    ASSERT_NE(printer.windowHandle(), nullptr);
    EXPECT_EQ(printer.windowHandle()->transientParent(), hoofd.windowHandle());
    verwachtHeel(printer);
}

// Where the window system puts a window just shown (a prompt in the corner with its title bar
// above the screen, a frame wider than was guessed), the window is moved whole onto the screen:
// the printer prompt, the print settings and any other dialog alike.
TEST_F(DialoogPlaatsingTest, eenVensterDatHetVenstersysteemBuitenHetSchermZetKomtErWeerOp)
{
    const QSize maat(300, 400);
    struct Geval
    {
        const char *naam;
        QPoint plek;
    } gevallen[] = {
        {"links boven, titelbalk boven het scherm", werk().topLeft() - QPoint(1, 19)},
        {"onderrand twee beeldpunten onder het scherm",
         {werk().left() + 200, werk().bottom() + 1 - maat.height() + 2}},
        {"rechts half buiten het scherm", {werk().right() - maat.width() / 2, werk().top() + 50}},
    };
    for (const Geval &g : gevallen) {
        QDialog printer(&hoofd);
        printer.setWindowTitle(QString::fromLatin1(g.naam));
        printer.resize(maat);
        printer.show();
        printer.move(g.plek); // by the window system, as it frames the window
        QCoreApplication::processEvents();
        verwachtHeel(printer);
    }
}

// An order's print preview on a screen 800 pixels high: whole on the screen, title bar and frame
// included, at its first showing and after it was left lower down.
TEST_F(DialoogPlaatsingTest, eenAfdrukvoorbeeldPastOpEenKleinScherm)
{
    const QSize maat(1280, 800);
    KleinScherm scherm(maat);
    ASSERT_TRUE(scherm.ok(maat));
    hoofd.setGeometry(werk().adjusted(0, 30, 0, 0));
    Report rapport;
    ReportPreview voorbeeld(rapport, &hoofd);
    voorbeeld.show();
    verwachtHeel(voorbeeld);
    voorbeeld.hide();
    voorbeeld.resize(900, 777);
    voorbeeld.move(werk().left() + 100, werk().top() + 40);
    voorbeeld.show();
    verwachtHeel(voorbeeld);
    // Grown past the screen once shown (its frame drawn, its pages laid out), it is made to fit.
    voorbeeld.resize(900, 1000);
    QCoreApplication::processEvents();
    verwachtHeel(voorbeeld);
}

// The printer prompt after a dialog has closed (Herstel Pin-Contant › Wijzig › Sluiten) or after
// a tick on a page (Betaald): where the window system puts it in the corner over the main
// window's title bar, it goes back to the middle of the main window, whole on the screen.
TEST_F(DialoogPlaatsingTest, eenPrintervraagInDeHoekGaatTerugNaarHetMiddenVanHetHoofdvenster)
{
    QDialog herstel(&hoofd);
    herstel.show();
    QDialog wijzig(&herstel);
    wijzig.show();
    wijzig.hide();
    herstel.hide();
    QWidget pagina(&hoofd);
    for (QWidget *ouder : {static_cast<QWidget *>(&wijzig), &pagina}) {
        QDialog printer(ouder);
        printer.setWindowTitle(QStringLiteral("Printerinstellingen"));
        printer.resize(420, 300);
        printer.show();
        printer.move(hoofd.frameGeometry().topLeft()); // by the window system
        QCoreApplication::processEvents();
        verwachtHeel(printer);
        EXPECT_LE(
            (printer.frameGeometry().center() - hoofd.frameGeometry().center()).manhattanLength(),
            2)
            << printer.frameGeometry().x() << "," << printer.frameGeometry().y();
    }
}
