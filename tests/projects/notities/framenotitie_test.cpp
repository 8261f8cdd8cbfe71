/*
 * Tests for the notes page as user JAN works it, run on both server kinds. SetUp seeds two users
 * and five notes, fixes the clock and the rights, and opens the page; every test then works the
 * page's note list through lijst(). The tests cover filtering by page and author, refusing changes
 * and deletes on a colleague's note unless the managing right is set, stamping new notes, which
 * grid columns open an editor and are coloured, Tab past the last cell, and the stored column
 * widths and grid height.
 */
#include "core/algemeen/klok.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/notities/framenotitie.h"
#include "support/verkoopdbtest.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

class FrameNotitieTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // The rights are saved so TearDown can restore them; '1' in every position is the ordinary
        // right, and the tests switch to '2' for the managing one.
        bewaardeRechten = Rechten;
        Rechten = QString(20, '1');
        Bevestigingen = QString(50, '1');
        Loginnaam = QStringLiteral("JAN");
        // A new note's TIJD is expected as "14:05" and its DATUM as 12 December, both taken from
        // this clock.
        ZetTestTijd(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 41, 318)));
        voerUit("insert into USERS (LOGINNAME) values ('JAN')");
        voerUit("insert into USERS (LOGINNAME) values ('PIET')");
        // One note is written by lower-case 'jan', one has no author and one has no page, so the
        // filters meet case and NULL.
        const char *rijen[] = {"'2026-03-02', '09:00', 'PIET', 'Klanten', 'Bel terug'",
                               "'2026-03-01', '08:00', 'jan', 'Klanten', 'Offerte'",
                               "'2026-03-03', '10:00', 'JAN', 'Kassa', 'Wisselgeld'",
                               "'2026-03-04', '11:00', NULL, 'Klanten', 'Zonder auteur'",
                               "'2026-03-05', '12:00', 'PIET', NULL, 'Zonder pagina'"};
        for (const char *r : rijen)
            voerUit(QStringLiteral("insert into NOTITIES (DATUM, TIJD, DOOR, PAGINA, OMSCHR) values (%1)")
                        .arg(QString::fromLatin1(r)));
        // The page is created after the rows exist, so Starten reads all five.
        pagina = std::make_unique<TFrameNotitie>();
        pagina->InitFrame();
        pagina->Starten();
    }
    void TearDown() override
    {
        pagina->Sluiten();
        pagina.reset();
        ZetTestTijd({});
        Rechten = bewaardeRechten;
        VerkoopDbTest::TearDown();
    }
    ZelkDataset *lijst() const { return module->Dataset(NotitieSlot); }
    // The descriptions of the listed notes, in the list's order, trimmed before comparison.
    QStringList omschrijvingen() const
    {
        QStringList uit;
        ZelkDataset *ds = lijst();
        for (int r = 0; r < ds->recordCount(); ++r)
            uit << ds->valueAt(r, ds->fieldByName("OMSCHR").index()).toString().trimmed();
        return uit;
    }
    void kies(QComboBox *combo, const QString &tekst)
    {
        // findText gives -1 for text that is not in the list, and Openen reads the list again
        // under the new filters.
        combo->setCurrentIndex(combo->findText(tekst));
        pagina->Openen();
    }
    bool gaNaar(const QString &omschr)
    {
        // Makes the note with this exact description current; false when no listed note has it.
        return lijst()->locate(QStringLiteral("OMSCHR"), {omschr});
    }

    std::unique_ptr<TFrameNotitie> pagina;
    QString bewaardeRechten;
};

TEST_P(FrameNotitieTest, FiltersByAuthorAndPageAndKeepsNotesWithoutEither)
{
    EXPECT_EQ(pagina->ComboBox3->itemText(0), QStringLiteral("-- Iedereen --"));
    // The first item, plus ADMIN from the base fixture, plus JAN and PIET.
    EXPECT_EQ(pagina->ComboBox3->count(), 4) << "the seeded ADMIN, JAN and PIET";
    // With no filter the five notes come in date order, 1 to 5 March.
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Bel terug", "Wisselgeld", "Zonder auteur", "Zonder pagina"}));
    kies(pagina->ComboBox2, QStringLiteral("Klanten"));
    // Page "Klanten" drops Wisselgeld (page Kassa) and the note with no page.
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Bel terug", "Zonder auteur"}));
    kies(pagina->ComboBox3, QStringLiteral("JAN"));
    // JAN's note is stored with DOOR 'jan' and still passes the author filter.
    EXPECT_EQ(omschrijvingen(), QStringList{"Offerte"}) << "whatever the case of DOOR";
    kies(pagina->ComboBox2, QStringLiteral("-- Alles -- "));
    // With the page filter cleared, JAN's two notes remain: Offerte and Wisselgeld.
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Wisselgeld"}));
}

