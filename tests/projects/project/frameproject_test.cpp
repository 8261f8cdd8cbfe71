#include "core/algemeen/klok.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "projects/facturering/dlgfaktuurproject.h"
#include "projects/project/dlghistory.h"
#include "projects/project/frameproject.h"
#include "projects/project/historiezoeken.h"
#include "support/artikeldbtest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

// The projects page and the history dialog as a user works them.
class FrameProjectTest : public ArtikelDbTest
{
protected:
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        bewaardeRechten = Rechten;
        Rechten = QStringLiteral("33333333333333333333");
        Bevestigingen = QString(50, '0');
        ZetTestTijd(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
    }
    void TearDown() override
    {
        ZetTestTijd({});
        Rechten = bewaardeRechten;
        ArtikelDbTest::TearDown();
    }
    std::unique_ptr<TFrameProject> open()
    {
        auto pagina = std::make_unique<TFrameProject>();
        pagina->InitFrame();
        pagina->Starten();
        return pagina;
    }
    QString bewaardeRechten;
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
    pagina->NieuwProject();
    pagina->Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
    pagina->RegelToevoegen();
    pagina->Regels()->fieldByName("OMSCHR").setValue("Arbeid");
    pagina->Regels()->fieldByName("VERKPREX").setValue(12.5);
    ASSERT_TRUE(pagina->Regels()->post());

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
    EXPECT_EQ(pagina->Lijst()->fieldByName("OPM").asString(), "");
    maak(BetalingProForma, true);
    EXPECT_EQ(pagina->Lijst()->fieldByName("OPM").asString(),
              "07-03-2025 10:00 faktuur -1 gemaakt");
    EXPECT_TRUE(pagina->Regels()->fieldByName("FAKTUURNR").value().isNull());

    // An invoice not printed numbers the lines all the same; the page shows both at once.
    maak(BetalingDebiteur, false);
    EXPECT_EQ(pagina->HuidigNummer(), 2025030701);
    EXPECT_TRUE(pagina->Lijst()->fieldByName("OPM").asString().endsWith(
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

ZELK_ON_BOTH_SERVERS(FrameProjectTest);
