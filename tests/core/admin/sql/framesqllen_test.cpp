/*
 * Tests the SQL console page. SQLSoort sorts the memo's first line into a query, a change or
 * neither, and the page enables Run (ToolButton11) or Execute (ToolButton13) to match. A
 * successful Run fills the grid and the count label and keeps one database slot for its result
 * until the page is closed. Execute asks for confirmation and checks the console right before it
 * touches the database. The statement library (Bibliotheek) is edited through the navigator and
 * stored by db->SaveChanges, which gives new rows the next free number even when another
 * workstation takes the offered one. The remaining tests cover panel heights kept as percentages
 * and exporting a result to each format, and every test runs on both servers.
 */
#include "core/admin/sql/framesqllen.h"
#include "core/admin/sql/framesqltest.h"
#include "core/admin/sql/sqlconsole.h"
#include "core/database/vasthouden.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/export/exportlezer.h"
#include "platform/export/exportsource.h"
#include "platform/export/exportwriter.h"
#include "support/qtafdruk.h"
#include "support/tweedewerkplek.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Only the text before the first newline is classified. Leading blanks and letter case do not
// matter, so "  select" and "Delete" are recognised, but a memo that starts with a newline has an
// empty first line and gives Geen.
TEST(SQLSoort, TheFirstLineDecidesWhatMayBeDone)
{
    struct Case
    {
        const char *naam;
        const char *tekst;
        TSQLSoort soort;
    };
    // "create" is neither a query nor a change, so a statement of that kind can be run by neither
    // button.
    const Case cases[] = {
        {"a lower-case select after blanks runs", "  select * from USERS", TSQLSoort::Opvragen},
        {"show runs", "show tables", TSQLSoort::Opvragen},
        {"update executes", "update USERS set RECHTEN = ''", TSQLSoort::Wijzigen},
        {"delete, insert and alter execute", "Delete from LOG", TSQLSoort::Wijzigen},
        {"insert executes", "insert into LOG values (1)", TSQLSoort::Wijzigen},
        {"alter executes", "alter table X add Y int", TSQLSoort::Wijzigen},
        {"create does neither", "create table x(a int)", TSQLSoort::Geen},
        {"an empty memo does neither", "", TSQLSoort::Geen},
        {"a select on the second line does neither", "\nselect * from USERS", TSQLSoort::Geen},
        {"only the first line counts", "select *\nfrom USERS", TSQLSoort::Opvragen},
    };
    // On a failure, the case's naam is printed next to the wrong kind.
    for (const Case &c : cases)
        EXPECT_EQ(SQLSoort(QString::fromUtf8(c.tekst)), c.soort) << c.naam;
}

// Typ only sets the memo's text and no button is clicked, so the enabled states must follow the
// text change itself.
TEST_P(FramesqlTest, TheStatementKindEnablesRunOrExecute)
{
    struct Case
    {
        const char *tekst;
        bool run;
        bool execute;
    };
    for (const Case &c :
         {Case{"  select * from USERS", true, false}, Case{"show tables", true, false},
          Case{"update USERS set RECHTEN = RECHTEN", false, true},
          Case{"create table x(a int)", false, false}, Case{"", false, false}}) {
        // Each case reuses the same page, so every case also checks that the previous state is
        // replaced rather than left over.
        Typ(c.tekst);
        EXPECT_EQ(pagina->ToolButton11->isEnabled(), c.run) << c.tekst;
        EXPECT_EQ(pagina->ToolButton13->isEnabled(), c.execute) << c.tekst;
    }
}