TEST_P(FrameNotitieTest, LowerRightChangesAndDeletesOnlyOwnNotes)
{
    // PIET's note, read-only to JAN under the ordinary right.
    ASSERT_TRUE(gaNaar("Bel terug"));
    EXPECT_TRUE(pagina->DBMemo1->isReadOnly());
    EXPECT_EQ(pagina->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Even a change that reaches the dataset is refused where it is written.
    ASSERT_TRUE(lijst()->edit());
    lijst()->fieldByName("OMSCHR").setValue(QStringLiteral("Gewijzigd"));
    EXPECT_FALSE(lijst()->post());
    // Cancelling returns the list to browsing before the delete is tried.
    lijst()->cancel();
    pagina->VerwijderNotitie();
    EXPECT_EQ(meldingen().getoond.value(0), QStringLiteral("Onvoldoende rechten."));
    EXPECT_EQ(aantal("NOTITIES"), 5);

    ASSERT_TRUE(gaNaar("Offerte"));
    EXPECT_FALSE(pagina->DBMemo1->isReadOnly());
    // A scripted yes answers the delete question.
    meldingen().antwoorden = {true};
    pagina->VerwijderNotitie();
    EXPECT_EQ(meldingen().gevraagd.value(0), QStringLiteral("Notitie verwijderen?"));
    EXPECT_EQ(aantal("NOTITIES"), 4);

    // The managing right, with every confirmation switched off.
    Rechten = QString(20, '2');
    Bevestigingen = QString(50, '0');
    ASSERT_TRUE(gaNaar("Bel terug"));
    pagina->VerwijderNotitie();
    EXPECT_EQ(aantal("NOTITIES"), 3) << "the managing right deletes a colleague's note, unasked";
}

// Another workstation changed the note meanwhile: the delete finds no row, and says so.
TEST_P(FrameNotitieTest, ADeleteThatFindsNoNoteIsSaid)
{
    ASSERT_TRUE(gaNaar("Wisselgeld"));
    // The stored description changes after the page read it, so the delete finds no matching row.
    voerUit("update NOTITIES set OMSCHR = 'Wisselgeld geteld' where OMSCHR = 'Wisselgeld'");
    meldingen().antwoorden = {true};
    pagina->VerwijderNotitie();
    // The report is checked only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(meldingen().getoond, QStringList{"Het record kon niet worden verwijderd."});
    EXPECT_EQ(aantal("NOTITIES"), 5);
}

TEST_P(FrameNotitieTest, NewNoteIsStampedAndFiledUnderThePageFilter)
{
    kies(pagina->ComboBox2, QStringLiteral("Klanten"));
    ASSERT_TRUE(gaNaar("Bel terug")); // a colleague's read-only note is current
    // Even with a colleague's read-only note current, the new note can be typed.
    pagina->NieuweNotitie();
    EXPECT_FALSE(pagina->DBMemo1->isReadOnly());
    lijst()->fieldByName("OMSCHR").setValue(QStringLiteral("Nieuw"));
    ASSERT_TRUE(lijst()->post());
    EXPECT_EQ(waarde("select DOOR from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("JAN"));
    EXPECT_EQ(waarde("select TIJD from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("14:05"));
    // The page filter chosen above becomes the new note's page.
    EXPECT_EQ(waarde("select PAGINA from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("Klanten"));
    EXPECT_EQ(waarde("select DATUM from NOTITIES where OMSCHR = 'Nieuw'").toDate(), QDate(2026, 12, 12));
}

// Date, time and author are the program's stamp: they open no editor, also on a new note, and a
// new note is its writer's whatever its author field says; page and description are typed, on
// aqua.
TEST_P(FrameNotitieTest, StampColumnsAreReadOnlyAndTypedColumnsAqua)
{
    QTableView *grid = pagina->DBGrid1;
    // The page is shown at a fixed size so the grid is laid out and can be grabbed.
    pagina->resize(900, 600);
    pagina->show();
    QApplication::processEvents();
    const auto *model = qobject_cast<ZelkTableModel *>(grid->model());
    ASSERT_NE(model, nullptr);
    struct Case
    {
        const char *titel;
        Qt::Alignment uitlijning;
        bool typbaar;
    };
    const Case cases[] = {
        {"Datum", Qt::AlignRight, false},       {"Tijd", Qt::AlignRight, false},
        {"Gebruiker", Qt::AlignHCenter, false}, {"Zelk Tabpagina", {}, true},
        {"Omschrijving", {}, true},
    };
    ASSERT_EQ(model->columnCount(), 5);
    ASSERT_TRUE(gaNaar("Offerte")); // the user's own note, in the first row
    // One image is grabbed after Offerte is made current, and every cell colour below is read from
    // it.
    const QImage beeld = grid->viewport()->grab().toImage();
    for (int k = 0; k < 5; ++k) {
        const Case &c = cases[k];
        SCOPED_TRACE(c.titel);
        EXPECT_EQ(model->headerData(k, Qt::Horizontal).toString(), QString::fromUtf8(c.titel));
        EXPECT_EQ(model->alignment(k), c.uitlijning);
        // Editors are asked for row 0, JAN's own note; a null editor means the column cannot be
        // typed.
        std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(
            grid->viewport(), QStyleOptionViewItem(), model->index(0, k)));
        EXPECT_EQ(editor != nullptr, c.typbaar);
        // The second row is not selected: its own colours show.
        const QRect cel = grid->visualRect(model->index(1, k));
        // The pixel sits 2 pixels inside the cell's bottom-right corner of row 1, PIET's note, so
        // the aqua of typed columns shows there too.
        EXPECT_EQ(beeld.pixelColor(cel.bottomRight() - QPoint(2, 2)) == QColor(Qt::cyan), c.typbaar);
    }

    pagina->NieuweNotitie();
    const int nieuw = lijst()->recNo();
    std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(
        grid->viewport(), QStyleOptionViewItem(), model->index(nieuw, 2)));
    EXPECT_EQ(editor, nullptr) << "the author of a new note";
    // The author typed into the field is ignored: the stored note is JAN's.
    lijst()->fieldByName("DOOR").setValue(QStringLiteral("PIET"));
    lijst()->fieldByName("OMSCHR").setValue(QStringLiteral("Nieuw"));
    ASSERT_TRUE(lijst()->post());
    EXPECT_EQ(waarde("select DOOR from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(),
              QStringLiteral("JAN"));
}

TEST_P(FrameNotitieTest, TabPastTheNewNotesLastCellStartsAnotherAndNeverWrapsToTheFirst)
{
    pagina->resize(900, 600);
    pagina->show();
    pagina->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
    QTableView *grid = pagina->DBGrid1;
    grid->setFocus();
    ASSERT_TRUE(gaNaar("Offerte"));
    // Starts on JAN's note in column 3, the page column.
    grid->setCurrentIndex(grid->model()->index(lijst()->recNo(), 3));
    // The tool button starts a new note.
    pagina->ToolButton1->click();
    ASSERT_EQ(lijst()->state(), ZelkDataset::State::Insert);
    // Keys go one at a time to whatever widget has focus at that moment, so an editor opened by
    // the first key receives the rest.
    const auto typ = [](const QString &tekst) {
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    typ("Klanten");
    tab();
    typ("Te wissen");
    tab();
    // The four Tabs leave the description, the last cell; the expected rows show "Fout" in the
    // page of a further new note with no description, never typed over the first row.
    tab();
    tab();
    tab();
    typ("Fout");
    // Closing the page stores the note still being typed.
    pagina->Sluiten();
    // coalesce sorts the note without a description first, as the empty string.
    EXPECT_EQ(rijen("select OMSCHR, PAGINA from NOTITIES order by coalesce(OMSCHR, '')"),
              "null|Fout\nBel terug|Klanten\nOfferte|Klanten\nTe wissen|Klanten\n"
              "Wisselgeld|Kassa\nZonder auteur|Klanten\nZonder pagina|null");
}

TEST_P(FrameNotitieTest, TheGridsDeleteKeyDeletesAfterItsConfirmation)
{
    ASSERT_TRUE(gaNaar("Offerte"));
    // Two yes answers: one for the grid's question and one for the page's question.
    meldingen().antwoorden = {true, true};
    // The same Ctrl+Delete event is sent to the grid both times.
    QKeyEvent wis(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(pagina->DBGrid1, &wis);
    EXPECT_EQ(meldingen().gevraagd,
              (QStringList{QStringLiteral("Record verwijderen?"), QStringLiteral("Notitie verwijderen?")}));
    EXPECT_EQ(aantal("NOTITIES"), 4);

    ASSERT_TRUE(gaNaar("Bel terug")); // a colleague's
    meldingen().antwoorden = {true};
    QApplication::sendEvent(pagina->DBGrid1, &wis);
    EXPECT_EQ(meldingen().getoond.value(0), QStringLiteral("Onvoldoende rechten."));
    EXPECT_EQ(aantal("NOTITIES"), 4);
}

// All five columns are kept and come back; the grid's height comes back once the page is shown.
TEST_P(FrameNotitieTest, LayoutAndGridHeightComeBack)
{
    const TPaneelhoogte bewaard = Paneelhoogte;
    // The grid settings are cleared so only this test's width is stored, and cleared again at the
    // end.
    WisGridInstellingen();
    pagina->DBGrid1->setColumnWidth(4, 250);
    // Closing the page stores its grid layout.
    pagina->Sluiten();
    EXPECT_EQ(GridInstellingen[13].kolommen, 5);

    // 30 is expected back as the grid's share of the page: about 30 % of its height.
    Paneelhoogte.Notities = 30;
    QWidget venster;
    venster.resize(900, 700);
    auto *vak = new QVBoxLayout(&venster);
    auto terug = std::make_unique<TFrameNotitie>(&venster);
    terug->InitFrame();
    vak->addWidget(terug.get());
    terug->Starten();
    venster.show();
    QApplication::processEvents();
    // A second round of events follows; the height is only expected once the page is shown and
    // laid out.
    QApplication::processEvents();
    EXPECT_EQ(terug->DBGrid1->columnWidth(4), 250);
    EXPECT_NEAR(terug->DBGrid1->height(), terug->height() * 0.3, 2);
    terug->Sluiten();
    EXPECT_EQ(Paneelhoogte.Notities, 30);
    Paneelhoogte = bewaard;
    WisGridInstellingen();
}

// Instantiates every test above for each of the two server kinds.
ZELK_ON_BOTH_SERVERS(FrameNotitieTest);
