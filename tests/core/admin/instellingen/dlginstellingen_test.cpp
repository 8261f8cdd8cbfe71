/*
 * Tests the options dialog TdlgInstellingen and its sheets. They cover which tree nodes a user
 * without a role can reach and how choosing a node swaps the frame shown. They also cover how the
 * database sheet checks, saves or refuses connection settings, ending the program through
 * beeindigProgramma once it saves. Adding a user via the Rechten node, the logo row in ZELKBLOB,
 * company cell lengths and repairing a damaged connection file at start-up are tested too. The
 * tests change globals such as Verbinding, Rechten, the config path and SchaalFactor, and restore
 * them themselves or in the fixture.
 */
#include "core/admin/gebruikers/framerechten.h"
#include "core/admin/instellingen/administratiefblad.h"
#include "core/admin/instellingen/bedrijfsblad.h"
#include "core/admin/instellingen/databaseblad.h"
#include "core/admin/instellingen/dlginstellingen.h"
#include "core/admin/instellingen/frameinstellingen.h"
#include "core/admin/instellingen/lokaalblad.h"
#include "core/admin/instellingen/persoonlijkblad.h"
#include "core/admin/onderhoud/frameonderhoud.h"
#include "core/database/zelkblob.h"
#include "core/toegang/login.h"
#include "core/toegang/wachtwoordhash.h"
#include "core/venster/paginaregister.h"
#include "core/venster/zelkframe.h"
#include "core/venster/zelkmain.h"
#include "platform/db/zelkdataset.h"

#include "support/admintest.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

class DlgInstellingenTest : public AdminTest
{
protected:
    // Clicks a node of the tree as the user does.
    static void kies(TdlgInstellingen &dlg, const QString &tekst) { dlg.KiesNode(tekst); }
};

// Administrators' parts are closed to a user whose Rol is 0; Lokaal and Persoonlijk stay open.
TEST_P(DlgInstellingenTest, RoleZeroReachesOnlyTheLocalAndPersonalSettings)
{
    // The global rights string now lacks the role, for everything the dialog checks below.
    Rechten = RechtenZonderRol();
    TdlgInstellingen dlg;
    dlg.show();
    for (const char *node :
         {"Database", "Rechten", "Bedrijfsgegevens", "Administratief", "Onderhoud"}) {
        SCOPED_TRACE(node);
        kies(dlg, node);
        // The title panel shows the node's name after two spaces.
        EXPECT_EQ(dlg.TitelPanel->text(), QStringLiteral("  ") + node);
        EXPECT_EQ(dlg.PanelTekst->text(), "Niet Beschikbaar");
        // A closed node builds none of the three part frames.
        EXPECT_FALSE(dlg.Instellingen || dlg.Rechten || dlg.Onderhoud);
    }
    kies(dlg, "Lokaal");
    ASSERT_NE(dlg.Instellingen, nullptr);
    EXPECT_EQ(dlg.Instellingen->RzPageControl1->currentWidget(), dlg.Instellingen->TabSheet9);
    EXPECT_TRUE(dlg.PanelTekst->isHidden());
    dlg.Instellingen->TabSheet9->EdSmtp->setText("smtp.voorbeeld.nl");
    // setText does not emit textEdited, so the signal is emitted by hand to make the sheet enable
    // its save.
    emit dlg.Instellingen->TabSheet9->EdSmtp->textEdited("smtp.voorbeeld.nl");
    EXPECT_TRUE(dlg.Instellingen->TabSheet9->LokaleInstOpslaan->isEnabled());

    kies(dlg, "Persoonlijk");
    ASSERT_NE(dlg.Instellingen, nullptr);
    TPersoonlijkBlad *persoonlijk = dlg.Instellingen->TabSheet2;
    EXPECT_EQ(dlg.Instellingen->RzPageControl1->currentWidget(), persoonlijk);
    EXPECT_FALSE(persoonlijk->PersInstOpslaan->isEnabled());
    // Changing the spin box alone enables saving; after the save SchaalFactor holds 200 and
    // OntwerpBreedte is expected as 512.
    persoonlijk->SpinEdit1->setValue(200);
    ASSERT_TRUE(persoonlijk->PersInstOpslaan->isEnabled());
    persoonlijk->PersInstOpslaan->click();
    EXPECT_EQ(OntwerpBreedte, 512);
    EXPECT_EQ(SchaalFactor, 200);

    // The actions check the role as well, not only the panel.
    TAdministratiefBlad blad;
    blad.Knop("BTW...")->click();
    EXPECT_EQ(meldingen().getoond.last(), "Niet Beschikbaar");
    // Restores the global scale so later tests start from the default.
    SchaalFactor = StandaardSchaalFactor;
}

