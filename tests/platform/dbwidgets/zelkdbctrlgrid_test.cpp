/*
 * Checks a card list bound to a thousand-row dataset: which cards it paints, how far it makes the
 * dataset read, how record moves and input move the current card, and which colours it uses. Each
 * fixture fills KAART and opens an ordered query. It binds the grid with a text function that puts
 * the number and the name on two lines. It then wraps the grid's delegate in a counting one so
 * tests can see which rows were painted. Tests drive the dataset or the widget, then call settle
 * so queued events run before painted counts, fetched counts and card rects are checked.
 */
#include "platform/dbwidgets/zelkdbctrlgrid.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbnavigator.h"

#include "support/dbtest.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Draws the cards through the grid's own delegate and counts the cards drawn.
class CountingDelegate : public QStyledItemDelegate
{
public:
    // Keeps the grid's current delegate to forward to; the parent given, here the grid, owns the
    // counter through Qt's object tree.
    CountingDelegate(QAbstractItemDelegate *cards, QObject *parent)
        : QStyledItemDelegate(parent), m_cards(cards)
    {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Counted before forwarding, so every paint request shows up in painted and rows, a row
        // painted twice appearing twice.
        ++painted;
        rows << index.row();
        m_cards->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Forwarded so card sizes, and with them the visual rects the tests measure, stay those of
        // the grid's own delegate.
        return m_cards->sizeHint(option, index);
    }
    void clear()
    {
        painted = 0;
        rows.clear();
    }
    // Mutable because paint is a const override; tests call clear just before the step they
    // measure.
    mutable int painted = 0;
    mutable QList<int> rows;

private:
    QAbstractItemDelegate *m_cards;
};

// A card list over a table far longer than the list shows, as a card page uses it.
class ZelkDbCtrlGridTest : public DatabaseTest
{
protected:
    // Far more rows than a 240x400 viewport shows, so fetchedCount can tell a partial read from a
    // full one.
    static constexpr int Records = 1000;

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // An empty string back means success; any other text is the error and stops the set-up.
        ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE KAART (NR INTEGER NOT NULL "
                                               "PRIMARY KEY, NAAM VARCHAR(20))")),
                  QString());
        // Row i gets key i+1 and name "Klant i+1", so row 0 holds key 1 and cardText(1) is
        // expected to read "2\nKlant 2".
        ASSERT_EQ(scratch->fill(QStringLiteral("INSERT INTO KAART VALUES (?, ?)"), Records,
                                [](int i) {
                                    return QVariantList{i + 1, QStringLiteral("Klant %1").arg(i + 1)};
                                }),
                  QString());
        dataset = std::make_unique<ZelkDataset>(scratch->connectionName());
        // Ordering by NR keeps each row index equal to its key minus one, which the text checks
        // rely on.
        dataset->setSql(QStringLiteral("select * from KAART order by NR"));
        ASSERT_TRUE(dataset->open()) << dataset->lastError().toStdString();

        grid = std::make_unique<ZelkDbCtrlGrid>();
        grid->setOneColumn(2);
        // The first colour is the current card's and the second the other cards', as the colour
        // test checks with yellow/red against gray/white.
        grid->setColours(Qt::yellow, Qt::gray);
        grid->setTextColours(Qt::red, Qt::white);
        grid->setBoldText(true);
        // Card text is column 0, a newline, then column 1 of the dataset row the grid asks for.
        grid->bind(dataset.get(), [](const ZelkDataset &ds, int row) {
            return QStringLiteral("%1\n%2").arg(ds.valueAt(row, 0).toString(),
                                                ds.valueAt(row, 1).toString());
        });
        // Wraps whatever delegate the grid has after bind, so cards still look the same while
        // being counted.
        counter = new CountingDelegate(grid->itemDelegate(), grid.get());
        grid->setItemDelegate(counter);
        grid->resize(240, 400);
        grid->show();
        // Lets the show, layout and first paint run before any test measures.
        settle();
    }
    void TearDown() override
    {
        // The grid goes first, while the dataset it is bound to still exists.
        grid.reset();
        dataset.reset();
        DatabaseTest::TearDown();
    }
    static void settle()
    {
        // Several rounds so events posted while earlier ones are handled also get processed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    int cardsInSight() const
    {
        // Takes the first card's height as every card's: a 380-pixel viewport and 60-pixel cards
        // give 380/60+1 = 7, the +1 for a part-shown card; max(...,1) avoids dividing by zero.
        const int height = grid->visualRect(grid->model()->index(0, 0)).height();
        return grid->viewport()->height() / std::max(height, 1) + 1;
    }
    bool inSight(int row) const
    {
        // True only when the whole card lies inside the viewport, not when it is cut off at an
        // edge.
        return grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 0)));
    }
    void click(int row)
    {
        // Press then release at the card's centre, sent to the viewport; the release carries no
        // held buttons.
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              {});
            QApplication::sendEvent(grid->viewport(), &event);
        }
    }
    void key(Qt::Key key)
    {
        // Keys go to the grid widget itself, unlike mouse events, which go to its viewport.
        QKeyEvent event(QEvent::KeyPress, key, {});
        QApplication::sendEvent(grid.get(), &event);
    }

    std::unique_ptr<ZelkDataset> dataset;
    std::unique_ptr<ZelkDbCtrlGrid> grid;
    CountingDelegate *counter = nullptr;
};