TEST_P(FramesqlTest, RunShowsTheRowsAndTheCount)
{
    // The number of slots in use is taken before the run; a successful run must add exactly one
    // slot for its result.
    const int vrij = SlotsInGebruik();
    Typ("  select * from USERS");
    pagina->ToolButton11Click();
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
    // The count label must equal the server's own count(*) over the same table, and the grid must
    // hold that many rows.
    EXPECT_EQ(pagina->lbAantal->text(), Waarde("select count(*) from USERS"));
    EXPECT_EQ(pagina->DBGrid1->model()->rowCount(), pagina->lbAantal->text().toInt());
    EXPECT_TRUE(pagina->btnExport->isEnabled());
    EXPECT_TRUE(pagina->ToolButton11->isEnabled());
    EXPECT_EQ(SlotsInGebruik(), vrij + 1);
    // Running again hands back the previous result's slot before it takes a new one, so the total
    // stays at vrij + 1.
    pagina->ToolButton11Click();
    EXPECT_EQ(SlotsInGebruik(), vrij + 1) << "a new run gives the old result back";

    // A query that matches no rows still succeeds, but with a count of 0 the export button stays
    // disabled.
    Typ("select * from USERS where LOGINNAME = 'NIEMAND'");
    pagina->ToolButton11Click();
    EXPECT_EQ(pagina->lbAantal->text(), "0");
    EXPECT_FALSE(pagina->btnExport->isEnabled()) << "nothing to export";

    // Closing gives the result slot back and leaves the grid with no model.
    pagina->SluitenClick();
    EXPECT_EQ(SlotsInGebruik(), vrij);
    EXPECT_EQ(pagina->DBGrid1->model(), nullptr);
}

TEST_P(FramesqlTest, ShowTablesRunsWhereTheServerKnowsIt)
{
    Typ("show tables");
    pagina->ToolButton11Click();
    if (scratch->isMySQL()) {
        EXPECT_TRUE(m->getoond.isEmpty());
        // On MySQL the result lists the program's tables, and more than 30 are expected.
        EXPECT_GT(pagina->lbAantal->text().toInt(), 30);
    } else {
        EXPECT_EQ(m->getoond.size(), 1) << "Firebird has no show statement: its error is shown";
        EXPECT_EQ(pagina->lbAantal->text(), "0");
    }
}

TEST_P(FramesqlTest, AFailingSelectShowsTheServersErrorAndKeepsNoSlot)
{
    const int vrij = SlotsInGebruik();
    Typ("select * from NOSUCH");
    // Every failed run must show exactly one message; if a failure kept its slot, the repeats
    // would use up all slots.
    for (int keer = 0; keer < 25; ++keer) { // more failures than there are slots
        m->getoond.clear();
        pagina->ToolButton11Click();
        ASSERT_EQ(m->getoond.size(), 1);
    }
    // The message shown is the server's, so it names the missing table.
    EXPECT_TRUE(m->getoond.value(0).contains("NOSUCH", Qt::CaseInsensitive))
        << m->getoond.value(0).toStdString();
    EXPECT_EQ(pagina->lbAantal->text(), "0");
    EXPECT_TRUE(pagina->ToolButton11->isEnabled());
    EXPECT_FALSE(pagina->btnExport->isEnabled());
    EXPECT_EQ(SlotsInGebruik(), vrij);
}

// The server's words and the driver's stand on lines of their own, for Run and for Execute alike.
TEST_P(FramesqlTest, AnErrorShowsTheServersAndTheDriversWordsApart)
{
    // The select is classified as a query and goes through Run; the update goes through Execute.
    // Each statement first fails on the scratch connection, so the server's own error text is
    // known before the page shows it.
    for (const char *sql : {"select cast('x' as integer) frm USERS", "update NOSUCH set A = 1"}) {
        SCOPED_TRACE(sql);
        QSqlQuery q(scratch->db());
        ASSERT_FALSE(q.exec(QString::fromLatin1(sql)));
        const QString server = q.lastError().databaseText().trimmed();
        ASSERT_FALSE(server.isEmpty());
        Typ(QString::fromLatin1(sql));
        m->getoond.clear();
        // The queued yes answers the confirmation that Execute asks for; Run does not use it.
        m->antwoorden = {true};
        if (pagina->ToolButton11->isEnabled())
            pagina->ToolButton11Click();
        else
            pagina->ToolButton13Click();
        ASSERT_EQ(m->getoond.size(), 1);
        // The message must be exactly two lines: first the server's text, trimmed, then a line
        // from the driver that is not empty.
        const QStringList regels = m->getoond.value(0).split(QLatin1Char('\n'));
        ASSERT_EQ(regels.size(), 2) << m->getoond.value(0).toStdString();
        EXPECT_EQ(regels[0], server);
        EXPECT_FALSE(regels[1].trimmed().isEmpty()) << "the driver's words";
    }
}

