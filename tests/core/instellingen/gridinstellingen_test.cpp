#include "core/instellingen/gridinstellingen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridbound.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include "support/moduletest.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QList>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <functional>

namespace {
struct Kolom
{
    QString veld, titel;
    int breedte = 0;
};

class TestGrid : public GridKolommen
{
public:
    explicit TestGrid(int n)
    {
        for (int i = 0; i < n; ++i)
            kolommen.append({QStringLiteral("V%1").arg(i), QStringLiteral("T%1").arg(i), 100});
    }
    int aantal() const override { return int(kolommen.size()); }
    QString veld(int k) const override { return kolommen[k].veld; }
    void zetVeld(int k, const QString &v) override { kolommen[k].veld = v; }
    QString titel(int k) const override { return kolommen[k].titel; }
    void zetTitel(int k, const QString &t) override { kolommen[k].titel = t; }
    int breedte(int k) const override { return kolommen[k].breedte; }
    void zetBreedte(int k, int b) override { kolommen[k].breedte = b; }

    QList<Kolom> kolommen;
};

class GridInstellingenTest : public ::testing::Test
{
protected:
    void SetUp() override { WisGridInstellingen(); }
    void TearDown() override { WisGridInstellingen(); }
};
} // namespace

TEST_F(GridInstellingenTest, SavedLayoutComesBackOnAnotherScreenWidth)
{
    TestGrid bron(3);
    bron.kolommen[0] = {QStringLiteral("NAAM"), QStringLiteral("Naam"), 300};
    bron.kolommen[1] = {QStringLiteral("PLAATS"), QString(QLatin1Char('x')).repeated(60), 150};
    BewaarGridKolommen(bron, 7, 3, 1200);

    const TGridInstelling &l = GridInstellingen[7];
    EXPECT_EQ(l.kolommen, 3);
    EXPECT_DOUBLE_EQ(l.breedte[0], 0.25); // a fraction of the work area, unrounded
    EXPECT_EQ(l.titel[1].size(), 50);

    TestGrid doel(3);
    ZetGridKolommen(doel, 7, 1000);
    EXPECT_EQ(doel.kolommen[0].veld, QStringLiteral("NAAM"));
    EXPECT_EQ(doel.kolommen[0].titel, QStringLiteral("Naam"));
    EXPECT_EQ(doel.kolommen[0].breedte, 250);
    EXPECT_EQ(doel.kolommen[1].breedte, 125);
}

TEST_F(GridInstellingenTest, WholePixelsComeBackWholeOnEveryScreen)
{
    for (const int scherm : {1024, 1280, 1366, 1600, 1920, 2560}) {
        for (const int pixels : {49, 252, 389, 777}) {
            TestGrid grid(1);
            grid.kolommen[0] = {QStringLiteral("NAAM"), QStringLiteral("Naam"), pixels};
            BewaarGridKolommen(grid, 7, 1, scherm);
            grid.kolommen[0].breedte = 10;
            ZetGridKolommen(grid, 7, scherm);
            EXPECT_EQ(grid.kolommen[0].breedte, pixels) << scherm;
        }
    }
}

TEST_F(GridInstellingenTest, LayoutIsIgnoredOrPartlyApplied)
{
    TGridInstelling &l = GridInstellingen[3];
    l.kolommen = 2;
    l.veld = {QStringLiteral("A"), QString()};
    l.titel = {QString(), QStringLiteral("Titel")};
    l.breedte = {0.0, 0.3};

    // A grid that gained a column since the layout was saved is left alone.
    TestGrid anders(3);
    ZetGridKolommen(anders, 3, 1000);
    EXPECT_EQ(anders.kolommen[0].veld, QStringLiteral("V0"));
    EXPECT_EQ(anders.kolommen[0].breedte, 100);

    // An empty title or zero width keeps the column's own; an empty field skips the column.
    TestGrid grid(2);
    ZetGridKolommen(grid, 3, 1000);
    EXPECT_EQ(grid.kolommen[0].veld, QStringLiteral("A"));
    EXPECT_EQ(grid.kolommen[0].titel, QStringLiteral("T0"));
    EXPECT_EQ(grid.kolommen[0].breedte, 100);
    EXPECT_EQ(grid.kolommen[1].titel, QStringLiteral("T1"));
    EXPECT_EQ(grid.kolommen[1].breedte, 100);
}

