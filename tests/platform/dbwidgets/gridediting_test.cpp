#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include "platform/text/dutchnumbers.h"

#include "support/dbtest.h"
#include "support/toetsenbord.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A grid as a user types in it: a window with the grid and another control, keys sent to whatever
// has the focus.
class GridEditingTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *sql :
             {"CREATE TABLE ART (NR INTEGER NOT NULL PRIMARY KEY, OMS VARCHAR(20))",
              "INSERT INTO ART VALUES (10, 'Schroef')", "INSERT INTO ART VALUES (11, 'Moer')"})
            ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString()) << sql;
        art = std::make_unique<ZelkDataset>(scratch->connectionName());
        art->setSql(QStringLiteral("select NR, OMS from ART order by NR"));
        art->setReadOnly(false);
        ASSERT_TRUE(art->open()) << art->lastError().toStdString();
        venster = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(venster.get());
        grid = new QTableView(venster.get());
        elders = new QLineEdit(venster.get());
        layout->addWidget(grid);
        layout->addWidget(elders);
        bindGrid(grid, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS")});
        venster->resize(400, 300);
        venster->show();
        venster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
        grid->setFocus();
    }
    void TearDown() override
    {
        venster.reset();
        art.reset();
        DatabaseTest::TearDown();
    }
    // One key at a time to whatever has the focus: the first opens the cell's editor.
    static void tik(const QString &tekst) { tikAlsGebruiker(tekst); }
    static void toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), toets, mods);
        QCoreApplication::processEvents();
    }
    void naar(int rij, int kolom) { grid->setCurrentIndex(grid->model()->index(rij, kolom)); }
    std::string inTabel()
    {
        QStringList rijen;
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral("select NR, OMS from ART order by NR"));
        while (q.next())
            rijen << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString().trimmed();
        return rijen.join(QLatin1Char(',')).toStdString();
    }
    std::unique_ptr<ZelkDataset> art;
    std::unique_ptr<QWidget> venster;
    QTableView *grid = nullptr;
    QLineEdit *elders = nullptr;
};

TEST_P(GridEditingTest, TabOrEnterPastTheLastCellAppendsOrStaysAndNeverWraps)
{
    struct Case
    {
        const char *naam;
        Qt::Key toets;
        bool toevoegen;
    };
    const Case cases[] = {
        {"Tab where rows may be added appends", Qt::Key_Tab, true},
        {"Enter where rows may be added appends", Qt::Key_Return, true},
        {"Tab where none may be added stays", Qt::Key_Tab, false},
        {"Enter where none may be added stays", Qt::Key_Return, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        GridEditing::of(grid)->setAppends(c.toevoegen);
        naar(1, 1);
        tik(QStringLiteral("Moertje"));
        toets(c.toets);
        if (c.toevoegen) {
            EXPECT_EQ(art->state(), ZelkDataset::State::Insert);
            EXPECT_EQ(art->recNo(), 2);
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 0));
            EXPECT_EQ(inTabel(), "10|Schroef,11|Moertje") << "the row left is posted";
            tik(QStringLiteral("12"));
            toets(Qt::Key_Tab);
            tik(QStringLiteral("Bout"));
            toets(Qt::Key_Tab);
            EXPECT_EQ(inTabel(), "10|Schroef,11|Moertje,12|Bout");
            EXPECT_EQ(art->recNo(), 3) << "the next row waits";
            art->cancel();
        } else {
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
            tik(QStringLiteral("Bout"));
            toets(Qt::Key_Return);
            EXPECT_EQ(art->recNo(), 1) << "what is typed next stays in the same row";
            ASSERT_TRUE(art->post());
            EXPECT_EQ(inTabel(), "10|Schroef,11|Bout");
        }
        ASSERT_TRUE(scratch->exec("UPDATE ART SET OMS = 'Moer' WHERE NR = 11").isEmpty());
        ASSERT_TRUE(scratch->exec("DELETE FROM ART WHERE NR = 12").isEmpty());
        ASSERT_TRUE(art->refresh());
    }
    // Back past the first cell stays as well.
    naar(0, 0);
    toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
    EXPECT_EQ(inTabel(), "10|Schroef,11|Moer");
}

