/*
 * Drives the agenda page against a scratch sales database on both servers. Each test builds the
 * frame, calls InitFrame then Starten, reaches the page's dataset through the module's AgendaSlot,
 * edits rows either on that dataset or by key events on the grid DBGrid10, and ends with Sluiten,
 * which is where pending edits are posted. The table is then read back to see what was stored.
 */
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/agenda/frameagenda.h"
#include "projects/agenda/getoondeagenda.h"
#include "support/verkoopdbtest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

class FrameAgendaTest : public VerkoopDbTest
{
};

TEST_P(FrameAgendaTest, OpensOnTheLatestStartAndPostsATypedRowWhenLeft)
{
    QSqlDatabase db = scratch->db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into AGENDA (STARTDATUM, FUSER, TEKST, PRIVE) values (?, ?, ?, 1)"));
    // 37 and 300 share no factor, so (i * 37) % 300 hits every day offset 0 to 299 once in
    // scrambled order; the latest start, offset 299, is inserted at i = 227, not last.
    for (int i = 0; i < 300; ++i) {
        q.addBindValue(QDate(2026, 1, 1).addDays((i * 37) % 300));
        q.addBindValue(QStringLiteral("JAN"));
        q.addBindValue(QStringLiteral("Afspraak %1").arg(i));
        ASSERT_TRUE(q.exec());
    }
    db.commit();
    auto pagina = std::make_unique<TFrameAgenda>();
    pagina->InitFrame();
    pagina->Starten();
    ZelkDataset *agenda = module->Dataset(AgendaSlot);
    ASSERT_NE(agenda, nullptr);
    EXPECT_EQ(agenda->recordCount(), 300);
    // The page must open on the row with the latest start, not on the last one inserted.
    EXPECT_EQ(agenda->fieldByName("STARTDATUM").value().toDate(), QDate(2026, 1, 1).addDays(299));

    ASSERT_TRUE(agenda->append());
    agenda->fieldByName("STARTDATUM").setValue(QDate(2027, 2, 1));
    agenda->fieldByName("TEKST").setValue(QStringLiteral("Getypt"));
    // The appended row is never posted explicitly; leaving the page must post it, giving 301 rows.
    pagina->Sluiten(); // the tab is left
    EXPECT_EQ(waarde("select TEKST from AGENDA where STARTDATUM = '2027-02-01'").toString().trimmed(),
              QStringLiteral("Getypt"));
    EXPECT_EQ(aantal("AGENDA"), 301);
    // Every dataset slot must be free again once the page is closed.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(FrameAgendaTest, ColumnsAlignAsTheirTitlesSay)
{
    auto pagina = std::make_unique<TFrameAgenda>();
    pagina->InitFrame();
    pagina->Starten();
    const auto *model = qobject_cast<ZelkTableModel *>(pagina->DBGrid10->model());
    ASSERT_NE(model, nullptr);
    // Expected alignment per column, an empty value meaning the default; a mismatch prints that
    // column's title.
    const Qt::Alignment verwacht[] = {Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter, {}, {}, {}, {}};
    ASSERT_EQ(model->columnCount(), 7);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(model->alignment(k), verwacht[k]) << model->headerData(k, Qt::Horizontal).toString().toStdString();
    pagina->Sluiten();
}

TEST_P(FrameAgendaTest, AnEmptyAgendaTakesANewEntryFromTheGridItself)
{
    auto pagina = std::make_unique<TFrameAgenda>();
    pagina->InitFrame();
    pagina->Starten();
    ZelkDataset *agenda = module->Dataset(AgendaSlot);
    ASSERT_TRUE(agenda && agenda->isEmpty());
    // Down on a grid without rows must start a new record in the dataset.
    QKeyEvent omlaag(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(pagina->DBGrid10, &omlaag);
    ASSERT_TRUE(agenda->isEditing());
    agenda->fieldByName("STARTDATUM").setValue(QDate(2027, 1, 5));
    agenda->fieldByName("TEKST").setValue(QStringLiteral("Onderhoud bus"));
    pagina->Sluiten();
    EXPECT_EQ(aantal("AGENDA"), 1);

    pagina = std::make_unique<TFrameAgenda>();
    pagina->InitFrame();
    pagina->Starten();
    // One yes is queued for the confirmation that Ctrl+Delete raises, and the question's wording
    // is checked afterwards.
    meldingen().antwoorden = {true};
    QKeyEvent wis(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(pagina->DBGrid10, &wis);
    EXPECT_EQ(meldingen().gevraagd.value(0), QStringLiteral("Regel verwijderen?"));
    pagina->Sluiten();
    EXPECT_EQ(aantal("AGENDA"), 0);
}

TEST_P(FrameAgendaTest, DownOnTheLastRowBeingTypedAddsARowForWhatIsTypedNext)
{
    voerUit("insert into AGENDA (STARTDATUM, TEKST) values ('2026-01-05', 'Eerste')");
    voerUit("insert into AGENDA (STARTDATUM, TEKST) values ('2026-01-06', 'Tweede')");
    auto pagina = ToonAgenda();
    ZelkDataset *agenda = module->Dataset(AgendaSlot);
    QTableView *grid = pagina->DBGrid10;
    grid->setFocus();
    const int tekst = 5;
    ASSERT_EQ(grid->model()->headerData(tekst, Qt::Horizontal).toString(), "Tekst");
    grid->setCurrentIndex(grid->model()->index(1, tekst));
    // Sends one key at a time to whatever has focus, so the first key opens the cell editor and
    // the rest are typed into it.
    const auto typ = [](const QString &tekst) {
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    typ("Bijgewerkt");
    // Down from the last row while it is being edited keeps the typed text and adds a third row,
    // with the cursor staying in the text column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(agenda->recordCount(), 3);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, tekst));
    typ("Nieuw");
    pagina->Sluiten();
    // Sorted by text so the check does not depend on the order rows were stored.
    EXPECT_EQ(rijen("select TEKST from AGENDA order by TEKST"), "Bijgewerkt\nEerste\nNieuw");
}

ZELK_ON_BOTH_SERVERS(FrameAgendaTest);