TEST_P(FramesqlTest, ExecuteAsksFirstAndNoChangesNothing)
{
    // Answering no to "Doorgaan?" must leave the USERS count exactly as it was before.
    const QString voor = Waarde("select count(*) from USERS");
    Typ("delete from USERS");
    m->antwoorden = {false};
    pagina->ToolButton13Click();
    EXPECT_EQ(m->gevraagd, QStringList{"Doorgaan?"});
    EXPECT_EQ(Waarde("select count(*) from USERS"), voor);
    EXPECT_TRUE(pagina->ToolButton13->isEnabled());

    const int vrij = SlotsInGebruik();
    Typ("update NOSUCH set A = 1");
    m->antwoorden = {true};
    // A failed execute shows the server's error and returns to the slot count taken before it.
    pagina->ToolButton13Click();
    EXPECT_EQ(m->getoond.size(), 1) << "the server's error";
    EXPECT_EQ(SlotsInGebruik(), vrij) << "a failed execute gives its slot back";
    EXPECT_TRUE(pagina->ToolButton13->isEnabled());

    Typ("insert into BDATA (VELDNAAM, WAARDE) values ('Proef', 'Ja')");
    // The rights string is put back right after the click, so the later steps run with the
    // original rights.
    const QString rechten = Rechten;
    Rechten = QString(20, '5').replace(8, 1, '0'); // no console right
    m->antwoorden = {true};
    m->getoond.clear();
    pagina->ToolButton13Click();
    Rechten = rechten;
    EXPECT_EQ(m->getoond, QStringList{"Geen rechten om SQL-opdrachten uit te voeren."});
    // Without the right, nothing is inserted and only the rights message is shown.
    EXPECT_EQ(Waarde("select count(*) from BDATA where VELDNAAM = 'Proef'"), "0");

    // With the rights restored, the same insert is confirmed again and stored, and no slot stays
    // in use.
    m->antwoorden = {true};
    pagina->ToolButton13Click();
    EXPECT_EQ(Waarde("select WAARDE from BDATA where VELDNAAM = 'Proef'"), "Ja");
    EXPECT_EQ(SlotsInGebruik(), vrij);
}