TEST_P(DlgInstellingenTest, NodesShowTheirPartOnce)
{
    TdlgInstellingen dlg;
    dlg.show();
    // Each node and the index of the sheet it must select in the page control.
    const struct
    {
        const char *node;
        int blad;
    } bladen[] = {{"Database", TFrameInstellingen::Database},
                  {"Bedrijfsgegevens", TFrameInstellingen::Bedrijfsgegevens},
                  {"Administratief", TFrameInstellingen::Administratief}};
    for (const auto &b : bladen) {
        kies(dlg, b.node);
        ASSERT_NE(dlg.Instellingen, nullptr) << b.node;
        EXPECT_EQ(dlg.Instellingen->RzPageControl1->currentIndex(), b.blad);
        // The tab bar stays hidden: a node shows its one sheet and no tabs to the others.
        EXPECT_FALSE(dlg.Instellingen->RzPageControl1->tabBar()->isVisible());
    }
    EXPECT_EQ(HelpOnderwerp, "Menu Extra");
    ASSERT_NE(dlg.Instellingen->TabSheet1->Dataset(), nullptr); // company data opened
    TFrameInstellingen *getoond = dlg.Instellingen;
    // Choosing the node already shown must keep the same frame object.
    kies(dlg, "Administratief"); // the node already shown: nothing happens
    EXPECT_EQ(dlg.Instellingen, getoond);

    // Onderhoud replaces the settings frame, and choosing Instellingen drops Onderhoud again; each
    // switch sets its own help topic.
    kies(dlg, "Onderhoud");
    ASSERT_NE(dlg.Onderhoud, nullptr);
    EXPECT_EQ(dlg.Instellingen, nullptr);
    EXPECT_EQ(HelpOnderwerp, "Tabblad Onderhoud");
    kies(dlg, "Instellingen");
    EXPECT_EQ(dlg.Onderhoud, nullptr);
    dlg.reject();
    // After the dialog closes every dataset slot is free again, so no frame left a dataset open.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(DlgInstellingenTest, DatabaseSheetRestoresTheSettingsInMemory)
{
    TDatabaseBlad blad;
    EXPECT_FALSE(blad.btOpslaan->isEnabled());
    blad.Edit1->setText("andere");
    emit blad.Edit1->textEdited("andere");
    EXPECT_TRUE(blad.btAnnuleren->isEnabled());
    // The handler is called after each index change; index 4 shows port 3050 and index 2 shows
    // 3306.
    blad.ComboBox1->setCurrentIndex(4);
    blad.ComboBox1Change();
    EXPECT_EQ(blad.lbPort->text(), "(3050)");
    blad.ComboBox1->setCurrentIndex(2);
    blad.ComboBox1Change();
    EXPECT_EQ(blad.lbPort->text(), "(3306)");
    // Cancel restores Edit1 from the settings in memory and leaves nothing to save.
    blad.btAnnuleren->click();
    EXPECT_EQ(blad.Edit1->text(), Verbinding.Database);
    EXPECT_FALSE(blad.btOpslaan->isEnabled());
}

// The database sheet alone, by an administrator, with a connection file of its own; the
// settings in memory are restored afterwards.
class DatabaseBlad : public ::testing::Test
{
protected:
    // Scripted messages record what is shown, the connection file goes to a temporary directory,
    // and the user gets full rights with 30.
    void SetUp() override
    {
        auto m = std::make_unique<GescripteMeldingen>();
        meld = m.get();
        zetMeldingen(std::move(m));
        ZetCfgPad(map.filePath("zelk.cfg"));
        Rechten = VolledigeRechten(30);
    }
    void TearDown() override
    {
        zetMeldingen(nullptr);
        ZetCfgPad(QString());
        Verbinding = bewaard;
        Rechten = bewaardeRechten;
    }

    // Initialised when the fixture is constructed, before SetUp, so they hold the values from
    // before any change; TearDown puts them back.
    const TVerbindingsInstellingen bewaard = Verbinding;
    const QString bewaardeRechten = Rechten;
    GescripteMeldingen *meld = nullptr;
    QTemporaryDir map;
};

// The embedded database's protocol is not in the list: changing only the access mode keeps it.
TEST_F(DatabaseBlad, ProtocolOutsideTheListIsKept)
{
    // A protocol the combo does not offer, so the combo starts with no selection (-1).
    Verbinding.Protocol = "firebird-3.0";
    Verbinding.Host.clear();
    Verbinding.Mode = 0;
    {
        TDatabaseBlad blad;
        EXPECT_EQ(blad.ComboBox1->currentIndex(), -1);
        bool beeindigd = false;
        blad.beeindigProgramma = [&beeindigd] { beeindigd = true; };
        // Without a connection nobody can tell whether an administrator could log in.
        blad.RgInlogModus->button(2)->click();
        // Refused with exactly one message, no file written and the program not ended.
        blad.btOpslaan->click();
        EXPECT_FALSE(beeindigd);
        EXPECT_FALSE(QFile::exists(CfgPad()));
        ASSERT_EQ(meld->getoond.size(), 1);
        EXPECT_TRUE(meld->getoond.first().startsWith("\"Vraag ook om Zelk-wachtwoord\" kan pas"));
        // Button 1 is accepted, and the sheet calls beeindigProgramma.
        blad.RgInlogModus->button(1)->click();
        blad.btOpslaan->click();
        EXPECT_TRUE(beeindigd);
    }
    // The settings in memory are wiped and read back from the file: LeesCfg returns 0, and
    // protocol, mode and empty host survive the round trip.
    Verbinding = TVerbindingsInstellingen();
    EXPECT_EQ(LeesCfg(), 0);
    EXPECT_EQ(Verbinding.Protocol, "firebird-3.0");
    EXPECT_EQ(Verbinding.Mode, 1);
    EXPECT_TRUE(Verbinding.Host.isEmpty());
    // Two messages in all: the refusal and one more from the accepted save.
    EXPECT_EQ(meld->getoond.size(), 2);
}

// A login name or password the connection file would store as "?" is refused with a message
// before anything is written; the password itself is never shown.
TEST_F(DatabaseBlad, ALoginOrPasswordOutsideWindows1252IsRefused)
{
    struct Case
    {
        const char *naam;
        QString login, wachtwoord;
        const char *melding;
    };
    // "Ł" is not in Windows-1252, and the login message quotes the offending character; the
    // password message names none.
    const Case cases[] = {
        {"a login name outside Windows-1252", "Łukasz", "geheim",
         "De inlognaam voor de database bevat een teken dat het configuratiebestand niet kan "
         "bewaren: \"Ł\"."},
        {"a password outside Windows-1252", "kassa", "złoty€",
         "Het wachtwoord voor de database bevat een teken dat het configuratiebestand niet kan "
         "bewaren."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        meld->getoond.clear();
        TDatabaseBlad blad;
        bool beeindigd = false;
        blad.beeindigProgramma = [&beeindigd] { beeindigd = true; };
        blad.Edit4->setText(c.login);
        blad.Edit5->setText(c.wachtwoord);
        blad.RgInlogModus->button(1)->click();
        blad.btOpslaan->click();
        EXPECT_FALSE(beeindigd);
        ASSERT_EQ(meld->getoond.size(), 1);
        EXPECT_TRUE(meld->getoond.front().startsWith(QString::fromUtf8(c.melding)))
            << meld->getoond.front().toStdString();
        // The password itself must not appear in the message.
        EXPECT_FALSE(meld->getoond.front().contains(c.wachtwoord));
        EXPECT_FALSE(QFile::exists(CfgPad())) << "nothing written";
        EXPECT_EQ(Verbinding.Login, bewaard.Login) << "the settings in memory stay";
        // The save button stays enabled, so the user can correct and save again.
        EXPECT_TRUE(blad.btOpslaan->isEnabled()) << "the user can correct and save again";
    }
}

// An administrator adds a user with a password through Extra/Opties/Rechten; that user then
// logs in by name and password.
TEST_P(DlgInstellingenTest, UserAddedThroughTheOptionsLogsInWithPassword)
{
    TdlgInstellingen dlg;
    dlg.show();
    kies(dlg, "Rechten");
    ASSERT_NE(dlg.Rechten, nullptr);
    TFrameRechten *frame = dlg.Rechten;
    ASSERT_TRUE(frame->Dataset()->insert());
    frame->DBEdit31->setText("piet");
    emit frame->DBEdit31->textEdited("piet");
    frame->EdPass->setText("Zomer2026");
    emit frame->EdPass->textEdited("Zomer2026");
    // The user is posted through the page inside the dialog, as an administrator would.
    frame->DBNavigator1Post->click();
    dlg.reject();

    // Mode 2 asks for a password at login, so the check below must accept the right password and
    // reject a wrong one.
    Verbinding.Mode = 2;
    const auto uitkomst = ControleerLogin("PIET", "Zomer2026");
    ASSERT_TRUE(uitkomst);
    EXPECT_TRUE(uitkomst->ok);
    EXPECT_FALSE(ControleerLogin("PIET", "fout")->ok);

    // A user without the role may not change users, also when the page was opened before.
    Rechten = RechtenZonderRol();
    TFrameRechten rechten;
    rechten.InitFrame();
    rechten.Starten();
    TdlgInstellingen tweede;
    tweede.show();
    kies(tweede, "Rechten");
    EXPECT_EQ(tweede.PanelTekst->text(), "Niet Beschikbaar");
    rechten.Sluiten();
}

TEST_P(DlgInstellingenTest, ChoosingALogoAddsAMissingRow)
{
    // Removes the Logo row so the first choice must insert a new row.
    voerUit("delete from ZELKBLOB where NAAM = 'Logo'");
    QTemporaryDir map;
    const QString bestand = map.filePath("logo.bmp");
    QImage beeld(40, 20, QImage::Format_RGB32);
    beeld.fill(Qt::red);
    ASSERT_TRUE(beeld.save(bestand, "BMP"));
    TFrameInstellingen frame;
    frame.ToonBlad(TFrameInstellingen::Bedrijfsgegevens);
    frame.InitFrame();
    frame.Starten();
    // Replaces the file dialog with a function that returns the prepared BMP.
    frame.TabSheet1->kiesBestand = [bestand] { return bestand; };
    frame.TabSheet1->Button10->click();
    EXPECT_EQ(aantal("ZELKBLOB where NAAM = 'Logo'"), 1);
    EXPECT_EQ(LogoBitmap.size(), QSize(40, 20));
    // After the click the global LogoBitmap and the sheet's image are both filled.
    EXPECT_FALSE(frame.TabSheet1->Image1->pixmap().isNull());
    // A second logo replaces the first in the same row.
    beeld = QImage(10, 10, QImage::Format_RGB32);
    beeld.fill(Qt::blue);
    ASSERT_TRUE(beeld.save(bestand, "BMP"));
    frame.TabSheet1->Button10->click();
    // Still one row after the second logo, which now holds the 10 by 10 image.
    EXPECT_EQ(aantal("ZELKBLOB where NAAM = 'Logo'"), 1);
    EXPECT_EQ(LogoBitmap.size(), QSize(10, 10));
    frame.Sluiten();
    // Clears the global logo so later tests don't see this image.
    LogoBitmap = QImage();
}

TEST_P(DlgInstellingenTest, TheLogoDialogOpensInTheUsersHome)
{
    TFrameInstellingen frame;
    frame.ToonBlad(TFrameInstellingen::Bedrijfsgegevens);
    frame.InitFrame();
    frame.Starten();
    QString map;
    // The click opens a file dialog that blocks; this timer runs inside its loop, records the
    // folder it opened in and rejects it, so the click returns.
    QTimer::singleShot(0, [&map] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<QFileDialog *>(w); dlg && dlg->isVisible()) {
                map = dlg->directory().absolutePath();
                dlg->reject();
            }
    });
    frame.TabSheet1->Button10->click();
    EXPECT_EQ(map, QDir::homePath());
    frame.Sluiten();
}