TEST_P(ZelkDbCtrlGridTest, DrawsOnlyTheCardsInSightAndReadsRowsAsTheyComeIntoSight)
{
    // Clearing and then forcing a repaint counts one paint pass: at least one card, no more than
    // fit in sight, and the dataset has not read every row.
    counter->clear();
    grid->viewport()->repaint();
    EXPECT_GT(counter->painted, 0);
    EXPECT_LE(counter->painted, cardsInSight());
    EXPECT_LT(dataset->fetchedCount(), Records);
    EXPECT_EQ(grid->cardsLoaded(), dataset->fetchedCount());
    EXPECT_EQ(grid->cardText(1), QStringLiteral("2\nKlant 2"));

    // Scrolled to the end of what was read, the list reads the next rows, not all of them.
    const int read = dataset->fetchedCount();
    // The last row read is row read-1 with key read, e.g. 50 rows read means row 49 shows
    // "50\nKlant 50".
    EXPECT_EQ(grid->cardText(read - 1), QStringLiteral("%1\nKlant %1").arg(read));
    // Scrolling to the scroll bar's maximum reaches the end of the cards loaded so far, which
    // should make the dataset read more.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    settle();
    EXPECT_GT(dataset->fetchedCount(), read);
    EXPECT_LT(dataset->fetchedCount(), Records);
    EXPECT_EQ(grid->cardsLoaded(), dataset->fetchedCount());
}

