/*
 * Drives the log page, TLogFrame, against a seeded database. SetUp adds two users and six LOG rows
 * out of time order, then opens the page. Each test reads the grid's model through kies, kolom and
 * huidigeRij. The page must go through InitFrame and then Starten before use, and through Sluiten
 * before it is destroyed. Sluiten hands back the one slot the open page takes and stores the grid
 * layout, which the width tests read back from GridInstellingen. A last plain test checks how
 * LogDatumTijdTekst turns day numbers into the date column's text.
 */
#include "core/admin/log/framelog.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/daynumber.h"
#include "support/verkoopdbtest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>

#include <cmath>
#include <memory>

class FrameLogTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        for (const char *naam : {"Jan", "Piet"})
            voerUit(QStringLiteral("insert into USERS (LOGINNAME) values ('%1')").arg(naam));
        // One LOG row: dag is a day number whose fraction is the time of day.
        struct Regel
        {
            double dag;
            const char *door, *betreft;
        };
        // Not in time order, and one user written in other letter case by an older version.
        const Regel regels[] = {
            {46000.50, "Jan", "Inloggen OK"},  {45999.25, "ADMIN", "Inloggen OK"},
            {46001.75, "JAN", "Uitgelogd"},    {46000.60, "Piet", "Inloggen Mislukt"},
            {-9000000, "Piet", "Inloggen OK"}, {46002.125, "ADMIN", "Uitgelogd"},
        };
        // Each day number is written with five decimals, so 46002.125 reaches the database
        // unrounded; DOOR is stored as given, so JAN keeps its upper case.
        for (const Regel &r : regels)
            voerUit(QStringLiteral("insert into LOG (DATUMTIJD, DOOR, COMPUTER, BETREFT, ACTIE) "
                                   "values (%1, '%2', 'PC1', '%3', '')")
                        .arg(r.dag, 0, 'f', 5)
                        .arg(QLatin1String(r.door), QLatin1String(r.betreft)));
        // Counted before the page opens, so the tests can check that the open page holds one slot
        // and gives it back on Sluiten.
        vrijVooraf = vrijeSlots();
        // Starts at -1, the value the close test expects again after Sluiten.
        LogSlot = -1;
        pagina = std::make_unique<TLogFrame>();
        pagina->InitFrame();
        pagina->Starten();
    }
    void TearDown() override
    {
        // A test may already have closed and released the page, leaving pagina null, and then
        // Sluiten is skipped; either way the page is destroyed before the base teardown runs.
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        VerkoopDbTest::TearDown();
    }
    void kies(const QString &naam)
    {
        // For a name not in the list findText gives -1, which clears the selection; the change
        // handler is then called directly to reload the list.
        pagina->ComboBox1->setCurrentIndex(pagina->ComboBox1->findText(naam));
        pagina->ComboBox1Change();
    }
    QStringList kolom(int k) const
    {
        QStringList teksten;
        const QAbstractItemModel *model = pagina->DBGrid3->model();
        // Counts only rows the model has fetched so far, which the long-log test relies on; with
        // no model the list is empty.
        for (int r = 0; model && r < model->rowCount(); ++r)
            teksten << model->index(r, k).data().toString();
        return teksten;
    }
    // -1 when the grid has no current index.
    int huidigeRij() const { return pagina->DBGrid3->currentIndex().row(); }

    std::unique_ptr<TLogFrame> pagina;
    int vrijVooraf = 0;
};

TEST_P(FrameLogTest, EverybodyOldestFirstWithTheNewestCurrent)
{
    QStringList filter;
    for (int i = 0; i < pagina->ComboBox1->count(); ++i)
        filter << pagina->ComboBox1->itemText(i);
    // ADMIN appears though SetUp adds only two users, and JAN gets no entry of its own; after the
    // entry for everybody the names follow in sorted order.
    EXPECT_EQ(filter, QStringList({"-- Iedereen --", "ADMIN", "Jan", "Piet"}));
    EXPECT_EQ(pagina->ComboBox1->currentText(), "-- Iedereen --");
    // Rows run by day number: -9000000, 45999.25, 46000.50, 46000.60, 46001.75, 46002.125, so row
    // 5 is the newest and is current.
    EXPECT_EQ(kolom(1), QStringList({"Piet", "ADMIN", "Jan", "Piet", "JAN", "ADMIN"}));
    EXPECT_EQ(huidigeRij(), 5);
    const QStringList tijden = kolom(0);
    EXPECT_EQ(tijden.value(0), "") << "a day number that is no date";
    // Row 2 is 46000.50, whose fraction .50 gives 12:00; row 5 is 46002.125, and .125 × 24 gives
    // 03:00.
    EXPECT_EQ(tijden.value(2), "di, 09-12-2025  12:00");
    EXPECT_EQ(tijden.value(5), "do, 11-12-2025  03:00");
    EXPECT_EQ(pagina->DBGrid3->model()->headerData(0, Qt::Horizontal).toString(), "Datum Tijd");
    const auto *model = qobject_cast<ZelkTableModel *>(pagina->DBGrid3->model());
    ASSERT_NE(model, nullptr);
    // The date column is right aligned, the next three are centred, and the last keeps the
    // default.
    const Qt::Alignment uitlijning[] = {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                        Qt::AlignHCenter, {}};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(model->alignment(k), uitlijning[k]) << k;
    EXPECT_EQ(vrijeSlots(), vrijVooraf - 1);
}