// A company value takes no more characters than its column holds: the cell stops there, so a
// too-long value never reaches the server to be refused.
TEST_P(DlgInstellingenTest, CompanyDataCellsStopAtTheColumnsLength)
{
    TFrameInstellingen frame;
    frame.ToonBlad(TFrameInstellingen::Bedrijfsgegevens);
    frame.InitFrame();
    frame.Starten();
    frame.show();
    QTableView *grid = frame.TabSheet1->DBGrid1;
    ASSERT_GT(grid->model()->rowCount(), 0);
    // Column 0 holds 20 characters and column 1 holds 50; 300 typed characters must stop at that
    // length.
    for (const auto &[kolom, lengte] : {std::pair{0, 20}, std::pair{1, 50}}) {
        const QModelIndex cel = grid->model()->index(0, kolom);
        grid->setCurrentIndex(cel);
        grid->edit(cel);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cel));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString(300, 'x'));
        EXPECT_EQ(editor->text().size(), lengte);
        // Moving to the other column (1 - 0 = 1, 1 - 1 = 0) closes the editor and commits its
        // text.
        grid->setCurrentIndex(grid->model()->index(0, 1 - kolom)); // commits the cell
    }
    // One pending change is posted, and the server raises no message.
    EXPECT_EQ(dmZelkDatabase->PostIndienChanged(BedrijfsdataSlot), 1);
    EXPECT_TRUE(meldingen().getoond.isEmpty());
    frame.Sluiten();
}