TEST_P(FramesqlTest, TheLibraryKeepsItsRowAndTheInsertButtonsFillTheMemo)
{
    // Three library rows with IDs 5, 12 and 20 are inserted. On MySQL the table name SQL is quoted
    // with backticks.
    for (int id : {5, 12, 20})
        ASSERT_EQ(scratch->exec(QString("insert into %1 (ID, TABEL, OMSCHR, SQLTEKST) values (%2, "
                                        "'USERS', 'Proef %2', 'select * from USERS')")
                                    .arg(scratch->isMySQL() ? "`SQL`" : "SQL")
                                    .arg(id)),
                  "");
    // Openen opens the library, and locating row 12 puts that row's SQLTEKST in the memo; its
    // select enables Run.
    pagina->Openen();
    ZelkDataset *bieb = pagina->Bibliotheek();
    ASSERT_NE(bieb, nullptr);
    ASSERT_TRUE(bieb->locate("ID", {12}));
    EXPECT_TRUE(pagina->ToolButton11->isEnabled()) << "the row's statement is shown";
    // The library grid's first column, the number, is right-aligned in both its header and its
    // cells.
    QAbstractItemModel *model = pagina->DBGrid9->model();
    EXPECT_TRUE(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)
                    .value<Qt::Alignment>()
                    .testFlag(Qt::AlignRight))
        << "the number's caption stands right";
    EXPECT_TRUE(model->index(0, 0)
                    .data(Qt::TextAlignmentRole)
                    .value<Qt::Alignment>()
                    .testFlag(Qt::AlignRight));

    // The USERS row is found in the table list (-1 if it is absent); selecting it fills the field
    // list with that table's columns.
    const int tabel = pagina->Tabelnamen->findItems("USERS", Qt::MatchFixedString).value(0)
                          ? pagina->Tabelnamen->row(
                                pagina->Tabelnamen->findItems("USERS", Qt::MatchFixedString)[0])
                          : -1;
    ASSERT_GE(tabel, 0);
    pagina->Tabelnamen->setCurrentRow(tabel);
    EXPECT_TRUE(pagina->FieldListBox->count() > 2);
    EXPECT_FALSE(pagina->FieldListBox->findItems("LOGINNAME", Qt::MatchFixedString).isEmpty());
    // The cursor is moved to the end so that SpeedButton2 appends the chosen field name after a
    // space. Inserting it puts the library row into edit mode.
    QTextCursor einde = pagina->DBMemo1->textCursor();
    einde.movePosition(QTextCursor::End);
    pagina->DBMemo1->setTextCursor(einde);
    pagina->FieldListBox->setCurrentRow(0);
    pagina->SpeedButton2Click();
    EXPECT_TRUE(bieb->isEditing());
    const QString verwacht = "select * from USERS " + pagina->FieldListBox->item(0)->text();
    EXPECT_EQ(pagina->DBMemo1->toPlainText(), verwacht);

    // Text typed after the insert must reach SQLTEKST when Post is clicked.
    pagina->DBMemo1->insertPlainText(" where 1 = 1");
    pagina->DBNavigator1->button(ZelkDbNavigator::Post)->click();
    EXPECT_FALSE(bieb->isEditing());
    EXPECT_EQ(bieb->fieldByName("SQLTEKST").asString(), verwacht + " where 1 = 1")
        << "the post button writes what was typed before it posts";
    // This text is typed but not posted; leaving the tab has to store it.
    pagina->DBMemo1->insertPlainText(" and 2 = 2");

    pagina->Sluiten(); // leaving the tab posts the edit and remembers row 12
    pagina.reset();
    EXPECT_EQ(Waarde(QString("select SQLTEKST from %1 where ID = 12")
                         .arg(scratch->isMySQL() ? "`SQL`" : "SQL")),
              verwacht + " where 1 = 1 and 2 = 2");
    // A new page, started after the old one closed, comes back to the remembered row 12.
    pagina = std::make_unique<TFramesql>();
    pagina->InitFrame();
    pagina->Starten();
    ASSERT_NE(pagina->Bibliotheek(), nullptr);
    EXPECT_EQ(pagina->Bibliotheek()->fieldByName("ID").asInteger(), 12);
}

TEST_P(FramesqlTest, ANewLibraryRowNobodyTypedInIsDroppedAndANewOneGetsTheNextNumber)
{
    const QString tabel = scratch->isMySQL() ? "`SQL`" : "SQL";
    // An inserted row that nobody typed in is dropped when another tab is chosen: no message is
    // shown and the table stays empty.
    pagina->Openen();
    ZelkDataset *bieb = pagina->Bibliotheek();
    ASSERT_NE(bieb, nullptr);
    pagina->DBNavigator1->button(ZelkDbNavigator::Insert)->click();
    ASSERT_EQ(bieb->state(), ZelkDataset::State::Insert);
    db->SaveChanges(); // another tab is chosen
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
    EXPECT_FALSE(bieb->isEditing());
    EXPECT_EQ(Waarde("select count(*) from " + tabel), "0");

    // Each new statement gets the next number, on both servers (MariaDB's table would give each
    // its default 0), and each can be changed afterwards.
    for (const char *omschr : {"Proef", "Tweede"}) {
        pagina->DBNavigator1->button(ZelkDbNavigator::Insert)->click();
        bieb->fieldByName("OMSCHR").setValue(QString::fromUtf8(omschr));
        db->SaveChanges();
        EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
    }
    // The table started empty, so the two saved rows get numbers 1 and 2 in the order they were
    // inserted.
    EXPECT_EQ(Waarde("select ID from " + tabel + " where OMSCHR = 'Proef'"), "1");
    EXPECT_EQ(Waarde("select ID from " + tabel + " where OMSCHR = 'Tweede'"), "2");
    // An existing row can be edited and saved again without a message.
    ASSERT_TRUE(bieb->locate("ID", {1}));
    bieb->fieldByName("SQLTEKST").setValue(QStringLiteral("select 1"));
    db->SaveChanges();
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
    EXPECT_EQ(Waarde("select SQLTEKST from " + tabel + " where ID = 1"), "select 1");
    // The check below is for Firebird only.
    if (scratch->isMySQL())
        return;

    // A number taken out is named: Firebird's table requires one.
    pagina->DBNavigator1->button(ZelkDbNavigator::Insert)->click();
    bieb->fieldByName("OMSCHR").setValue(QStringLiteral("Derde"));
    bieb->fieldByName("ID").clear();
    db->SaveChanges();
    EXPECT_EQ(m->getoond, QStringList{"Het veld Nr moet worden ingevuld."});
    EXPECT_EQ(Waarde("select count(*) from " + tabel), "2");
    bieb->fieldByName("ID").setValue(7);
    db->SaveChanges();
    EXPECT_EQ(Waarde("select OMSCHR from " + tabel + " where ID = 7"), "Derde");
}