namespace {
// One user JAN in USERS, which entry 191 lists; no layouts in memory.
class GridViewTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        WisGridInstellingen();
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from USERS")), QString());
        ASSERT_EQ(scratch->exec(QStringLiteral(
                      "insert into USERS (LOGINNAME, RECHTEN) values ('JAN', '1')")),
                  QString());
    }
    void TearDown() override
    {
        WisGridInstellingen();
        ModuleTest::TearDown();
    }
};
} // namespace

TEST_P(GridViewTest, LayoutOfABoundGrid)
{
    const int slot = db->DoeDbQuery(191, {});
    ASSERT_GT(slot, 0);
    QTableView view;
    bindGrid(&view, db->Dataset(slot), {QStringLiteral("LOGINNAME"), QStringLiteral("RECHTEN")},
             {QStringLiteral("Naam"), QStringLiteral("Rechten")});
    view.setColumnWidth(0, WerkgebiedBreedte() / 4);
    BewaarGridKolommen(&view, 20, 2);
    EXPECT_EQ(GridInstellingen[20].veld[1], QStringLiteral("RECHTEN"));
    EXPECT_NEAR(GridInstellingen[20].breedte[0], 0.25, 0.01);

    // Another page version shows the columns the other way round: the stored layout puts them
    // back, also when the page applies it before its list is open.
    db->Dataset(slot)->close();
    QTableView ander;
    bindGrid(&ander, db->Dataset(slot), {QStringLiteral("RECHTEN"), QStringLiteral("LOGINNAME")},
             {}, {Qt::AlignRight, Qt::AlignHCenter});
    ZetGridKolommen(&ander, 20);
    ASSERT_TRUE(db->Dataset(slot)->open());
    EXPECT_EQ(ander.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Naam"));
    EXPECT_EQ(ander.model()->data(ander.model()->index(0, 0)).toString(), QStringLiteral("JAN"));
    EXPECT_EQ(ander.columnWidth(0), WerkgebiedBreedte() / 4);
    const auto *model = qobject_cast<ZelkTableModel *>(ander.model());
    EXPECT_EQ(model->alignment(0), Qt::AlignHCenter) << "the alignment travels with its field";
    EXPECT_EQ(model->alignment(1), Qt::AlignRight);
    db->Sluitquery(slot);
}

// A page applies its layout when it is set up and binds its data afterwards; the widths it kept
// when it was left come back, to the pixel.
TEST_P(GridViewTest, LayoutAppliedBeforeTheGridIsBoundComesBack)
{
    const QStringList velden{QStringLiteral("LOGINNAME"), QStringLiteral("RECHTEN")};
    const auto pagina = [&](const std::function<void(QTableView &)> &bijSluiten) {
        QTableView view;
        ZetGridKolommen(&view, 21); // InitFrame
        const int slot = db->DoeDbQuery(191, {});
        EXPECT_GT(slot, 0);
        bindGrid(&view, db->Dataset(slot), velden); // Starten
        bijSluiten(view);
        BewaarGridKolommen(&view, 21, 2); // Sluiten
        db->Sluitquery(slot);
    };
    pagina([](QTableView &view) { view.setColumnWidth(0, 389); });
    int breedte = 0;
    pagina([&breedte](QTableView &view) { breedte = view.columnWidth(0); });
    EXPECT_EQ(breedte, 389);
}

// Every way a page binds its grid again (a filter, a search, the next record's lines) keeps the
// layout, and what the page keeps when it is left is what the user last saw.
TEST_P(GridViewTest, LayoutSurvivesEveryRebinding)
{
    const QStringList velden{QStringLiteral("LOGINNAME"), QStringLiteral("RECHTEN")};
    const int scherm = WerkgebiedBreedte();
    struct Case
    {
        const char *naam;
        std::function<void(QTableView &, int &slot)> bindOpnieuw;
    };
    const Case cases[] = {
        {"a filter: unbound, the list run again, bound anew",
         [&](QTableView &view, int &slot) {
             view.setModel(nullptr);
             db->Sluitquery(slot);
             slot = db->DoeDbQuery(191, {});
             bindGrid(&view, db->Dataset(slot), velden);
         }},
        {"a new model over the open list",
         [&](QTableView &view, int &slot) { bindGrid(&view, db->Dataset(slot), velden); }},
        {"the list closed and opened again under its model",
         [&](QTableView &, int &slot) {
             db->Dataset(slot)->close();
             ASSERT_TRUE(db->Dataset(slot)->open());
         }},
        {"the one model given its list again",
         [&](QTableView &view, int &slot) {
             auto *model = qobject_cast<ZelkTableModel *>(view.model());
             model->setDataset(nullptr);
             model->setDataset(db->Dataset(slot));
         }},
        {"the one model bound again",
         [&](QTableView &view, int &slot) {
             auto *model = qobject_cast<ZelkTableModel *>(view.model());
             announceGridBinding(&view);
             model->setColumns(velden);
             model->setDataset(db->Dataset(slot));
             view.setColumnWidth(0, 20);
             view.setColumnWidth(1, 20);
             announceGridBound(&view);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        WisGridInstellingen();
        TGridInstelling &l = GridInstellingen[22];
        l.kolommen = 2;
        l.veld = {velden[0], velden[1]};
        l.breedte = {300.0 / scherm, 150.0 / scherm};

        QTableView view;
        ZetGridKolommen(&view, 22);
        int slot = db->DoeDbQuery(191, {});
        ASSERT_GT(slot, 0);
        bindGrid(&view, db->Dataset(slot), velden);
        EXPECT_EQ(view.columnWidth(0), 300);

        c.bindOpnieuw(view, slot);
        EXPECT_EQ(view.columnWidth(0), 300) << "the stored layout after a rebinding";
        EXPECT_EQ(view.columnWidth(1), 150);

        view.setColumnWidth(0, 333); // the user widens a column
        c.bindOpnieuw(view, slot);
        EXPECT_EQ(view.columnWidth(0), 333) << "the user's width after a rebinding";
        EXPECT_EQ(view.columnWidth(1), 150);

        // Sluiten: a page keeps the layout and unbinds; kept again from the unbound grid, the
        // layout stays the user's.
        BewaarGridKolommen(&view, 22, 2);
        view.setModel(nullptr);
        BewaarGridKolommen(&view, 22, 2);
        EXPECT_EQ(l.kolommen, 2);
        EXPECT_EQ(l.veld[0], velden[0]);
        EXPECT_EQ(int(std::trunc(l.breedte[0] * scherm + 1e-6)), 333);
        EXPECT_EQ(int(std::trunc(l.breedte[1] * scherm + 1e-6)), 150);
        db->Sluitquery(slot);
    }
}

ZELK_ON_BOTH_SERVERS(GridViewTest);

// A grid without a layout of the user's shows all its columns at its width, none narrower than
// its title; once the user has set widths of his own, those stay.
TEST_P(GridViewTest, ColumnsWithoutALayoutFitTheGrid)
{
    const int slot = db->DoeDbQuery(191, {});
    ASSERT_GT(slot, 0);
    QTableView view;
    view.resize(260, 200);
    view.show();
    ZetGridKolommen(&view, 23);
    bindGrid(&view, db->Dataset(slot), {QStringLiteral("LOGINNAME"), QStringLiteral("RECHTEN")},
             {QStringLiteral("Naam"), QStringLiteral("Rechten")});
    const QHeaderView *kop = view.horizontalHeader();
    const auto totaal = [&view] { return view.columnWidth(0) + view.columnWidth(1); };
    EXPECT_LE(totaal(), view.viewport()->width());
    for (int k = 0; k < 2; ++k)
        EXPECT_GE(view.columnWidth(k), kop->sectionSizeHint(k)) << k;

    // A wider grid gives the columns their room back; a grid too narrow for the titles scrolls.
    view.resize(900, 200);
    QCoreApplication::processEvents();
    const int ruim = totaal();
    EXPECT_GT(ruim, 260);
    view.resize(60, 200);
    QCoreApplication::processEvents();
    EXPECT_LE(totaal(), kop->sectionSizeHint(0) + kop->sectionSizeHint(1));
    EXPECT_GT(view.columnWidth(1), 0);

    // Once the user takes the columns in hand his widths are kept at any size of the grid.
    view.resize(260, 200);
    QCoreApplication::processEvents();
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    view.setColumnWidth(0, 400);
    view.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(0), 400);
    db->Sluitquery(slot);
}
