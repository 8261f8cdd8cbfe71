#include "core/algemeen/klok.h"
#include "core/database/nakijker.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbcombobox.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkkeuzelijstcel.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/windowscolor.h"
#include "projects/facturering/dlgfaktuurproject.h"
#include "projects/facturering/openprojectfaktuur.h"
#include "projects/project/dlghistory.h"
#include "projects/project/frameproject.h"
#include "projects/project/historiezoeken.h"
#include "projects/project/projectenmetregels.h"
#include "support/paginadbtest.h"
#include "support/onbekendecommit.h"
#include "support/toetsenbord.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The projects page and the history dialog as a user works them.
class FrameProjectTest : public PaginaDbTest
{
protected:
    std::unique_ptr<TFrameProject> open()
    {
        auto pagina = std::make_unique<TFrameProject>();
        pagina->InitFrame();
        pagina->Starten();
        return pagina;
    }
    // The page in a window of its own that has the focus, as a user works it.
    std::unique_ptr<TFrameProject> openInVenster()
    {
        auto pagina = open();
        pagina->resize(1100, 750);
        pagina->show();
        pagina->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
        return pagina;
    }
    static void tik(const QString &tekst) { tikAlsGebruiker(tekst); }
    static void toets(Qt::Key toets) { toetsAlsGebruiker(toets); }
    // The field of the line grid's current column.
    static QString kolom(const TFrameProject &pagina)
    {
        const auto *model = qobject_cast<const ZelkTableModel *>(pagina.DBGrid4->model());
        const ZelkField *veld =
            pagina.Regels()->field(model->fieldIndex(pagina.DBGrid4->currentIndex().column()));
        return veld ? veld->name().toUpper() : QString();
    }
    static void gaNaarKolom(TFrameProject &pagina, const QString &veld)
    {
        const auto *model = qobject_cast<const ZelkTableModel *>(pagina.DBGrid4->model());
        for (int k = 0; k < model->columnCount(); ++k)
            if (pagina.Regels()->field(model->fieldIndex(k))->name().toUpper() == veld)
                pagina.DBGrid4->setCurrentIndex(
                    model->index(pagina.DBGrid4->currentIndex().row(), k));
    }
    // A new project in its window, its first line being typed: article 55 (10 in stock) by its
    // number and Enter, then the quantity 3, not yet entered.
    std::unique_ptr<TFrameProject> typEersteRegel()
    {
        artikel(55, "Kraan", "VERKOOP, VOORRAAD", "12.5, 10");
        auto pagina = openInVenster();
        pagina->NieuwProject();
        pagina->ToolButton53->trigger();
        tik("55");
        toets(Qt::Key_Return);
        tik("3");
        return pagina;
    }
    // A new project of customer 12 (Jansen) with one open line of 12,50 for labour.
    static bool nieuwProjectMetRegel(TFrameProject &pagina)
    {
        pagina.NieuwProject();
        pagina.Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
        pagina.Lijst()->fieldByName("KLANTNR").setValue(12);
        pagina.RegelToevoegen();
        pagina.Regels()->fieldByName("OMSCHR").setValue("Arbeid");
        pagina.Regels()->fieldByName("VERKPREX").setValue(12.5);
        return pagina.Regels()->post();
    }
    double voorraad(int nr)
    {
        return waarde(QStringLiteral("select VOORRAAD from ARTIKEL2 where NR = %1").arg(nr))
            .toDouble();
    }
};