// Two workstations press "+" in the library at the same moment and are offered the same number.
// Whether the other stored its statement first or is storing it while this one stores, this
// one's statement takes the next number, on both servers, and nothing is said.
TEST_P(FramesqlTest, TwoWorkstationsAddingAStatementAtOnceGetTheirOwnNumbers)
{
    const QString tabel = scratch->isMySQL() ? "`SQL`" : "SQL";
    // The other workstation's row has a trailing blank in OMSCHR; the comparison below trims it
    // away.
    const QString elders =
        "insert into " + tabel + " (ID, TABEL, OMSCHR) values (%1, 'KLANTEN', 'Elders %1 ')";
    // The counter row named SlotSqlBibliotheek is created at 0 in NUMMERS, so that the other
    // workstation's counter query has a row to hold.
    ASSERT_EQ(scratch->exec(QStringLiteral("insert into NUMMERS (NAAM, WAARDE) values ('%1', 0)")
                                .arg(SlotSqlBibliotheek)),
              QString());
    const struct
    {
        const char *naam;
        bool tegelijk;
    } cases[] = {{"the other stored first", false}, {"the other stores at the same moment", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.naam);
        const QString omschr =
            QStringLiteral("Omzet %1").arg(c.tegelijk ? "per week" : "per maand");
        pagina->Openen();
        ZelkDataset *bieb = pagina->Bibliotheek();
        ASSERT_NE(bieb, nullptr);
        pagina->DBNavigator1->button(ZelkDbNavigator::Insert)->click();
        // aangeboden is the number the insert button offered; the other workstation stores a row
        // under that same number before this station saves.
        const int aangeboden = bieb->fieldByName("ID").asInteger();
        bieb->fieldByName("OMSCHR").setValue(omschr);
        TweedeWerkplek ander(*scratch);
        if (c.tegelijk) {
            // In the simultaneous case, the other workstation runs the counter query with :A1
            // replaced by the slot's name, followed by its insert, and holds them open while this
            // station saves.
            ASSERT_TRUE(ander.houdVast(
                {QString(QueryCatalogus[392].SQL).replace(":A1", "'" + SlotSqlBibliotheek + "'"),
                 elders.arg(aangeboden)}))
                << ander.fout().toStdString();
        } else {
            ASSERT_EQ(scratch->exec(elders.arg(aangeboden)), QString());
        }
        // Choosing another tab makes this station save; the other workstation is released only
        // after that.
        db->SaveChanges(); // another tab is chosen
        ander.laatLos();
        EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
        EXPECT_FALSE(bieb->isEditing());
        EXPECT_EQ(
            Waarde(QStringLiteral("select OMSCHR from %1 where ID = %2").arg(tabel).arg(aangeboden))
                .trimmed(),
            QStringLiteral("Elders %1").arg(aangeboden));
        // The row this station saves must end up under aangeboden + 1, and the dataset's ID field
        // must show that number as well.
        EXPECT_EQ(
            Waarde(QStringLiteral("select ID from %1 where OMSCHR = '%2'").arg(tabel, omschr)),
            QString::number(aangeboden + 1));
        EXPECT_EQ(bieb->fieldByName("ID").asInteger(), aangeboden + 1);
        // zagWachten must be true only in the simultaneous case; otherwise the two saves never
        // overlapped.
        EXPECT_EQ(ander.zagWachten(), c.tegelijk) << "the two never met";
        m->getoond.clear();
    }
}