// With a damaged connection file the start-up message points to Extra/Opties; the options open
// on Database with the tree disabled, and saving valid settings writes a file that the next
// start accepts.
TEST_P(DlgInstellingenTest, DamagedConnectionFileIsRepairedFromTheOptions)
{
    const TVerbindingsInstellingen goed = Verbinding;
    QTemporaryDir map;
    const QString pad = map.filePath("zelk.cfg");
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Contents that the start-up rejects as damaged.
        f.write("[MySQL]\r\nHost=elders\r\n[Controle]\r\nwaarde=12345\r\n");
    }
    ZetCfgPad(pad);
    db.reset(); // the program's own module is made by the start
    {
        TdmZelkDatabase module;
        // A 1 ms pause keeps the retried connection attempts short.
        module.PauzeTussenPogingenMs = 1;
        TForm1 venster;
        // The login step always succeeds, so FormCreate gets as far as reporting the damaged file.
        venster.ZetInlogRoutine([] { return true; });
        venster.FormCreate();
        // StartFout 2 marks this failed start; the good start at the end expects 0.
        EXPECT_EQ(StartFout, 2);
        venster.FormShow();
        ASSERT_GE(meldingen().getoond.size(), 2);
        EXPECT_EQ(meldingen().getoond.first(), "Configuratiebestand beschadigd of ongeldig");
        QAction *opties = venster.Actie("ExtraOpties");
        ASSERT_TRUE(opties->isEnabled());

        bool geopend = false;
        bool beeindigd = false;
        // Runs inside the modal options dialog that trigger() opens.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<TdlgInstellingen *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            geopend = true;
            EXPECT_FALSE(dlg->RzTreeView1->isEnabled());
            EXPECT_EQ(dlg->TitelPanel->text(), "  Database");
            ASSERT_NE(dlg->Instellingen, nullptr);
            TDatabaseBlad *blad = dlg->Instellingen->TabSheet7;
            EXPECT_TRUE(blad->GroupBoxDatabase->isVisible());
            blad->Edit1->setText(goed.Database);
            blad->Edit2->setText(goed.Host);
            blad->Edit3->setText(goed.Port);
            blad->Edit4->setText(goed.Login);
            blad->Edit5->setText(goed.Password);
            // The combo entry matching the server in use: 0 for MySQL, otherwise 4.
            blad->ComboBox1->setCurrentIndex(IsMySQL ? 0 : 4);
            blad->RgInlogModus->button(1)->click();
            // Wraps the sheet's own action, so the call is recorded and the real one still runs
            // and ends the program.
            auto oud = blad->beeindigProgramma;
            blad->beeindigProgramma = [&beeindigd, oud] {
                beeindigd = true;
                oud();
            };
            blad->btOpslaan->click();
        });
        opties->trigger();
        EXPECT_TRUE(geopend);
        EXPECT_TRUE(beeindigd);
        EXPECT_EQ(
            meldingen().getoond.last(),
            "Na een herstart worden de nieuwe instellingen overgenomen.\n\rZelk wordt nu gestopt.");
        QCoreApplication::processEvents(); // the queued close of the main window
        EXPECT_FALSE(venster.isVisible());
    }
    // The written file must be readable and writable by its owner only, and not executable.
    const QFileDevice::Permissions rechten = QFile::permissions(pad);
    EXPECT_TRUE(rechten.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(rechten &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther | QFileDevice::ExeOwner));
    // The next start accepts the file and connects.
    Verbinding = TVerbindingsInstellingen();
    EXPECT_EQ(LeesCfg(), 0);
    EXPECT_EQ(Verbinding.Mode, 1);
    EXPECT_EQ(Verbinding.Database, goed.Database);
    {
        TdmZelkDatabase module;
        TForm1 venster;
        venster.FormCreate();
        EXPECT_EQ(StartFout, 0);
    }
    // Restores the default config path and clears the start error for later tests.
    ZetCfgPad(QString());
    StartFout = 0;
}