TEST_P(FrameLogTest, OneUserShowsOnlyTheirRowsWhateverTheCase)
{
    struct Case
    {
        const char *filter;
        QStringList door;
    };
    // Each filter with the DOOR values it must show in time order; Jan also matches the row
    // written JAN.
    const Case cases[] = {
        {"Jan", {"Jan", "JAN"}},
        {"ADMIN", {"ADMIN", "ADMIN"}},
        {"Piet", {"Piet", "Piet"}},
        {"-- Iedereen --", {"Piet", "ADMIN", "Jan", "Piet", "JAN", "ADMIN"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        kies(QString::fromLatin1(c.filter));
        EXPECT_EQ(kolom(1), c.door);
        // The newest row of each filtered list is current.
        EXPECT_EQ(huidigeRij(), c.door.size() - 1);
        EXPECT_EQ(vrijeSlots(), vrijVooraf - 1) << "at most one slot for the list";
    }
    // Closing hands the slot back and resets LogSlot; pagina is reset so TearDown does not close
    // the page a second time.
    pagina->Sluiten();
    EXPECT_EQ(LogSlot, -1);
    EXPECT_EQ(vrijeSlots(), vrijVooraf);
    pagina.reset();
}

// A long log opens on its newest row having read only the rows near it; the rows before come in
// as the user moves up to them, in the same order.
TEST_P(FrameLogTest, ALongLogOpensOnItsNewestWithoutReadingItAll)
{
    QSqlDatabase db = scratch->db();
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare("insert into LOG (DATUMTIJD, DOOR, COMPUTER, BETREFT, ACTIE) values "
                          "(?, 'Jan', 'PC1', 'Oud', '')"));
    // Day numbers 45000.000 to 45000.599 sort after the -9000000 row and before the fixture's
    // other rows, giving 606 rows in all.
    for (int i = 0; i < 600; ++i) {
        q.addBindValue(45000 + i / 1000.0);
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(db.commit());
    // Shown with a size, so the view has geometry for indexAt and a scroll bar.
    pagina->resize(900, 600);
    pagina->show();
    // Choosing everybody again reloads the list, so it includes the rows inserted after Starten.
    kies("-- Iedereen --");
    QCoreApplication::processEvents();
    QTableView *grid = pagina->DBGrid3;
    const QAbstractItemModel *model = grid->model();
    ASSERT_NE(model, nullptr);
    // Only the newest FetchBatch rows are read at first; the batch ends on the newest ADMIN row
    // and starts among the Oud rows.
    EXPECT_EQ(model->rowCount(), ZelkDataset::FetchBatch);
    EXPECT_EQ(huidigeRij(), ZelkDataset::FetchBatch - 1);
    EXPECT_EQ(kolom(1).last(), "ADMIN");
    EXPECT_EQ(kolom(3).first(), "Oud");
    // Moving to row 0 reads the batch before it; the former row 0 moves to index FetchBatch and
    // stays current, and the two batches meet between two Oud rows.
    grid->setCurrentIndex(model->index(0, 0));
    EXPECT_EQ(model->rowCount(), 2 * ZelkDataset::FetchBatch);
    EXPECT_EQ(huidigeRij(), ZelkDataset::FetchBatch);
    EXPECT_EQ(kolom(1).last(), "ADMIN");
    EXPECT_EQ(kolom(3).mid(ZelkDataset::FetchBatch - 1, 2), QStringList({"Oud", "Oud"}));

    // Scrolled up to the top, the rest comes in and the rows in sight stay in sight.
    grid->scrollToTop();
    // Date text of the row at the view's top left, to check that this row stays in sight.
    const QString bovenaan = grid->indexAt(QPoint(1, 1)).siblingAtColumn(0).data().toString();
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    // Hitting the scroll bar's minimum reads the rest, 606 rows; that row moves down by the 606 -
    // 2 × FetchBatch rows put before it, and the view follows it.
    EXPECT_EQ(model->rowCount(), 606);
    EXPECT_EQ(grid->indexAt(QPoint(1, 1)).siblingAtColumn(0).data().toString(), bovenaan);
    EXPECT_EQ(grid->indexAt(QPoint(1, 1)).row(), 606 - 2 * ZelkDataset::FetchBatch);
}

TEST_P(FrameLogTest, ComingBackShowsEverybodyAgain)
{
    kies("Piet");
    pagina->Sluiten();
    // Assigning destroys the page closed above; TearDown closes the new one.
    pagina = std::unique_ptr<TLogFrame>(static_cast<TLogFrame *>(MaakPagina(TabLog, nullptr)));
    ASSERT_NE(pagina, nullptr) << "the page registers itself for its tab";
    pagina->InitFrame();
    pagina->Starten();
    // The page was closed with one user chosen, yet the new page starts with everybody and all six
    // rows.
    EXPECT_EQ(pagina->ComboBox1->currentText(), "-- Iedereen --");
    EXPECT_EQ(kolom(1).size(), 6);
}

TEST_P(FrameLogTest, WidthsTheUserGaveSurviveTheFilterAndAreKept)
{
    // Stored widths are cleared first, so a saved layout cannot supply 211 and 177.
    WisGridInstellingen();
    QTableView *grid = pagina->DBGrid3;
    grid->setColumnWidth(0, 211);
    grid->setColumnWidth(3, 177);
    for (const char *filter : {"Jan", "-- Iedereen --"}) {
        SCOPED_TRACE(filter);
        kies(QString::fromLatin1(filter));
        EXPECT_EQ(grid->columnWidth(0), 211);
        EXPECT_EQ(grid->columnWidth(3), 177);
    }
    pagina->Sluiten();
    // Sluiten stores five columns with widths as fractions of WerkgebiedBreedte; multiplying back
    // can land just under the whole number, e.g. 210.9999999, so 1e-6 is added before truncating.
    const TGridInstelling &l = GridInstellingen[5];
    EXPECT_EQ(l.kolommen, 5);
    EXPECT_EQ(int(std::trunc(l.breedte[0] * WerkgebiedBreedte() + 1e-6)), 211);
    EXPECT_EQ(int(std::trunc(l.breedte[3] * WerkgebiedBreedte() + 1e-6)), 177);

    // Coming back, the page shows them again.
    pagina = std::make_unique<TLogFrame>();
    pagina->InitFrame();
    pagina->Starten();
    EXPECT_EQ(pagina->DBGrid3->columnWidth(0), 211);
    EXPECT_EQ(pagina->DBGrid3->columnWidth(3), 177);
    // Cleared again, so later tests start without these widths.
    WisGridInstellingen();
}

// On a fresh profile the date column shows its dates and times whole once the page is on screen.
TEST_P(FrameLogTest, TheDateColumnShowsItsTimesWholeOnAFreshProfile)
{
    pagina->Sluiten(); // stores the layout the fixture's page had
    // Clearing after that close leaves the new page with no stored widths, as on a fresh profile.
    WisGridInstellingen();
    pagina = std::make_unique<TLogFrame>();
    pagina->InitFrame();
    pagina->Starten();
    pagina->resize(1000, 500);
    pagina->show();
    // Events are processed so the shown page finishes its layout before widths are measured.
    QCoreApplication::processEvents();
    QTableView *grid = pagina->DBGrid3;
    int breedste = 0;
    // Widest date text in the grid's font; the empty text of the -9000000 row adds nothing.
    for (const QString &tekst : kolom(0))
        breedste = std::max(breedste, grid->fontMetrics().horizontalAdvance(tekst));
    ASSERT_GT(breedste, 0);
    EXPECT_GT(grid->columnWidth(0), breedste);
    pagina->hide();
    WisGridInstellingen();
}

TEST(LogDatumTijd, DayNumbersAsTheListShowsThem)
{
    struct Case
    {
        const char *naam;
        QVariant waarde;
        const char *tekst;
    };
    // 46001.375 is day 46001 counted from day zero, and .375 × 24 gives 09:00; a null value, a
    // number past year 9999 and text each give an empty string.
    const Case cases[] = {
        {"a morning", 46001.375, "wo, 10-12-2025  09:00"},
        {"day zero", 0.0, "za, 30-12-1899  00:00"},
        {"empty", QVariant(), ""},
        {"beyond year 9999", 9e6, ""},
        {"text", QVariant(QStringLiteral("gisteren")), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LogDatumTijdTekst(c.waarde), QString::fromUtf8(c.tekst)) << c.naam;
}

// Instantiates the TEST_P cases of FrameLogTest; without it googletest does not run them.
ZELK_ON_BOTH_SERVERS(FrameLogTest);