TEST_P(FrameProjectTest, ANewProjectGoesToTheHistoryAndComesBack)
{
    auto pagina = open();
    pagina->NieuwProject();
    ASSERT_EQ(pagina->HuidigNummer(), 2025030701);
    pagina->Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
    pagina->RegelToevoegen();
    ZelkDataset *regels = pagina->Regels();
    ASSERT_TRUE(regels->isEditing());
    regels->fieldByName("OMSCHR").setValue("Arbeid");
    ASSERT_TRUE(regels->post());
    EXPECT_EQ(regels->fieldByName("BTWCODE").asString(), "2");
    EXPECT_EQ(regels->fieldByName("AANTAL").asFloat(), 1.0);

    // Without the history right the action does nothing where it runs.
    Rechten[5] = '0';
    pagina->BrengNaarHistory();
    EXPECT_EQ(aantal("PROJECT"), 1);
    Rechten[5] = '3';
    pagina->BrengNaarHistory();
    EXPECT_EQ(aantal("PROJECT"), 0);
    EXPECT_EQ(aantal("PROJART"), 0);
    EXPECT_EQ(aantal("HPROJECT"), 1);
    EXPECT_EQ(aantal("HPROJART"), 1);
    EXPECT_EQ(pagina->HuidigNummer(), -1);

    {
        TdlgHistory dlg;
        dlg.show();
        // Searches compare upper-cased on both sides.
        dlg.Edit1->setText("jan");
        dlg.Zoeken();
        ASSERT_NE(dlg.DBGrid1->model(), nullptr);
        EXPECT_EQ(dlg.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(dlg.DBGrid2->model()->rowCount(), 1);
        dlg.Terugzetten();
        EXPECT_TRUE(meldingen().getoond.contains("Project 2025030701 teruggezet."));
        EXPECT_EQ(dlg.Teruggezet, 2025030701);
        EXPECT_EQ(dlg.DBGrid1->model()->rowCount(), 0);
        dlg.reject();
        pagina->GaNaar(dlg.Teruggezet);
    }
    EXPECT_EQ(pagina->HuidigNummer(), 2025030701);
    EXPECT_EQ(pagina->Regels()->recordCount(), 1);
    EXPECT_EQ(aantal("HPROJECT"), 0);

    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// "Verwijder projectregel" on a line still being typed throws the line away: nothing is stored
// and no stock moves, also with the grid's editor open on the line.
TEST_P(FrameProjectTest, RemovingANewLineCancelsItWithoutBookingStock)
{
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values (55, 'Kraan', 20, 10)");
    auto pagina = open();
    pagina->show();
    pagina->NieuwProject();
    QTableView *grid = pagina->DBGrid4;
    grid->setFocus(); // as after a click in the grid: its focus-in has posted what was pending
    QCoreApplication::processEvents();
    ZelkDataset *regels = pagina->Regels();
    pagina->RegelToevoegen();
    regels->fieldByName("OMSCHR").setValue("Arbeid");
    ASSERT_TRUE(regels->post());
    pagina->RegelToevoegen();
    ASSERT_EQ(regels->state(), ZelkDataset::State::Insert);
    regels->fieldByName("OMSCHR").setValue("Kraan");
    // The article number typed in the cell, its editor still open.
    grid->edit(grid->currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText("55");

    pagina->RegelVerwijderen();
    QCoreApplication::processEvents();
    EXPECT_EQ(regels->state(), ZelkDataset::State::Browse);
    EXPECT_EQ(regels->recordCount(), 1);
    EXPECT_EQ(aantal("PROJART"), 1);
    EXPECT_EQ(waarde("select VOORRAAD from ARTIKEL2 where NR = 55").toInt(), 20);
    EXPECT_EQ(waarde("select OMZETTEL from ARTIKEL2 where NR = 55").toInt(), 10);
    pagina->Sluiten();
}

TEST_P(FrameProjectTest, HistoryKeysAndDeleteForGood)
{
    voerUit("insert into HPROJECT (NUMMER, KLANTNAAM, OMSCHR, SOORT) values (2025030701, 'de "
            "Vries', 'Keuken', 'Werk')");
    voerUit("insert into HPROJART (NUMMER, ARTNR, FAKTUURNR, OMSCHR) values (2025030701, 55, 812, "
            "'Kraan')");
    voerUit("insert into HPROJECT (NUMMER, KLANTNAAM, OMSCHR, SOORT) values (2025030702, 'Bakker', "
            "'Badkamer', 'Offerte')");
    const auto gevonden = [](int sleutel, const QString &tekst) {
        TdlgHistory dlg;
        dlg.show();
        dlg.ComboBox1->setCurrentIndex(sleutel);
        dlg.Edit1->setText(tekst);
        dlg.Zoeken();
        return dlg.DBGrid1->model() ? dlg.DBGrid1->model()->rowCount() : -1;
    };
    EXPECT_EQ(gevonden(HistoryKlantNaam, ""), 2);
    EXPECT_EQ(gevonden(HistoryKlantNaam, "VRIES"), 1);
    EXPECT_EQ(gevonden(2, "keu"), 1);
    EXPECT_EQ(gevonden(5, "offerte"), 1);
    EXPECT_EQ(gevonden(0, "0702"), 1);
    EXPECT_EQ(gevonden(6, " 812 "), 1);
    EXPECT_EQ(gevonden(6, "abc"), 0);
    EXPECT_EQ(gevonden(7, "55"), 1);

    TdlgHistory dlg;
    dlg.show();
    dlg.ComboBox1->setCurrentIndex(6);
    dlg.Edit1->setText("812");
    dlg.Zoeken();
    Bevestigingen = QString(50, '1');
    meldingen().antwoorden = {true};
    dlg.DefinitiefVerwijderen();
    EXPECT_TRUE(meldingen().gevraagd.contains("Project definitief wissen?"));
    EXPECT_EQ(aantal("HPROJECT"), 1);
    EXPECT_EQ(aantal("HPROJART"), 0);
    dlg.reject();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// The line grid shows the current project's lines, however many lines of other projects come
// before them in the table.
TEST_P(FrameProjectTest, TheLineGridShowsTheCurrentProjectsLinesWhateverTheTableHolds)
{
    voerUit("insert into PROJECT (NUMMER, KLANTNR) values (1, 0)");
    voerUit("insert into PROJECT (NUMMER, KLANTNR) values (2, 0)");
    for (int i = 0; i < 2; ++i)
        voerUit(QStringLiteral("insert into PROJART (DATUM, NUMMER, OMSCHR, AANTAL) values "
                               "('2026-06-01 10:0%1:00', 2, 'Eigen %1', 1)")
                    .arg(i));
    int eerdere = 0;
    for (const int n : {0, 10, 250, 260, 300}) {
        for (; eerdere < n; ++eerdere)
            voerUit(QStringLiteral("insert into PROJART (DATUM, NUMMER, OMSCHR, AANTAL) values "
                                   "('2026-01-01 08:00:00', 1, 'Ander %1', 1)")
                        .arg(eerdere));
        auto pagina = openInVenster();
        pagina->GaNaar(2);
        ASSERT_EQ(pagina->HuidigNummer(), 2) << n;
        const QAbstractItemModel *model = pagina->DBGrid4->model();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->rowCount(), 2) << n << " earlier lines of another project";
        ZelkDataset *regels = pagina->Regels();
        for (int rij = 0; rij < regels->fetchedCount(); ++rij)
            EXPECT_EQ(regels->valueAt(rij, regels->fieldByName("NUMMER").index()).toInt(), 2) << n;
        pagina->Sluiten();
    }
}

// The server can't be reached while the user moves to another project: that project's lines and
// remarks can't be read, and the page says so. Once the server answers again, the next project the
// user moves to shows its own lines and remarks, and so does the one that could not be read.
TEST_P(FrameProjectTest, AProjectReadWhileTheServerWasAwayShowsItsLinesOnceItAnswers)
{
    ASSERT_EQ(MaakProjectenMetRegels(*scratch, 3), QString());
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    auto pagina = open();
    const auto toont = [&](int project) { ToontProjectMetRegels(*pagina, project); };
    pagina->GaNaar(1);
    toont(1);
    netwerk.weiger(true);
    pagina->Lijst()->next();
    EXPECT_EQ(pagina->HuidigNummer(), 2);
    EXPECT_EQ(m->getoond.size(), 1) << m->getoond.join('|').toStdString();
    netwerk.weiger(false);
    m->getoond.clear();
    pagina->Lijst()->next();
    toont(3);
    pagina->Lijst()->prior();
    toont(2);
    EXPECT_EQ(m->getoond, QStringList()) << m->getoond.join('|').toStdString();
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// The list leaves the remarks out (Firebird read a text blob per project in round trips of its
// own: a year of projects took seconds); the current project's remarks are read alone, shown
// and saved as before.
TEST_P(FrameProjectTest, RemarksAreReadForTheCurrentProjectAlone)
{
    for (int i = 1; i <= 3; ++i)
        voerUit(
            QStringLiteral("insert into PROJECT (NUMMER, KLANTNR, OPM) values (%1, 0, 'Opm %1')")
                .arg(2025030700 + i));
    auto pagina = open();
    pagina->GaNaar(2025030703);
    EXPECT_EQ(pagina->Lijst()->findField("OPM"), nullptr);
    EXPECT_EQ(pagina->Opmerkingen()->recordCount(), 1);
    EXPECT_EQ(pagina->DBMemo5->toPlainText().toStdString(), "Opm 2025030703");
    pagina->Lijst()->prior();
    EXPECT_EQ(pagina->DBMemo5->toPlainText().toStdString(), "Opm 2025030702");
    pagina->DBMemo5->selectAll();
    pagina->DBMemo5->insertPlainText("Nieuw"); // typed: saved when the list moves on
    pagina->Lijst()->prior();
    EXPECT_EQ(pagina->DBMemo5->toPlainText().toStdString(), "Opm 2025030701");
    EXPECT_EQ(waarde("select OPM from PROJECT where NUMMER = 2025030702").toString().toStdString(),
              "Nieuw");
    EXPECT_EQ(waarde("select OPM from PROJECT where NUMMER = 2025030701").toString().toStdString(),
              "Opm 2025030701");
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// On a screen of 1280 x 800 with the default layout the line grid shows several lines and all
// its columns, each with its whole title.
TEST_P(FrameProjectTest, DeRegelsStaanOpEenSchermVan1280Bij800)
{
    WisGridInstellingen();
    const QScopedValueRollback kolbreedte(Kolbreedte.Projecten, 40);
    const QScopedValueRollback paneelhoogte(Paneelhoogte.Projecten, 50);
    QWidget paneel; // the main window's panel, which gives the page its size
    auto pagina = open();
    pagina->NieuwProject();
    pagina->setParent(&paneel);
    paneel.resize(1280, 670);
    pagina->setGeometry(0, 0, 1280, 670);
    paneel.show();
    pagina->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QTableView *grid = pagina->DBGrid4;
    ASSERT_NE(grid->model(), nullptr);
    EXPECT_GE(grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize(), 5);
    int totaal = 0;
    for (int k = 0; k < grid->model()->columnCount(); ++k) {
        totaal += grid->columnWidth(k);
        EXPECT_GE(grid->columnWidth(k), grid->horizontalHeader()->sectionSizeHint(k))
            << grid->model()->headerData(k, Qt::Horizontal).toString().toStdString();
    }
    EXPECT_LE(totaal, grid->viewport()->width());
}

TEST_P(FrameProjectTest, StillToInvoiceListsTheOpenLines)
{
    auto pagina = open();
    pagina->NieuwProject();
    pagina->Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
    pagina->RegelToevoegen();
    ZelkDataset *regels = pagina->Regels();
    regels->fieldByName("OMSCHR").setValue("Arbeid");
    regels->fieldByName("VERKPREX").setValue(12.5);
    ASSERT_TRUE(regels->post());
    m->getoond.clear();
    pagina->ActNogTeFactureren->trigger();
    ASSERT_EQ(m->getoond.size(), 1);
    EXPECT_EQ(m->getoond.first().toStdString(), "2025030701 Jansen    12,50\n\ntotaal:    12,50");
}

TEST_P(FrameProjectTest, InvoiceAndProFormaLeaveTheirRemarkOnThePage)
{
    PrinterInstellingen[PrintopdrachtProjectFaktuur].DialoogTonen = 0;
    auto pagina = open();
    ASSERT_TRUE(nieuwProjectMetRegel(*pagina));

    // A document of the kind chosen, reported printed or not.
    const auto maak = [&](int betaalwijze, bool geprint) {
        pagina->ToonFaktuurDialoog = [=](TdlgFaktuurProject &d) {
            d.show();
            d.ZetBetaalwijze(betaalwijze);
            d.Toon = [=](TdlgDocumentAfdruk &) { return geprint; };
            d.OKBtnClick();
        };
        pagina->ActFaktuur->trigger();
        // Nothing is left half edited: the user can go to another page.
        for (int slot = 1; slot <= TdmZelkDatabase::AantalDatasets; ++slot) {
            if (const ZelkDataset *ds = module->Dataset(slot)) {
                EXPECT_FALSE(ds->isEditing()) << "slot " << slot << " " << ds->sql().toStdString();
            }
        }
    };
    maak(BetalingProForma, false);
    EXPECT_EQ(pagina->Opmerkingen()->fieldByName("OPM").asString(), "");
    maak(BetalingProForma, true);
    EXPECT_EQ(pagina->Opmerkingen()->fieldByName("OPM").asString(),
              "07-03-2025 10:00 faktuur -1 gemaakt");
    EXPECT_TRUE(pagina->Regels()->fieldByName("FAKTUURNR").value().isNull());

    // An invoice not printed numbers the lines all the same; the page shows both at once.
    maak(BetalingDebiteur, false);
    EXPECT_EQ(pagina->HuidigNummer(), 2025030701);
    EXPECT_TRUE(pagina->Opmerkingen()->fieldByName("OPM").asString().endsWith(
        "\n07-03-2025 10:00 faktuur 1 gemaakt"));
    EXPECT_EQ(pagina->Regels()->fieldByName("FAKTUURNR").asInteger(), 1);
    EXPECT_EQ(aantal("DEBIT"), 1);

    // Nothing open any more: the packing slip says why it can't.
    m->getoond.clear();
    pagina->ActPakbon->trigger();
    EXPECT_EQ(m->getoond, QStringList{"Geen (nieuwe) data in project."});
    m->getoond.clear();

    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// An invoice whose outcome was not known (the answer to its commit lost, the server out of reach
// after it) is reported as what the server holds once it answers again, by the page's timer or at
// the next invoicing, without the user clearing anything: made, the page shows it made and it is
// never made again; not made, the project can be invoiced again and is then invoiced once.
TEST_P(FrameProjectTest, AnInvoiceNotKnownIsReportedTruthfullyOnceTheServerAnswers)
{
    PrinterInstellingen[PrintopdrachtProjectFaktuur].DialoogTonen = 0;
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    auto pagina = open();
    pagina->ToonFaktuurDialoog = [](TdlgFaktuurProject &d) {
        d.show();
        d.ZetBetaalwijze(BetalingDebiteur);
        d.Toon = [](TdlgDocumentAfdruk &) { return true; };
        d.OKBtnClick();
    };
    struct Geval
    {
        const char *naam;
        OnbekendeCommit::Afloop afloop;
        bool doorTimer; // else heard at the next invoicing
    };
    const Geval gevallen[] = {
        {"made, heard by the timer", OnbekendeCommit::Gemaakt, true},
        {"made, heard at the next invoicing", OnbekendeCommit::Gemaakt, false},
        {"not made, heard by the timer", OnbekendeCommit::NietGemaakt, true},
        {"not made, heard at the next invoicing", OnbekendeCommit::NietGemaakt, false},
    };
    int faktNr = 0;
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        ASSERT_TRUE(nieuwProjectMetRegel(*pagina));
        const int project = pagina->HuidigNummer();
        ++faktNr;
        const QString debit =
            QStringLiteral("select count(*) from DEBIT where PROJECTNUMMER = %1").arg(project);
        {
            OnbekendeCommit onbekend(netwerk, geval.afloop);
            pagina->ActFaktuur->trigger();
            ASSERT_TRUE(onbekend.gebeurd());
            ASSERT_TRUE(ProjectFaktuurOpen());
        }
        const bool gemaakt = geval.afloop == OnbekendeCommit::Gemaakt;
        ASSERT_EQ(waarde(debit).toInt(), gemaakt ? 1 : 0) << "the server holds what the case says";
        m->getoond.clear();
        if (geval.doorTimer)
            EXPECT_TRUE(
                QTest::qWaitFor([] { return !ProjectFaktuurOpen(); }, NaKijker::IntervalMs + 5000));
        else
            pagina->ActFaktuur->trigger();
        EXPECT_FALSE(ProjectFaktuurOpen());
        EXPECT_EQ(m->getoond,
                  QStringList{gemaakt ? QStringLiteral("Faktuur %1 van project %2 is toch gemaakt."
                                                       "\n\rFaktuur %1 kan alsnog worden "
                                                       "afgedrukt vanuit Debiteuren.")
                                            .arg(faktNr)
                                            .arg(project)
                                      : QStringLiteral("Faktuur %1 van project %2 is niet "
                                                       "gemaakt; er is niets geboekt.\n\rU kunt "
                                                       "het project opnieuw factureren.")
                                            .arg(faktNr)
                                            .arg(project)});
        if (!gemaakt) {
            EXPECT_TRUE(pagina->Regels()->fieldByName("FAKTUURNR").value().isNull());
            m->getoond.clear();
            pagina->ActFaktuur->trigger();
            EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
        }
        EXPECT_EQ(waarde(debit).toInt(), 1) << "invoiced once";
        EXPECT_EQ(waarde(QStringLiteral("select max(FAKTNR) from DEBIT")).toInt(), faktNr);
        EXPECT_EQ(pagina->HuidigNummer(), project);
        EXPECT_EQ(pagina->Regels()->fieldByName("FAKTUURNR").asInteger(), faktNr)
            << "the page shows the line invoiced";
        EXPECT_EQ(waarde("select count(*) from NUMMERS where NAAM like 'Boeking %'").toInt(), 0);
    }
    pagina->Sluiten();
}

TEST_P(FrameProjectTest, ALineIsTypedWithItsKeysAlone)
{
    artikel(55, "Kraan", "VERKOOP, VOORRAAD, BTWCODE", "12.5, 10, '1'");
    auto pagina = openInVenster();
    pagina->NieuwProject();
    pagina->ToolButton53->trigger();
    ZelkDataset *r = pagina->Regels();
    ASSERT_EQ(r->state(), ZelkDataset::State::Insert);
    ASSERT_EQ(kolom(*pagina), "ARTNR");

    // The article number and Enter fill the line, which then waits for its quantity.
    tik("55");
    toets(Qt::Key_Return);
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(r->fieldByName("OMSCHR").asString(), "Kraan");
    EXPECT_EQ(r->fieldByName("VERKPREX").asFloat(), 12.5);
    EXPECT_EQ(r->fieldByName("BTWCODE").asString(), "1");
    EXPECT_EQ(kolom(*pagina), "AANTAL");
    EXPECT_EQ(aantal("PROJART"), 0);
    EXPECT_EQ(voorraad(55), 10.0);

    // The quantity and Enter post it, which takes its stock, and start the next line.
    tik("3");
    toets(Qt::Key_Return);
    EXPECT_EQ(rijen("select ARTNR, OMSCHR, AANTAL, VERKPREX, OUDAANTAL from PROJART"),
              "55|Kraan|3.000|12.500|3.000");
    EXPECT_EQ(voorraad(55), 7.0);
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(kolom(*pagina), "ARTNR");

    // A part of the description and Enter find the article; Enter again takes it.
    toets(Qt::Key_Tab);
    ASSERT_EQ(kolom(*pagina), "OMSCHR");
    tik("raa");
    toets(Qt::Key_Return);
    EXPECT_EQ(r->fieldByName("OMSCHR").asString(), "Kraan");
    EXPECT_EQ(r->fieldByName("ARTNR").asInteger(), 55);
    EXPECT_EQ(r->fieldByName("VERKPREX").asFloat(), 12.5);
    EXPECT_EQ(kolom(*pagina), "OMSCHR");
    toets(Qt::Key_Return);
    EXPECT_EQ(kolom(*pagina), "AANTAL");
    toets(Qt::Key_Return);
    EXPECT_EQ(aantal("PROJART"), 2);
    EXPECT_EQ(voorraad(55), 6.0);
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);

    // The line just started is cancelled by the delete button and leaves nothing behind.
    pagina->ToolButton52->trigger();
    EXPECT_FALSE(r->isEditing());
    EXPECT_EQ(r->recordCount(), 2);
    EXPECT_EQ(aantal("PROJART"), 2);
    EXPECT_EQ(voorraad(55), 6.0);
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A line's moment is the clock's, milliseconds and all; MariaDB keeps whole seconds of it. Typed,
// changed, deleted and invoiced, each line takes exactly its stock, whatever the clock said.
TEST_P(FrameProjectTest, ALineTakesItsStockWhateverTheClockSays)
{
    PrinterInstellingen[PrintopdrachtProjectFaktuur].DialoogTonen = 0;
    struct Case
    {
        const char *name;
        QTime time;
    } cases[] = {
        {"a whole minute", QTime(10, 0)},
        {"milliseconds", QTime(13, 14, 35, 762)},
        {"the last millisecond of a second", QTime(13, 14, 36, 999)},
        {"half a second", QTime(16, 2, 9, 500)},
    };
    int nr = 70;
    auto pagina = openInVenster();
    ZelkDataset *r = pagina->Regels();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZetTestTijd(QDateTime(QDate(2025, 3, 7), c.time));
        ++nr;
        artikel(nr, "Kraan", "VERKOOP, VOORRAAD, OMZETTEL", "12.5, 20, 4");
        const auto regels = [&] {
            return rijen(QStringLiteral("select AANTAL, OUDAANTAL from PROJART where NUMMER = %1 "
                                        "order by AANTAL")
                             .arg(pagina->HuidigNummer()));
        };
        pagina->NieuwProject();
        pagina->Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
        pagina->Lijst()->fieldByName("KLANTNR").setValue(12);

        // Typed: quantity 2 and Enter store the line and take its stock.
        pagina->ToolButton53->trigger();
        tik(QString::number(nr));
        toets(Qt::Key_Return);
        tik("2");
        toets(Qt::Key_Return);
        EXPECT_EQ(regels(), "2.000|2.000");
        EXPECT_EQ(voorraad(nr), 18.0);

        // Changed to 5 in the grid, then the grid left: 3 more.
        pagina->DBGrid4->setCurrentIndex(pagina->DBGrid4->model()->index(0, 0));
        gaNaarKolom(*pagina, "AANTAL");
        ASSERT_EQ(r->recNo(), 0);
        tik("5");
        toets(Qt::Key_Tab);
        QTest::mouseClick(pagina->DBMemo5->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(r->state(), ZelkDataset::State::Browse);
        EXPECT_EQ(regels(), "5.000|5.000");
        EXPECT_EQ(voorraad(nr), 15.0);

        // A second line of 1, then deleted: its stock comes back.
        pagina->ToolButton53->trigger();
        tik(QString::number(nr));
        toets(Qt::Key_Return);
        tik("1");
        toets(Qt::Key_Return);
        QTest::mouseClick(pagina->DBMemo5->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(regels(), "1.000|1.000\n5.000|5.000");
        EXPECT_EQ(voorraad(nr), 14.0);
        ASSERT_TRUE(r->locate("AANTAL", {1.0}));
        m->antwoorden = {true};
        pagina->ToolButton52->trigger();
        EXPECT_EQ(regels(), "5.000|5.000");
        EXPECT_EQ(voorraad(nr), 15.0);

        // Invoiced: the line is numbered and its stock stays taken, once.
        pagina->ToonFaktuurDialoog = [](TdlgFaktuurProject &d) {
            d.show();
            d.ZetBetaalwijze(BetalingDebiteur);
            d.Toon = [](TdlgDocumentAfdruk &) { return true; };
            d.OKBtnClick();
        };
        pagina->ActFaktuur->trigger();
        EXPECT_EQ(waarde(QStringLiteral("select count(*) from PROJART where NUMMER = %1 and "
                                        "FAKTUURNR > 0")
                             .arg(pagina->HuidigNummer()))
                      .toInt(),
                  1);
        EXPECT_EQ(voorraad(nr), 15.0);
        EXPECT_EQ(waarde(QStringLiteral("select OMZETTEL from ARTIKEL2 where NR = %1").arg(nr))
                      .toDouble(),
                  9.0);
        EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
        m->getoond.clear();
        // The invoice dialog had the focus; the page gets it back.
        pagina->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
    }
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A booking the server refuses (here a trigger on the article) leaves nothing half done: the
// line is not stored or stays as it was stored, the stock is untouched, the user is told, and
// the line being edited books in full once the server takes it.
TEST_P(FrameProjectTest, ALineWhoseStockCannotBeBookedIsNotStored)
{
    artikel(71, "Kraan", "VERKOOP, VOORRAAD", "12.5, 20");
    artikel(99, "Geweigerd", "VERKOOP, VOORRAAD", "3, 20");
    const bool mariaDb = GetParam() == ServerKind::MariaDB;
    if (!mariaDb)
        voerUit("CREATE EXCEPTION VOORRAAD_GEWEIGERD 'voorraad geweigerd'");
    voerUit(mariaDb ? "CREATE TRIGGER ART_WEIGER BEFORE UPDATE ON ARTIKEL2 FOR EACH ROW BEGIN "
                      "IF NEW.NR = 99 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                      "'voorraad geweigerd'; END IF; END"
                    : "CREATE TRIGGER ART_WEIGER FOR ARTIKEL2 BEFORE UPDATE AS BEGIN "
                      "IF (NEW.NR = 99) THEN EXCEPTION VOORRAAD_GEWEIGERD; END");
    auto pagina = open();
    pagina->NieuwProject();
    ZelkDataset *r = pagina->Regels();
    const auto regels = [&] {
        return rijen("select ARTNR, AANTAL, OUDAANTAL from PROJART order by ARTNR");
    };
    const auto gezegd = [&] {
        QCoreApplication::processEvents();
        return std::exchange(m->getoond, {});
    };

    // A new line of the refused article: not stored, still being typed, said.
    pagina->RegelToevoegen();
    r->fieldByName("ARTNR").setValue(99);
    r->fieldByName("AANTAL").setValue(2);
    module->SaveChanges();
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(regels(), "");
    EXPECT_EQ(voorraad(99), 20.0);
    // The refusal meant: the stock statement of the booking (catalogue entry 85).
    const QStringList eerst = gezegd();
    EXPECT_EQ(eerst, (QStringList{"Fout in verbinding met server bij query 85",
                                  "De wijziging kon niet worden opgeslagen.\n"
                                  "De boeking bij het record is mislukt."}))
        << eerst.join('|').toStdString();
    r->fieldByName("ARTNR").setValue(71);
    module->SaveChanges();
    EXPECT_EQ(regels(), "71|2.000|2.000");
    EXPECT_EQ(voorraad(71), 18.0);
    gezegd();

    // The stored line changed to the refused article: the line stays as stored, so does the
    // stock of both articles.
    r->fieldByName("ARTNR").setValue(99);
    module->SaveChanges();
    EXPECT_EQ(r->state(), ZelkDataset::State::Edit);
    EXPECT_EQ(regels(), "71|2.000|2.000");
    EXPECT_EQ(voorraad(71), 18.0);
    EXPECT_EQ(voorraad(99), 20.0);
    EXPECT_TRUE(gezegd().contains("De wijziging kon niet worden opgeslagen.\n"
                                  "De boeking bij het record is mislukt."));

    // Once the server takes it, the edit books in full: article 71 back, 99 taken.
    voerUit("DROP TRIGGER ART_WEIGER");
    module->SaveChanges();
    EXPECT_EQ(r->state(), ZelkDataset::State::Browse);
    EXPECT_EQ(regels(), "99|2.000|2.000");
    EXPECT_EQ(voorraad(71), 20.0);
    EXPECT_EQ(voorraad(99), 18.0);
    pagina->Sluiten();
}

// A stored line's quantity changed and entered once is booked, and the next line starts, as for a
// line being typed.
TEST_P(FrameProjectTest, EnterInAStoredLinesQuantityActsAtTheFirstPress)
{
    auto pagina = typEersteRegel();
    ZelkDataset *r = pagina->Regels();
    toets(Qt::Key_Return);
    ASSERT_EQ(voorraad(55), 7.0);
    pagina->DBGrid4->setCurrentIndex(pagina->DBGrid4->model()->index(0, 0));
    gaNaarKolom(*pagina, "AANTAL");
    ASSERT_EQ(r->recordCount(), 1);
    ASSERT_FALSE(r->isEditing());
    tik("5");
    toets(Qt::Key_Return);
    EXPECT_EQ(rijen("select ARTNR, AANTAL, OUDAANTAL from PROJART"), "55|5.000|5.000");
    EXPECT_EQ(voorraad(55), 5.0);
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert) << "the next line waits";
    EXPECT_EQ(r->recNo(), 1);
    EXPECT_EQ(kolom(*pagina), "ARTNR");
}

TEST_P(FrameProjectTest, ALineBeingTypedGoesWithItsProject)
{
    artikel(55, "Kraan", "VERKOOP, VOORRAAD", "12.5, 10");
    auto pagina = openInVenster();
    pagina->NieuwProject();
    const int nummer = pagina->HuidigNummer();
    pagina->DBGrid4->setFocus();
    pagina->ToolButton53->trigger();
    tik("55");
    toets(Qt::Key_Return);
    ASSERT_TRUE(pagina->Regels()->isEditing());

    pagina->ActVerwijderProject->trigger();
    EXPECT_EQ(aantal("PROJECT"), 0);
    EXPECT_EQ(aantal("PROJART"), 0);
    EXPECT_EQ(voorraad(55), 10.0);

    // The next project of the day gets the number again, and no stray line with it.
    pagina->NieuwProject();
    EXPECT_EQ(pagina->HuidigNummer(), nummer);
    EXPECT_EQ(pagina->Regels()->recordCount(), 0);
    EXPECT_EQ(aantal("PROJART"), 0);
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A switch to quotation is one booking with the lines' stock. When its answer is lost the page
// says so and a second switch runs nothing; once the server answers, the page shows the kind the
// server holds, and switching again books the stock once.
TEST_P(FrameProjectTest, AKindSwitchNotKnownShowsWhatTheServerHoldsOnceItAnswers)
{
    voerUit("delete from PSOORT");
    voerUit("insert into PSOORT (NAAM) values ('Werk')");
    voerUit("insert into PSOORT (NAAM) values ('Offerte')");
    artikel(55, "Kraan", "VERKOOP, VOORRAAD", "12.5, 10");
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    auto pagina = open();
    const auto kies = [&](const QString &soort) {
        const int i = pagina->DBComboBox2->findText(soort);
        ASSERT_GE(i, 0);
        pagina->DBComboBox2->setCurrentIndex(i);
        emit pagina->DBComboBox2->activated(i);
    };
    for (const auto afloop : {OnbekendeCommit::Gemaakt, OnbekendeCommit::NietGemaakt}) {
        const bool gemaakt = afloop == OnbekendeCommit::Gemaakt;
        SCOPED_TRACE(gemaakt ? "made" : "not made");
        voerUit("update ARTIKEL2 set VOORRAAD = 10 where NR = 55");
        pagina->NieuwProject();
        const int project = pagina->HuidigNummer();
        pagina->Lijst()->fieldByName("KLANTNAAM").setValue(QStringLiteral("Müller "));
        pagina->Lijst()->fieldByName("SOORT").setValue(QStringLiteral("Werk"));
        ASSERT_TRUE(pagina->Lijst()->post());
        pagina->RegelToevoegen();
        pagina->Regels()->fieldByName("ARTNR").setValue(55);
        pagina->Regels()->fieldByName("AANTAL").setValue(2.5);
        ASSERT_TRUE(pagina->Regels()->post()) << pagina->Regels()->lastError().toStdString();
        ASSERT_EQ(voorraad(55), 7.5);
        const QString soort =
            QStringLiteral("select SOORT from PROJECT where NUMMER = %1").arg(project);
        m->getoond.clear();
        {
            OnbekendeCommit onbekend(netwerk, afloop);
            kies("Offerte");
            ASSERT_TRUE(onbekend.gebeurd());
            EXPECT_EQ(m->getoond.filter("Het is niet bekend of de soort van het project is "
                                        "omgezet").size(),
                      1)
                << m->getoond.join('|').toStdString();
            m->getoond.clear();
            kies("Offerte");
            EXPECT_EQ(m->getoond.filter("nog niet bekend").size(), 1);
        }
        EXPECT_EQ(waarde(soort).toString().trimmed(), gemaakt ? "Offerte" : "Werk");
        EXPECT_EQ(voorraad(55), gemaakt ? 10.0 : 7.5) << "the server holds what the case says";

        m->getoond.clear();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !m->getoond.filter("waarvan niet bekend was").isEmpty(); },
            NaKijker::IntervalMs + 5000));
        EXPECT_EQ(pagina->DBComboBox2->currentText(), gemaakt ? "Offerte" : "Werk")
            << "the page shows the kind the server holds";
        EXPECT_EQ(voorraad(55), gemaakt ? 10.0 : 7.5) << "nothing ran again by itself";
        kies("Offerte");
        EXPECT_EQ(waarde(soort).toString().trimmed(), "Offerte");
        EXPECT_EQ(voorraad(55), 10.0) << "booked once";
        EXPECT_EQ(waarde(QStringLiteral("select OUDAANTAL from PROJART where NUMMER = %1")
                             .arg(project))
                      .toDouble(),
                  0.0);
        EXPECT_EQ(waarde("select count(*) from NUMMERS where NAAM like 'Boeking %'").toInt(), 0);
    }
    pagina->Sluiten();
}

// A question box takes the focus as a window of its own.
class DoosMeldingen : public GescripteMeldingen
{
public:
    bool vraagJaNee(const QString &vraag, const QString &titel, bool standaardJa) override
    {
        QDialog doos;
        doos.show();
        doos.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&doos));
        return GescripteMeldingen::vraagJaNee(vraag, titel, standaardJa);
    }
};

TEST_P(FrameProjectTest, TheDeleteQuestionNeverBooksTheLineBeingTyped)
{
    artikel(1004, "Kraan", "VERKOOP, VOORRAAD, OMZETTEL", "12.5, 28, 2");
    Bevestigingen[Bevestig::ProjectWissen - 1] = QLatin1Char('1');
    auto doos = std::make_unique<DoosMeldingen>();
    doos->antwoorden = {true};
    m = doos.get();
    zetMeldingen(std::move(doos));
    auto pagina = openInVenster();
    pagina->NieuwProject();
    pagina->ToolButton53->trigger();
    tik("1004");
    toets(Qt::Key_Return);
    tik("3");

    pagina->ActVerwijderProject->trigger();
    EXPECT_EQ(m->gevraagd, QStringList{"Project Wissen?"});
    EXPECT_EQ(aantal("PROJECT"), 0);
    EXPECT_EQ(aantal("PROJART"), 0);
    EXPECT_EQ(voorraad(1004), 28.0);
    EXPECT_EQ(waarde("select OMZETTEL from ARTIKEL2 where NR = 1004").toDouble(), 2.0);
}

TEST_P(FrameProjectTest, ALineNobodyTypedInIsNeverWritten)
{
    artikel(55, "Kraan", "VERKOOP, VOORRAAD", "12.5, 10");
    auto pagina = openInVenster();
    pagina->NieuwProject();
    ZelkDataset *r = pagina->Regels();
    const std::pair<const char *, std::function<void()>> verlaten[] = {
        {"a click in the remarks",
         [&] { QTest::mouseClick(pagina->DBMemo5->viewport(), Qt::LeftButton); }},
        {"a click in the search box", [&] { QTest::mouseClick(pagina->EdZoek, Qt::LeftButton); }},
        {"the packing slip", [&] { pagina->ActPakbon->trigger(); }},
    };
    for (const auto &[naam, verlaat] : verlaten) {
        SCOPED_TRACE(naam);
        pagina->ToolButton53->trigger();
        ASSERT_EQ(r->state(), ZelkDataset::State::Insert);
        verlaat();
        QCoreApplication::processEvents();
        EXPECT_FALSE(r->isEditing());
        EXPECT_EQ(aantal("PROJART"), 0);
    }
    m->getoond.clear();

    // Nor the next line that Enter after a quantity starts.
    pagina->ToolButton53->trigger();
    tik("55");
    toets(Qt::Key_Return);
    tik("3");
    toets(Qt::Key_Return);
    ASSERT_EQ(r->state(), ZelkDataset::State::Insert);
    QTest::mouseClick(pagina->DBMemo5->viewport(), Qt::LeftButton);
    EXPECT_EQ(rijen("select ARTNR, AANTAL from PROJART"), "55|3.000");
    EXPECT_EQ(voorraad(55), 7.0);
    EXPECT_EQ(r->recordCount(), 1);
}

TEST_P(FrameProjectTest, EscapeTakesBackTheCellThenTheLine)
{
    auto pagina = typEersteRegel();
    ZelkDataset *r = pagina->Regels();
    toets(Qt::Key_Escape);
    EXPECT_EQ(r->fieldByName("AANTAL").asFloat(), 1.0) << "the cell";
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);
    toets(Qt::Key_Escape);
    EXPECT_FALSE(r->isEditing()) << "the line";
    EXPECT_EQ(r->recordCount(), 0);
    QTest::mouseClick(pagina->DBMemo5->viewport(), Qt::LeftButton);
    EXPECT_EQ(aantal("PROJART"), 0);
    EXPECT_EQ(voorraad(55), 10.0);
}

TEST_P(FrameProjectTest, TabFromTheLastCellStartsANewLineAndEnterOnAFreeLineGoesOn)
{
    auto pagina = typEersteRegel();
    ZelkDataset *r = pagina->Regels();
    toets(Qt::Key_Return);
    ASSERT_EQ(r->recordCount(), 2);

    // A free line: Enter on the empty article number goes on to the description.
    ASSERT_EQ(kolom(*pagina), "ARTNR");
    toets(Qt::Key_Return);
    EXPECT_EQ(kolom(*pagina), "OMSCHR");
    tik("Arbeid");
    for (int i = 0; i < 8 && kolom(*pagina) != "EXTRA"; ++i)
        toets(Qt::Key_Tab);
    ASSERT_EQ(kolom(*pagina), "EXTRA");
    tik("x");
    toets(Qt::Key_Tab);
    EXPECT_EQ(r->recordCount(), 3) << "a new line, not the first one again";
    EXPECT_EQ(r->recNo(), 2);
    EXPECT_EQ(kolom(*pagina), "ARTNR") << "as the add button starts it";
    EXPECT_EQ(r->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(rijen("select ARTNR, OMSCHR, EXTRA from PROJART order by OMSCHR"),
              "null|Arbeid|x\n55|Kraan|null");
    EXPECT_EQ(voorraad(55), 7.0);
}

TEST_P(FrameProjectTest, ACollectiveProjectsLinesAreOnlyRead)
{
    voerUit("insert into PROJECT (NUMMER, SOORT, KLANTNR, OMSCHR) values (2025030601, 'Werk', 0, "
            "'Keuken')");
    voerUit("insert into PROJECT (NUMMER, SOORT, KLANTNR, OMSCHR) values (2025030602, 'Verzamel', "
            "0, 'Alles')");
    voerUit("insert into PROJART (NUMMER, ARTNR, OMSCHR, AANTAL, VERKPREX, BTWCODE) values "
            "(2025030602, 0, '2025030601', 1, 75, '')");
    auto pagina = openInVenster();
    pagina->GaNaar(2025030602);
    ZelkDataset *r = pagina->Regels();
    ASSERT_EQ(r->recordCount(), 1);
    EXPECT_FALSE(pagina->ToolButton53->isEnabled());
    EXPECT_EQ(pagina->DBGrid4->selectionBehavior(), QAbstractItemView::SelectRows);

    // Typing over the price or the description changes nothing.
    pagina->DBGrid4->setFocus();
    for (const char *veld : {"VERKPREX", "OMSCHR"}) {
        gaNaarKolom(*pagina, veld);
        tik("100");
        toets(Qt::Key_Return);
        EXPECT_FALSE(pagina->DBGrid4->model()->flags(pagina->DBGrid4->currentIndex()) &
                     Qt::ItemIsEditable);
    }
    EXPECT_FALSE(r->isEditing());
    EXPECT_EQ(rijen("select OMSCHR, VERKPREX from PROJART"), "2025030601|75.000");
    // Nor does writing to the lines past the grid.
    EXPECT_FALSE(r->fieldByName("VERKPREX").setValue(100));
    EXPECT_FALSE(r->append());
    pagina->RegelToevoegen();
    EXPECT_TRUE(m->getoond.contains("Kan niet toevoegen aan verzamelproject"));
    EXPECT_EQ(aantal("PROJART"), 1);

    // An ordinary project's lines are typed again.
    pagina->GaNaar(2025030601);
    EXPECT_TRUE(pagina->ToolButton53->isEnabled());
    EXPECT_EQ(pagina->DBGrid4->selectionBehavior(), QAbstractItemView::SelectItems);
    pagina->ToolButton53->trigger();
    EXPECT_TRUE(pagina->Regels()->isEditing());
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(FrameProjectTest, TheVatCodeIsPickedFromZeroToThree)
{
    auto pagina = openInVenster();
    pagina->NieuwProject();
    pagina->ToolButton53->trigger();
    gaNaarKolom(*pagina, "BTWCODE");
    EXPECT_NE(qobject_cast<ZelkKeuzelijstCel *>(
                  pagina->DBGrid4->itemDelegateForIndex(pagina->DBGrid4->currentIndex())),
              nullptr);
    ZelkDataset *r = pagina->Regels();
    for (const char *getypt : {"7", "x", "22"}) {
        tik(getypt);
        toets(Qt::Key_Escape);
        EXPECT_EQ(r->fieldByName("BTWCODE").asString(), "2") << getypt;
    }
    tik("1");
    toets(Qt::Key_Tab);
    EXPECT_EQ(r->fieldByName("BTWCODE").asString(), "1");
    EXPECT_TRUE(r->isEditing());
    ASSERT_TRUE(r->post());
    EXPECT_EQ(rijen("select BTWCODE from PROJART"), "1");
}

TEST_P(FrameProjectTest, CaptionsAndTheGridsFocusColour)
{
    const QScopedValueRollback kleur(SelectBG, 0x00C0FFFF); // light yellow, blue green red
    auto pagina = openInVenster();
    const auto knop = [](QToolBar *balk, QAction *actie) {
        return qobject_cast<QToolButton *>(balk->widgetForAction(actie))->text();
    };
    EXPECT_EQ(knop(pagina->ToolBar9, pagina->ActFaktuur), "Maak Faktuur, ProForma, Offerte");
    EXPECT_EQ(knop(pagina->ToolBar9, pagina->ActPakbon), "Pakbon");
    EXPECT_EQ(knop(pagina->ToolBar9, pagina->ActVerwijderProject), "Verwijder project...");
    EXPECT_EQ(pagina->ActFaktuur->text(), "Maak faktuur, pro-forma, offerte");
    QStringList knoppen;
    for (const QToolButton *b : pagina->findChildren<QToolButton *>())
        knoppen << b->text();
    EXPECT_TRUE(knoppen.contains("Opslaan als text-file...")) << knoppen.join('|').toStdString();
    EXPECT_TRUE(knoppen.contains("Importeer een tekstbestand..."));

    pagina->NieuwProject();
    const auto achtergrond = [&] { return pagina->DBGrid4->palette().color(QPalette::Base); };
    const QColor venster = achtergrond();
    pagina->ToolButton53->trigger();
    EXPECT_EQ(achtergrond(), colorFromWindows(SelectBG));
    tik("5"); // the cell editor is part of the grid
    EXPECT_EQ(achtergrond(), colorFromWindows(SelectBG));
    EXPECT_TRUE(pagina->Regels()->isEditing());
    pagina->DBEdit55->setFocus();
    EXPECT_EQ(achtergrond(), venster);
    EXPECT_FALSE(pagina->Regels()->isEditing()) << "leaving the grid posts the line";
    EXPECT_EQ(aantal("PROJART"), 1);
}

TEST_P(FrameProjectTest, APackingSlipNeedsACustomer)
{
    PrinterInstellingen[PrintopdrachtProjectPakbon].DialoogTonen = 0;
    auto pagina = open();
    bool getoond = false;
    pagina->ToonPakbonDialoog = [&](TdlgDocumentAfdruk &) { return getoond = true; };
    pagina->NieuwProject();
    pagina->RegelToevoegen();
    pagina->Regels()->fieldByName("OMSCHR").setValue("Arbeid");
    ASSERT_TRUE(pagina->Regels()->post());
    EXPECT_EQ(pagina->KLANTNR->text(), "0");
    m->getoond.clear();
    pagina->ActPakbon->trigger();
    EXPECT_EQ(m->getoond, QStringList{"Geen Klantnummer bekend."});
    EXPECT_FALSE(getoond);
}

ZELK_ON_BOTH_SERVERS(FrameProjectTest);