// The test takes the protocol the connection keeps, also one the list does not offer (the
// embedded database's "firebird-3.0"); tables can be made only after a test of these values.
TEST_P(DlgInstellingenTest, ConnectionTestGuardsTheMakingOfTables)
{
    TDatabaseBlad blad;
    EXPECT_EQ(blad.btTest->toolTip(), "Test de verbinding met de database");
    EXPECT_EQ(blad.btMaakTabellen->toolTip(), "Maak in de database nieuwe tabellen aan...");
    // The stored protocol is not in the list, so the combo shows no selection, yet the test still
    // uses it.
    EXPECT_EQ(blad.ComboBox1->currentIndex(), -1) << Verbinding.Protocol.toStdString();
    EXPECT_FALSE(blad.btMaakTabellen->isEnabled());
    // A successful test enables making tables; editing a value or cancelling disables it again.
    blad.btTest->click();
    EXPECT_EQ(meldingen().getoond.last(), "Test verbinding met database OK!");
    EXPECT_TRUE(blad.btMaakTabellen->isEnabled());
    blad.Edit1->setText("andere");
    emit blad.Edit1->textEdited("andere");
    EXPECT_FALSE(blad.btMaakTabellen->isEnabled()) << "a test of other values";
    blad.btAnnuleren->click();
    EXPECT_FALSE(blad.btMaakTabellen->isEnabled());
}