TEST_P(FramesqlTest, PanelHeightsArePercentsOfThePage)
{
    // Both heights are stored as percentages of the page. On a page 600 high, 30 gives 180 for
    // each of the first two panes.
    Paneelhoogte.SQL1 = 30;
    Paneelhoogte.SQL2 = 30;
    pagina->Sluiten();
    pagina.reset();
    // The page is rebuilt after the percentages are set so that Starten reads them.
    pagina = std::make_unique<TFramesql>();
    pagina->resize(800, 600);
    pagina->InitFrame();
    pagina->show();
    pagina->Starten();
    EXPECT_EQ(pagina->Splitter->sizes().value(0), 180);
    EXPECT_EQ(pagina->Splitter->sizes().value(1), 180);
    const QList<int> maten = pagina->Splitter->sizes();
    // The third pane takes the rest, so the total stays the same. 210 of 600 is stored as 35 and
    // 150 of 600 as 25 when the page closes.
    pagina->Splitter->setSizes({210, 150, maten[0] + maten[1] + maten[2] - 360});
    pagina->Sluiten();
    EXPECT_EQ(Paneelhoogte.SQL1, 35);
    EXPECT_EQ(Paneelhoogte.SQL2, 25);
}

TEST_P(FramesqlTest, AThreeRowResultExportsToEveryFormat)
{
    const bool mysql = scratch->isMySQL();
    // The table mixes an integer, text, a double, a date and a moment; the moment's type name
    // depends on the server.
    ASSERT_EQ(scratch->exec(QString("create table EXPORTPROEF (NR int, OMSCHR varchar(30), PRIJS "
                                    "double precision, DATUM date, MOMENT %1)")
                                .arg(mysql ? "datetime" : "timestamp")),
              "");
    for (const char *rij : {"(1, 'Schroef M6', 12.5, '2026-03-05', '2026-03-05 14:30:00')",
                            "(2, 'Moer, zwaar', 1234.75, '2026-12-31', '2026-12-31 08:05:00')",
                            "(3, 'Bout', -3, '2027-01-01', '2027-01-01 00:00:00')"})
        ASSERT_EQ(scratch->exec(QString("insert into EXPORTPROEF values ") + rij), "");
    // On Firebird the inserted rows are committed on the scratch connection before the console
    // runs its select.
    if (!mysql)
        scratch->db().commit();
    Typ("select * from EXPORTPROEF order by NR");
    pagina->ToolButton11Click();
    ASSERT_EQ(pagina->lbAantal->text(), "3") << m->getoond.join('\n').toStdString();
    ASSERT_TRUE(pagina->btnExport->isEnabled());

    // The expected cells read back from every format are: dates as dd-mm-yyyy; moments as the hour
    // without a leading zero, then the minutes, then the date; doubles without trailing zeros. A
    // comma inside text stays within one cell.
    const QList<QStringList> verwacht = {
        {"NR", "OMSCHR", "PRIJS", "DATUM", "MOMENT"},
        {"1", "Schroef M6", "12.5", "05-03-2026", "14:30 05-03-2026"},
        {"2", "Moer, zwaar", "1234.75", "31-12-2026", "8:05 31-12-2026"},
        {"3", "Bout", "-3", "01-01-2027", "0:00 01-01-2027"},
    };
    const DatasetExportSource bron(pagina->Resultaat());
    QTemporaryDir map;
    // The clipboard is skipped, and so is any format that has no reader to check it with. Each
    // remaining format is written to a temporary file and read back into rows for comparison.
    for (int i = 0; i < ExportFormatCount; ++i) {
        const ExportFormat f = exportFormatAt(i);
        if (f == ExportFormat::Clipboard || !LezerAanwezig(f))
            continue;
        const QString pad = map.filePath("export" + exportFormatExtension(f));
        const ExportResult r = exportToFile(bron, f, pad, ExportSettings());
        ASSERT_TRUE(r.ok) << exportFormatName(f).toStdString() << r.error.toStdString();
        QString fout;
        EXPECT_EQ(LeesExportTerug(f, pad, fout), verwacht)
            << exportFormatName(f).toStdString() << " " << fout.toStdString();
    }
}

ZELK_ON_BOTH_SERVERS(FramesqlTest);
