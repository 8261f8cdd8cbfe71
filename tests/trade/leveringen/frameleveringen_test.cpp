/*
 * Tests the deliveries page as the main window opens it: first InitFrame, then show, then Starten.
 * SetUp saves and clears the shared Leveringen state and fills BESTEL with three orders of 2, 3
 * and 4 lines. It also makes a BezigOntvanger the database's main window, so the runner's notice
 * before each statement reaches the test. TearDown undoes both in reverse, and the tests check
 * which statements run and what the page remembers between openings.
 */
#include "support/artikeldbtest.h"
#include "trade/leveringen/frameleveringen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"

#include <QLabel>
#include <QTableView>

#include <functional>

namespace {

// Stands in for the main window: hears the runner's notice at the start of every statement.
class BezigOntvanger : public QObject
{
public:
    // Optional; when empty, the notice is passed on with nothing else done.
    std::function<void()> bijBezig;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == WM_ZELK_BEZIG && bijBezig)
            bijBezig();
        return QObject::event(e);
    }
};

} // namespace

// The deliveries page as the main window opens it.
class FrameLeveringenTest : public ArtikelDbTest
{
protected:
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        // Saved so each test starts with no remembered order and later tests see the old state
        // again.
        bewaard = Leveringen;
        Leveringen = {};
        for (int order = 1; order <= 3; ++order)
            for (int item = 1; item <= order + 1; ++item)
                voerUit(QStringLiteral("insert into BESTEL (BESTELNR, ITEM, DATUM, LEVERKODE, "
                                       "LEVNR, BRIMONR, OMSCHR, AANTAL, PRIJS, GELEVERD) values "
                                       "(%1, %2, current_date, 'A%1', 'X', %2, 'Regel', 1, 2, 0)")
                            .arg(order)
                            .arg(item));
        db->Hoofdvenster = &ontvanger;
    }
    void TearDown() override
    {
        db->Hoofdvenster = nullptr;
        Leveringen = bewaard;
        ArtikelDbTest::TearDown();
    }
    std::unique_ptr<TFrameLeveringen> open()
    {
        auto pagina = std::make_unique<TFrameLeveringen>();
        pagina->InitFrame();
        pagina->show();
        pagina->Starten();
        return pagina;
    }
    int regels(const TFrameLeveringen &pagina) const
    {
        // -1 when the lines grid has no model yet, so that case differs from an order with zero
        // lines.
        return pagina.DBGrid1->model() ? pagina.DBGrid1->model()->rowCount() : -1;
    }

    BezigOntvanger ontvanger;
    LeveringenToestand bewaard;
};

// The runner handles the window's events around each statement; cards already on the page were
// laid out again at every one of those (with 200 orders that made the page take seconds).
TEST_P(FrameLeveringenTest, OpeningRunsItsStatementsBeforeTheOrdersAreShown)
{
    TFrameLeveringen *pagina = nullptr;
    QList<bool> kaartenBijStatement;
    ontvanger.bijBezig = [&] {
        // Records, at each statement, whether the card grid already had its dataset.
        kaartenBijStatement << (pagina && pagina->DBCtrlGrid2->dataset() != nullptr);
    };
    auto eigen = std::make_unique<TFrameLeveringen>();
    pagina = eigen.get();
    pagina->InitFrame();
    pagina->show();
    pagina->Starten();
    // Exactly two statements run, both before the cards got their data. Three cards follow, and
    // order 1 shows its 2 lines.
    EXPECT_EQ(kaartenBijStatement, (QList<bool>{false, false})) << "the order list and its lines";
    EXPECT_EQ(pagina->DBCtrlGrid2->cardsLoaded(), 3);
    EXPECT_EQ(regels(*pagina), 2);
    pagina->Sluiten();
}

TEST_P(FrameLeveringenTest, ReturningToThePageShowsTheRememberedOrderWithItsLines)
{
    auto pagina = open();
    db->Dataset(Leveringen.lijstSlot)->next();
    EXPECT_EQ(regels(*pagina), 3);
    pagina->Sluiten();
    // Leveringen survives Sluiten, so reopening shows order 2 again as the second card with its 3
    // lines.
    pagina = open();
    EXPECT_EQ(
        db->Dataset(Leveringen.lijstSlot)->fieldByName(QStringLiteral("BESTELNR")).asInteger(), 2);
    EXPECT_TRUE(pagina->DBCtrlGrid2->isCurrent(1));
    EXPECT_EQ(regels(*pagina), 3);
    EXPECT_TRUE(pagina->Panel2->text().startsWith(QStringLiteral("Ordernr: 2")));
    pagina->Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

ZELK_ON_BOTH_SERVERS(FrameLeveringenTest);