TEST_P(ZelkDbCtrlGridTest, MovingRedrawsTwoCardsAndKeepsTheCurrentOneInSight)
{
    // A freshly opened dataset sits on its first record.
    ASSERT_TRUE(grid->isCurrent(0));
    struct Case
    {
        const char *what;
        int to;
    } const cases[] = {{"the next record", 1}, {"a record further down in sight", 4},
                       {"back to the first", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int from = dataset->recNo();
        counter->clear();
        dataset->setRecNo(c.to);
        settle();
        // Exactly two paints per move, the card left and the card reached, e.g. rows 1 and 4 for
        // the move from 1 to 4; no other card in sight is redrawn.
        EXPECT_EQ(counter->painted, 2);
        EXPECT_TRUE(counter->rows.contains(from));
        EXPECT_TRUE(counter->rows.contains(c.to));
        EXPECT_TRUE(grid->isCurrent(c.to));
    }

    // Far down (read on as far as needed) and at the end: the current card is in sight.
    dataset->setRecNo(600);
    settle();
    EXPECT_TRUE(grid->isCurrent(600));
    EXPECT_TRUE(inSight(600));
    EXPECT_LT(dataset->fetchedCount(), Records);
    // last reads every row; the final card, row 999, must then be current and fully in sight.
    dataset->last();
    settle();
    EXPECT_TRUE(inSight(Records - 1));
    EXPECT_TRUE(grid->isCurrent(Records - 1));
}

TEST_P(ZelkDbCtrlGridTest, ClickAndArrowKeysMoveTheRecord)
{
    // Row 3 is in sight at the start, so clicking its centre hits that card.
    click(3);
    EXPECT_EQ(dataset->recNo(), 3);
    key(Qt::Key_Down);
    EXPECT_EQ(dataset->recNo(), 4);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(dataset->recNo(), 2);
    EXPECT_TRUE(grid->isCurrent(2));
}

TEST_P(ZelkDbCtrlGridTest, CurrentCardInItsOwnColoursAndTheOthersInTheirs)
{
    // Row 1 is current and row 2 stands for the others; both are in sight at the top.
    dataset->setRecNo(1);
    settle();
    const QImage image = grid->viewport()->grab().toImage();
    const auto colours = [&image, this](int row) {
        // Shrinks the card by 3 pixels on each side so borders and neighbours do not count, e.g.
        // 240x60 becomes 234x54.
        const QRect card = grid->visualRect(grid->model()->index(row, 0)).adjusted(3, 3, -3, -3);
        QSet<QRgb> found;
        for (int y = card.top(); y <= card.bottom(); ++y)
            for (int x = card.left(); x <= card.right(); ++x)
                found.insert(image.pixel(x, y) & 0xffffff);
        return found;
    };
    const QSet<QRgb> current = colours(1), other = colours(2);
    const auto rgb = [](Qt::GlobalColor c) { return QColor(c).rgb() & 0xffffff; };
    EXPECT_TRUE(current.contains(rgb(Qt::yellow)) && current.contains(rgb(Qt::red)));
    EXPECT_FALSE(current.contains(rgb(Qt::gray)) || current.contains(rgb(Qt::white)));
    EXPECT_TRUE(other.contains(rgb(Qt::gray)) && other.contains(rgb(Qt::white)));
    EXPECT_FALSE(other.contains(rgb(Qt::yellow)) || other.contains(rgb(Qt::red)));
}

// Deleting the current record: the card of the record that follows becomes the current one,
// and the list does not move the dataset itself while the row goes.
TEST_P(ZelkDbCtrlGridTest, DeletingTheCurrentRecordLeavesTheNextOneCurrent)
{
    // deleteRecord needs a dataset that accepts changes.
    dataset->setReadOnly(false);
    dataset->setRecNo(2);
    int scrolled = 0;
    // Exactly one call is expected for the delete, so any extra move would show up as a second
    // call.
    dataset->afterScroll = [&scrolled] { ++scrolled; };
    ASSERT_TRUE(dataset->deleteRecord()) << dataset->lastError().toStdString();
    settle();
    EXPECT_EQ(scrolled, 1);
    EXPECT_EQ(dataset->recNo(), 2);
    EXPECT_TRUE(grid->isCurrent(2));
    // Row 2 held key 3; once it is gone, key 4 moves up into row 2.
    EXPECT_EQ(grid->cardText(2), QStringLiteral("4\nKlant 4"));
}

// The navigator beside a long list knows whether a record follows from the next rows alone.
TEST_P(ZelkDbCtrlGridTest, NavigatorReadsNoFurtherThanTheNextRows)
{
    ZelkDbNavigator navigator;
    navigator.bind(dataset.get());
    EXPECT_TRUE(navigator.button(ZelkDbNavigator::Next)->isEnabled());
    EXPECT_LT(dataset->fetchedCount(), Records);
    // Puts the current record on the last row read so far, where a following row is not yet known.
    dataset->setRecNo(dataset->fetchedCount() - 1);
    EXPECT_TRUE(navigator.button(ZelkDbNavigator::Next)->isEnabled());
    EXPECT_LT(dataset->fetchedCount(), Records);
    // Only after last has read every row do Next and Last turn off.
    dataset->last();
    EXPECT_FALSE(navigator.button(ZelkDbNavigator::Next)->isEnabled());
    EXPECT_FALSE(navigator.button(ZelkDbNavigator::Last)->isEnabled());
}

ZELK_ON_BOTH_SERVERS(ZelkDbCtrlGridTest);

} // namespace
