/*
 * Tests the dialog that lists reports from a second database and claims them for a project. Each
 * fixture builds a table of three unclaimed reports there and writes a settings file pointing at
 * it, with user and password passed through CodeerTekst. A dialog is given that file through
 * IniPad and a project number. Voorbereiden loads the unclaimed reports into TheGrid,
 * ZetAangevinkt ticks rows, and OKBtnClick claims the ticked ones and fills Regels with text
 * blocks. The helper project reads back the project a report was claimed for, so each test checks
 * both the dialog's output and the stored claim.
 */
#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "projects/project/frameproject.h"
#include "projects/service/dlgservicedb.h"
#include "support/scratchdatabase.h"
#include "support/verkoopdbtest.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

// The service database is a second scratch database of the same server kind with the other
// application's table `storingen`.
class ServiceDatabaseTest : public VerkoopDbTest
{
protected:
    // The base fixture is set up first so its scratch database and message capture exist; the
    // service database is of the server kind given by the test parameter.
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        service = std::make_unique<ScratchDatabase>(GetParam());
        ASSERT_TRUE(service->ok()) << service->error().toStdString();
        // The column named timestamp is written bare on MySQL and otherwise quoted in upper case,
        // so one create statement works on both server kinds.
        const QString tijd = service->isMySQL() ? QStringLiteral("timestamp") : QStringLiteral("\"TIMESTAMP\"");
        ASSERT_EQ(service->exec(QStringLiteral(
                      "create table storingen (id varchar(20), %1 timestamp, voertuig varchar(30), "
                      "klantnaam varchar(30), gemeld_door varchar(30), melding varchar(200), "
                      "aangenomen_door varchar(30), oplossing varchar(200), projectnummer bigint)")
                      .arg(tijd)),
                  QString());
        // Three reports with no project yet; the third id contains quotes, so the tests can show
        // that ids reach the server only as bound values.
        voegToe("1", "2026-03-01 10:00:00", "Bus 12", "Bakker", "Kees", "Remmen piepen", "Klaar");
        voegToe("2", "2026-03-02 11:00:00", "Bus 7", "Jansen", "Piet", "Lekke band\nlinks voor", "Band vervangen");
        voegToe("3' or '1'='1", "2026-03-03 12:00:00", "Bus 9", "Smit", "Ans", "Ruit", "Nieuwe ruit");
        // The settings file lives in the temporary folder and goes with it; lines end in CR LF,
        // and the port is filled in by a separate arg call because it is a number, not a string.
        ini = map.filePath(QStringLiteral("service.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[database]\r\nhost=%1\r\ndatabase=%2\r\nuser=%3\r\npassword=%4\r\nprotocol=%5\r\nport=%6\r\n")
                    .arg(service->host(), service->database(), CodeerTekst(service->user()),
                         CodeerTekst(service->password()), service->protocol())
                    .arg(service->port())
                    .toUtf8());
    }
    void TearDown() override
    {
        // Released before the base teardown, the reverse of the order in SetUp.
        service.reset();
        VerkoopDbTest::TearDown();
    }
    // Inserts one report with values bound in column order: the fixed taker value fills
    // aangenomen_door, and the project number starts as null, which is what marks a report as
    // unclaimed.
    void voegToe(const char *id, const char *tijd, const char *voertuig, const char *klant, const char *door,
                 const char *melding, const char *oplossing)
    {
        QSqlQuery q(service->db());
        q.prepare(QStringLiteral("insert into storingen values (?, ?, ?, ?, ?, ?, ?, ?, null)"));
        for (const QVariant &v : {QVariant(QString::fromUtf8(id)),
                                  QVariant(QDateTime::fromString(QString::fromLatin1(tijd), "yyyy-MM-dd hh:mm:ss")),
                                  QVariant(QString::fromUtf8(voertuig)), QVariant(QString::fromUtf8(klant)),
                                  QVariant(QString::fromUtf8(door)), QVariant(QString::fromUtf8(melding)),
                                  QVariant(QStringLiteral("Ans")), QVariant(QString::fromUtf8(oplossing))})
            q.addBindValue(v);
        // An ASSERT in a void helper only returns from this helper, so a failed insert is recorded
        // while SetUp goes on.
        ASSERT_TRUE(q.exec());
    }
    // Gives the stored project number, or a null QVariant when the id is absent, the query fails,
    // or the report is still unclaimed.
    QVariant project(const QString &id)
    {
        QSqlQuery q(service->db());
        q.prepare(QStringLiteral("select projectnummer from storingen where id = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    std::unique_ptr<ScratchDatabase> service;
    QTemporaryDir map;
    QString ini;
};

// A settings path that does not exist must produce one message that ends with that path, and
// confirming afterwards yields no lines.
TEST_P(ServiceDatabaseTest, MissingSettingsFileIsNamed)
{
    TdlgServiceDB dlg;
    dlg.IniPad = map.filePath(QStringLiteral("weg.ini"));
    dlg.ProjectNr = 2026030701;
    dlg.Voorbereiden();
    EXPECT_EQ(meldingen().getoond.value(0),
              QStringLiteral("Ini-bestand van servicedatabase niet gevonden:\n\rMoet staan in zelk.cfg.\n\r") + dlg.IniPad);
    dlg.OKBtnClick();
    EXPECT_TRUE(dlg.Regels.isEmpty());
}

TEST_P(ServiceDatabaseTest, TickedReportsAreClaimedAndBecomeBlocksNewestFirst)
{
    TdlgServiceDB dlg;
    dlg.IniPad = ini;
    dlg.ProjectNr = 2026030701;
    dlg.Voorbereiden();
    ASSERT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    // All three reports are unclaimed, so all three rows show; the grid lists newest first, so
    // rows 0 and 1 are reports 3 and 2.
    ASSERT_EQ(dlg.TheGrid->rowCount(), 3);
    EXPECT_EQ(dlg.TheGrid->item(0, 1)->text(), QStringLiteral("3' or '1'='1"));
    dlg.ZetAangevinkt(0, true);
    dlg.ZetAangevinkt(1, true);
    dlg.OKBtnClick();
    // Each ticked report becomes a block: an empty line, a header built from the vehicle, who
    // reported it, the report and the solution. Blocks follow the grid's newest-first order, and a
    // newline inside a report stays inside one entry.
    EXPECT_EQ(dlg.Regels, (QStringList{"", "--- Bus 9 ---", "Melding via Ans", "Melding/Servicerequest:", "Ruit",
                                       "Actie/Oplossing:", "Nieuwe ruit", "", "--- Bus 7 ---", "Melding via Piet",
                                       "Melding/Servicerequest:", "Lekke band\nlinks voor", "Actie/Oplossing:",
                                       "Band vervangen"}));
    // A quoted id is a value, not SQL: only that report is claimed.
    EXPECT_EQ(project(QStringLiteral("3' or '1'='1")).toLongLong(), 2026030701);
    EXPECT_EQ(project(QStringLiteral("2")).toLongLong(), 2026030701);
    // Report 1 was not ticked, so it stays unclaimed.
    EXPECT_TRUE(project(QStringLiteral("1")).isNull());

    // A second dialog loads only reports whose project number is still null.
    TdlgServiceDB opnieuw;
    opnieuw.IniPad = ini;
    opnieuw.Voorbereiden();
    EXPECT_EQ(opnieuw.TheGrid->rowCount(), 1) << "taken reports drop off the list";
}

TEST_P(ServiceDatabaseTest, AReportClaimedMeanwhileIsNeitherOverwrittenNorAdded)
{
    TdlgServiceDB dlg;
    dlg.IniPad = ini;
    dlg.ProjectNr = 2026030702;
    dlg.Voorbereiden();
    // Another claim is made between loading and confirming, so the dialog's grid still shows
    // report 1 as free.
    ASSERT_EQ(service->exec(QStringLiteral("update storingen set projectnummer = 99 where id = '1'")), QString());
    dlg.ZetAangevinkt(2, true); // report 1, the oldest
    dlg.OKBtnClick();
    // The claim neither overwrites the other project number nor adds a block; the single message
    // ends with the report's id.
    EXPECT_TRUE(dlg.Regels.isEmpty());
    EXPECT_EQ(project(QStringLiteral("1")).toLongLong(), 99);
    ASSERT_EQ(meldingen().getoond.size(), 1);
    EXPECT_TRUE(meldingen().getoond[0].endsWith(QStringLiteral(": 1")));

    // Nothing ticked adds nothing.
    TdlgServiceDB leeg;
    // Confirming with nothing ticked leaves Regels empty.
    leeg.IniPad = ini;
    leeg.Voorbereiden();
    leeg.OKBtnClick();
    EXPECT_TRUE(leeg.Regels.isEmpty());
}

TEST_P(ServiceDatabaseTest, TakenReportsAreSavedWithTheProjectAtOnce)
{
    // The global settings path and rights are replaced for this test and restored when these
    // objects leave scope.
    const QScopedValueRollback pad(ServiceDatabasePad, ini);
    const QScopedValueRollback rechten(Rechten, QStringLiteral("33333333333333333333"));
    TFrameProject pagina;
    pagina.InitFrame();
    pagina.Starten();
    pagina.NieuwProject();
    const int nummer = pagina.HuidigNummer();
    // Replaces the modal display: the hook loads the list, ticks the top row, confirms, and hands
    // the dialog's result back to InvoegenServiceDB.
    pagina.ToonServiceDialoog = [](TdlgServiceDB &d) {
        d.Voorbereiden();
        d.ZetAangevinkt(0, true);
        d.OKBtnClick();
        return d.result();
    };
    pagina.InvoegenServiceDB();
    // Claimed in the service database and saved with the project, not left for a later post.
    EXPECT_EQ(project(QStringLiteral("3' or '1'='1")).toLongLong(), nummer);
    // The project dataset is no longer editing, so the inserted text was posted, and the stored
    // OPM field holds the block.
    EXPECT_FALSE(pagina.Lijst()->isEditing());
    EXPECT_TRUE(waarde(QStringLiteral("select OPM from PROJECT where NUMMER = %1").arg(nummer))
                    .toString()
                    .contains(QStringLiteral("--- Bus 9 ---\nMelding via Ans")));
    pagina.Sluiten();
}

TEST_P(ServiceDatabaseTest, AClaimThatFailsSaysWhyAndStops)
{
    // The other application refuses every project number: each claim fails on the server.
    ASSERT_EQ(
        service->exec(QStringLiteral(
            "alter table storingen add constraint geen_project check (projectnummer is null)")),
        QString());
    // With the check constraint, any update that sets a project number fails on the server, while
    // loading still works because every row is null.
    TdlgServiceDB dlg;
    dlg.IniPad = ini;
    dlg.ProjectNr = 2026030701;
    dlg.Voorbereiden();
    ASSERT_EQ(dlg.TheGrid->rowCount(), 3);
    dlg.ZetAangevinkt(0, true);
    dlg.ZetAangevinkt(1, true);
    dlg.OKBtnClick();
    // The first failure stops the run. No blocks are returned and only one message appears, naming
    // report and project, without the wording used for a report claimed meanwhile.
    EXPECT_TRUE(dlg.Regels.isEmpty());
    ASSERT_EQ(meldingen().getoond.size(), 1) << meldingen().getoond.join('|').toStdString();
    EXPECT_TRUE(meldingen().getoond[0].startsWith(
        QStringLiteral("Melding 3' or '1'='1 kon niet aan project 2026030701 worden gekoppeld")))
        << meldingen().getoond[0].toStdString();
    EXPECT_FALSE(meldingen().getoond[0].contains(QStringLiteral("intussen")));
    // Report 2 was ticked too but stays unclaimed.
    EXPECT_TRUE(project(QStringLiteral("2")).isNull());
}

// Instantiates the fixture for the server kinds that GetParam hands to SetUp.
ZELK_ON_BOTH_SERVERS(ServiceDatabaseTest);