// A number cell opened and closed without typing writes nothing, whatever the number: all its
// digits, a size beyond the amounts a user types; and the text it shows reads back as itself.
TEST_P(GridEditingTest, ANumberCellOpenedAndClosedUntouchedWritesNothing)
{
    ASSERT_EQ(scratch->exec(scratch->isMySQL()
                                ? QStringLiteral("CREATE TABLE MAAT (M DOUBLE)")
                                : QStringLiteral("CREATE TABLE MAAT (M DOUBLE PRECISION)")),
              QString());
    const double waarden[] = {2.95 / 1.09, 1e10, 0.1, 3622156.17, -1.005};
    for (double w : waarden)
        ASSERT_EQ(
            scratch->exec(
                QStringLiteral("INSERT INTO MAAT VALUES (%1)").arg(QString::number(w, 'g', 17))),
            QString());
    ZelkDataset maat(scratch->connectionName());
    maat.setSql(QStringLiteral("select M from MAAT"));
    maat.setReadOnly(false);
    ASSERT_TRUE(maat.open()) << maat.lastError().toStdString();
    bindGrid(grid, &maat, {QStringLiteral("M")});
    // The program shows numbers the Dutch way, with a decimal comma.
    const QLocale vorige;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const auto terug = qScopeGuard([&] { QLocale::setDefault(vorige); });
    for (int rij = 0; rij < maat.recordCount(); ++rij) {
        naar(rij, 0);
        const double gelezen = maat.fieldByName(QStringLiteral("M")).asFloat();
        SCOPED_TRACE(QString::number(gelezen, 'g', 17).toStdString());
        toets(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor is open";
        const std::optional<TypedNumber> getoond = readNumber(editor->text());
        ASSERT_TRUE(getoond.has_value()) << editor->text().toStdString();
        EXPECT_EQ(getoond->toDouble(), gelezen) << editor->text().toStdString();
        toets(Qt::Key_Return);
        EXPECT_EQ(maat.state(), ZelkDataset::State::Browse);
        EXPECT_FALSE(maat.isModified());
        EXPECT_EQ(maat.fieldByName(QStringLiteral("M")).asFloat(), gelezen);
    }
    bindGrid(grid, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS")});
}

TEST_P(GridEditingTest, EscapeTakesBackTheCellThenTheRow)
{
    GridEditing::of(grid)->setAppends(true);
    naar(0, 1);
    tik(QStringLiteral("Bolt"));
    toets(Qt::Key_Escape);
    EXPECT_EQ(art->fieldByName(QStringLiteral("OMS")).asString(), "Schroef") << "the cell";
    tik(QStringLiteral("Bolt"));
    toets(Qt::Key_Return);
    EXPECT_EQ(art->fieldByName(QStringLiteral("OMS")).asString(), "Bolt");
    toets(Qt::Key_Escape);
    EXPECT_EQ(art->state(), ZelkDataset::State::Browse) << "the row";
    EXPECT_EQ(art->fieldByName(QStringLiteral("OMS")).asString(), "Schroef");

    // A new row typed in disappears.
    naar(1, 0);
    toets(Qt::Key_Down);
    ASSERT_EQ(art->state(), ZelkDataset::State::Insert);
    tik(QStringLiteral("12"));
    toets(Qt::Key_Return);
    EXPECT_EQ(art->fieldByName(QStringLiteral("NR")).asInteger(), 12);
    toets(Qt::Key_Escape);
    EXPECT_EQ(art->state(), ZelkDataset::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    toets(Qt::Key_Escape);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    QTest::mouseClick(elders, Qt::LeftButton);
    EXPECT_EQ(inTabel(), "10|Schroef,11|Moer");
}

TEST_P(GridEditingTest, LeavingDropsANewRowNobodyTypedInAndAnotherWindowLeavesItBe)
{
    ASSERT_TRUE(art->append());
    QTest::mouseClick(elders, Qt::LeftButton);
    EXPECT_EQ(art->state(), ZelkDataset::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 2);

    grid->setFocus();
    ASSERT_TRUE(art->append());
    tik(QStringLiteral("12"));
    toets(Qt::Key_Return);
    // A box of its own takes the focus: the row is neither posted nor dropped.
    {
        QDialog doos(venster.get());
        doos.show();
        doos.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&doos));
    }
    venster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
    EXPECT_EQ(art->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(art->fieldByName(QStringLiteral("NR")).asInteger(), 12);
    EXPECT_EQ(inTabel(), "10|Schroef,11|Moer");
    // Typed in, it stays when the grid is left, for its post.
    QTest::mouseClick(elders, Qt::LeftButton);
    EXPECT_EQ(art->state(), ZelkDataset::State::Insert);
    ASSERT_TRUE(art->post());
    EXPECT_EQ(inTabel(), "10|Schroef,11|Moer,12|");
}

// The navigator's post on a new row nobody typed in drops it, however the row came (past the last
// cell, the navigator's insert) and whatever the page's new-record hook filled in; a row typed in
// is stored, also with its last cell still open.
TEST_P(GridEditingTest, ThePostButtonDropsANewRowNobodyTypedIn)
{
    auto *navigator = new ZelkDbNavigator(venster.get());
    venster->layout()->addWidget(navigator);
    navigator->show();
    navigator->bind(art.get());
    navigator->setEditControl(grid);
    GridEditing::of(grid)->setAppends(true);
    art->onNewRecord = [this] { art->fieldByName(QStringLiteral("NR")).setValue(90); };
    struct Case
    {
        const char *naam;
        bool doorInvoegen; // the navigator's insert, else Tab past the last cell
        const char *getypt;
        bool enter; // the cell is closed before the post, else still open
        const char *verwacht;
    };
    const Case cases[] = {
        {"past the last cell, nothing typed", false, "", false, "10|Schroef,11|Moer"},
        {"the navigator's insert, nothing typed", true, "", false, "10|Schroef,11|Moer"},
        // Enter past the last cell stores the row and brings the next, which the post drops.
        {"past the last cell, typed and entered", false, "Bóut ", true,
         "10|Schroef,11|Moer,90|Bóut"},
        {"the navigator's insert, typed, cell still open", true, "Bóut ", false,
         "10|Schroef,11|Moer,90|Bóut"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        grid->setFocus();
        if (c.doorInvoegen) {
            QTest::mouseClick(navigator->button(ZelkDbNavigator::Insert), Qt::LeftButton);
        } else {
            naar(1, 1);
            toets(Qt::Key_Tab);
        }
        ASSERT_EQ(art->state(), ZelkDataset::State::Insert);
        ASSERT_EQ(art->fieldByName(QStringLiteral("NR")).asInteger(), 90) << "the hook's value";
        naar(art->recNo(), 1);
        tik(QString::fromUtf8(c.getypt));
        if (c.enter)
            toets(Qt::Key_Return);
        QTest::mouseClick(navigator->button(ZelkDbNavigator::Post), Qt::LeftButton);
        EXPECT_EQ(art->state(), ZelkDataset::State::Browse);
        EXPECT_EQ(inTabel(), c.verwacht);
        EXPECT_EQ(grid->model()->rowCount(), *c.getypt ? 3 : 2);
        ASSERT_TRUE(scratch->exec(QStringLiteral("DELETE FROM ART WHERE NR = 90")).isEmpty());
        ASSERT_TRUE(art->refresh());
    }
    // A page that appends and posts by its own code still stores what it filled in.
    ASSERT_TRUE(art->append());
    ASSERT_TRUE(art->post()) << art->lastError().toStdString();
    EXPECT_EQ(inTabel(), "10|Schroef,11|Moer,90|");
}

// The end of a list is its last record, however few rows have been read: Ctrl+End in a grid,
// End in a card list; Ctrl+Home and Home its first, also in a list read from its end. In a grid,
// Home and End alone go to the row's first and last cell.
TEST_P(GridEditingTest, CtrlEndAndEndGoToTheLastRecordOfTheList)
{
    const int laatste = 12 + 2 * ZelkDataset::FetchBatch + 40;
    {
        QSqlDatabase db = scratch->db();
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ART (NR, OMS) VALUES (?, ?)")));
        for (int nr = 12; nr <= laatste; ++nr) {
            q.addBindValue(nr);
            q.addBindValue(QStringLiteral("Art %1").arg(nr));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }
    const int rijen = laatste - 10 + 1;
    const auto nr = [this] { return art->fieldByName(QStringLiteral("NR")).asInteger(); };
    ASSERT_TRUE(art->refresh());
    ASSERT_LT(art->fetchedCount(), rijen);
    // Home and End alone stay on the row, going to its first and its last cell.
    naar(3, 1);
    const int opRij = nr();
    toets(Qt::Key_Home);
    EXPECT_EQ(nr(), opRij);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    toets(Qt::Key_End);
    EXPECT_EQ(nr(), opRij);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    toets(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(nr(), laatste);
    EXPECT_EQ(grid->currentIndex().row(), rijen - 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    toets(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(nr(), 10);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Read from its end, the list's start is read again.
    art->setSql(QStringLiteral("select NR, OMS from ART order by NR"));
    art->setReverseSql(QStringLiteral("select NR, OMS from ART order by NR desc"));
    ASSERT_TRUE(art->open());
    bindGrid(grid, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS")});
    grid->setFocus();
    ASSERT_EQ(nr(), laatste);
    toets(Qt::Key_Up);
    toets(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(nr(), 10);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, 0).data().toInt(), 10);
    toets(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(nr(), laatste);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toInt(), laatste);

    // A card list: End and Home alone.
    art->setSql(QStringLiteral("select NR, OMS from ART order by NR"));
    ASSERT_TRUE(art->open());
    auto *kaarten = new ZelkDbCtrlGrid(venster.get());
    venster->layout()->addWidget(kaarten);
    kaarten->bind(art.get(), [](const ZelkDataset &ds, int rij) {
        return ds.valueAt(rij, 0).toString();
    });
    kaarten->show();
    kaarten->setFocus();
    ASSERT_LT(kaarten->cardsLoaded(), rijen);
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        toets(Qt::Key_End, mods);
        EXPECT_EQ(nr(), laatste);
        EXPECT_TRUE(kaarten->isCurrent(rijen - 1));
        toets(Qt::Key_Home, mods);
        EXPECT_EQ(nr(), 10);
        EXPECT_TRUE(kaarten->isCurrent(0));
    }
}

ZELK_ON_BOTH_SERVERS(GridEditingTest);

} // namespace