// Switching to password login would lock everybody out while no administrator of this database
// has a password: refused with a message until one has.
TEST_P(DlgInstellingenTest, PasswordLoginWaitsForAnAdministratorWithAPassword)
{
    const TVerbindingsInstellingen bewaard = Verbinding;
    QTemporaryDir map;
    ZetCfgPad(map.filePath("zelk.cfg"));
    Verbinding.Mode = 0;
    const QString hash = HashWachtwoord("Geheim");
    // Replaces one USERS row, with a CRC that matches its name, password value and rights, so the
    // row passes the checks.
    const auto zetGebruiker = [this](const QString &naam, const QString &fpassword,
                                     const QString &rechten) {
        voerUit("delete from USERS where LOGINNAME = '" + naam + "'");
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.prepare("insert into USERS (LOGINNAME, FPASSWORD, RECHTEN, CRC) "
                              "values (?, ?, ?, ?)"));
        for (const QString &w : {naam, fpassword, rechten, RijCRC(naam, fpassword, rechten)})
            q.addBindValue(w);
        ASSERT_TRUE(q.exec());
    };
    // True only when the save was accepted, since only an accepted save ends the program.
    const auto kiesWachtwoordInlog = [] {
        TDatabaseBlad blad;
        bool beeindigd = false;
        blad.beeindigProgramma = [&beeindigd] { beeindigd = true; };
        blad.RgInlogModus->button(2)->click();
        blad.btOpslaan->click();
        return beeindigd;
    };
    voerUit("delete from USERS");
    zetGebruiker("ADMIN", "61758", "44530099553917946092"); // an older database's seed row
    zetGebruiker("PIET", hash, NieuweRechten());           // a password, but no administrator
    // Refused: ADMIN has only an old password value and PIET is not an administrator; no file is
    // written and the mode stays 0.
    EXPECT_FALSE(kiesWachtwoordInlog());
    EXPECT_TRUE(meldingen().getoond.last().startsWith(
        "Er is in deze database nog geen applicatiebeheerder met een wachtwoord"));
    EXPECT_FALSE(QFile::exists(CfgPad()));
    EXPECT_EQ(Verbinding.Mode, 0);

    // Once ADMIN has a hashed password the same choice is accepted, and mode 2 reads back from the
    // file.
    zetGebruiker("ADMIN", hash, "44530099553917946092");
    EXPECT_TRUE(kiesWachtwoordInlog());
    Verbinding = TVerbindingsInstellingen();
    EXPECT_EQ(LeesCfg(), 0);
    EXPECT_EQ(Verbinding.Mode, 2);
    ZetCfgPad(QString());
    Verbinding = bewaard;
}

ZELK_ON_BOTH_SERVERS(DlgInstellingenTest);

TEST(Opties, OptionsEntryIsRegistered)
{
    // The options entry must be registered for the main window to reach.
    EXPECT_TRUE(bool(GeregistreerdeKoppelingen().opties));
}

// Each sheet opens with its explanation in blue, one point smaller than the sheet's own text.
TEST(InstellingenBladen, ExplanationsAreBlueAndSmaller)
{
    TFrameInstellingen frame;
    // Each label must be blue and exactly one point smaller than the frame's font.
    for (const char *naam : {"Label11", "Label4", "Label5", "Label12", "Label1", "Label2"}) {
        auto *label = frame.findChild<QLabel *>(QLatin1String(naam));
        ASSERT_NE(label, nullptr) << naam;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue)) << naam;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), frame.font().pointSizeF() - 1) << naam;
    }
}
