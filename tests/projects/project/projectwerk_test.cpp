#include "core/database/querycatalogus.h"
#include "core/database/queryslot.h"
#include "projects/project/projectvoorraad.h"
#include "projects/project/projectwerk.h"
#include "support/tweedewerkplek.h"
#include "support/verkoopdbtest.h"

#include <functional>

// Whole projects: numbers drawn with the history in mind, the move to the history and back, and
// deletions that take the lines along or nothing at all.
class ProjectWerkTest : public VerkoopDbTest
{
protected:
    void project(int nummer, int regels)
    {
        voerUit(QStringLiteral(
                    "insert into PROJECT (NUMMER, KLANTNAAM, KLANTNR) values (%1, 'JANSEN', 3)")
                    .arg(nummer));
        for (int r = 0; r < regels; ++r)
            voerUit(QStringLiteral(
                        "insert into PROJART (NUMMER, OMSCHR, AANTAL) values (%1, 'Werk', 1)")
                        .arg(nummer));
    }
    QString tellingen()
    {
        return QStringLiteral("%1/%2 %3/%4")
            .arg(aantal("PROJECT"))
            .arg(aantal("PROJART"))
            .arg(aantal("HPROJECT"))
            .arg(aantal("HPROJART"));
    }
};

TEST_P(ProjectWerkTest, NewNumbersSkipProjectsAndHistory)
{
    const QDate dag(2025, 3, 7);
    EXPECT_EQ(MaakProject(dag, QStringLiteral("Jan")), 2025030701);
    EXPECT_EQ(waarde("select DOOR from PROJECT where NUMMER = 2025030701").toString().trimmed(),
              "Jan");
    EXPECT_EQ(waarde("select KLANTNR from PROJECT where NUMMER = 2025030701").toInt(), 0);
    voerUit("delete from PROJECT");
    voerUit("insert into HPROJECT (NUMMER) values (2025030701)");
    EXPECT_EQ(MaakProject(dag, QStringLiteral("Jan")), 2025030702);
    EXPECT_EQ(MaakProject(dag, QStringLiteral("Piet")), 2025030703);
    EXPECT_EQ(aantal("PROJECT"), 2);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    // A day whose 99 numbers are taken gives none and writes nothing.
    for (int n = 4; n <= 99; ++n)
        voerUit(QStringLiteral("insert into HPROJECT (NUMMER) values (%1)").arg(2025030700 + n));
    EXPECT_EQ(MaakProject(dag, QStringLiteral("Jan")), 0);
    EXPECT_EQ(aantal("PROJECT"), 2);
}

TEST_P(ProjectWerkTest, HistoryMoveAndRestoreAreAllOrNothing)
{
    project(2025030701, 2);
    project(2025030702, 1);
    ASSERT_TRUE(BrengNaarHistory(2025030701));
    EXPECT_EQ(tellingen(), "1/1 1/2");
    EXPECT_EQ(waarde("select count(*) from PROJART where NUMMER = 2025030701").toInt(), 0);

    ASSERT_TRUE(ZetTerugUitHistory(2025030701));
    EXPECT_EQ(tellingen(), "2/3 0/0");
    EXPECT_EQ(
        waarde("select KLANTNAAM from PROJECT where NUMMER = 2025030701").toString().trimmed(),
        "JANSEN");

    // When the lines can't be copied nothing moves, and the failure is told.
    voerUit("drop table HPROJART");
    meldingen().getoond.clear();
    EXPECT_FALSE(BrengNaarHistory(2025030701));
    EXPECT_EQ(aantal("PROJECT"), 2);
    EXPECT_EQ(aantal("PROJART"), 3);
    EXPECT_EQ(aantal("HPROJECT"), 0);
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 208"});
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// Another workstation is writing a line for the project (its row held, the line written, not yet
// committed) at the moment this one moves the project to the history or deletes it: the move
// waits for the line and takes it along; never a line left behind or lost on the way.
TEST_P(ProjectWerkTest, AMoveOrDeletionWaitsForALineBeingWrittenAndTakesItAlong)
{
    struct Case
    {
        const char *naam;
        std::function<bool()> doe;
        const char *na;
    };
    const Case cases[] = {
        {"moved to the history", [] { return BrengNaarHistory(2025030701); }, "0/0 1/2"},
        {"deleted", [] { return VerwijderProject(2025030701); }, "0/0 0/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        voerUit("delete from HPROJECT");
        voerUit("delete from HPROJART");
        project(2025030701, 1);
        TweedeWerkplek ander(*scratch);
        ASSERT_TRUE(
            ander.houdVast({QString(QueryCatalogus[394].SQL).replace(":N1", "2025030701"),
                            "insert into PROJART (NUMMER, OMSCHR, AANTAL) values (2025030701, "
                            "'Kraan café ', 2)"}))
            << ander.fout().toStdString();
        const bool gedaan = c.doe();
        ander.laatLos();
        EXPECT_TRUE(gedaan);
        EXPECT_EQ(tellingen(), c.na);
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
        EXPECT_TRUE(ander.zagWachten()) << "the two never met";
    }
}

TEST_P(ProjectWerkTest, DeletionsTakeTheLinesAlong)
{
    project(2025030701, 2);
    project(2025030702, 1);
    ASSERT_TRUE(VerwijderProject(2025030701));
    EXPECT_EQ(tellingen(), "1/1 0/0");
    ASSERT_TRUE(BrengNaarHistory(2025030702));
    ASSERT_TRUE(WisUitHistory(2025030702));
    EXPECT_EQ(tellingen(), "0/0 0/0");
}

ZELK_ON_BOTH_SERVERS(ProjectWerkTest);

// The stock of project lines: a set and its members, quantity changes, quotations, article
// changes and deletions.
class ProjectVoorraadTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        for (int nr : {100, 101, 102, 103, 200})
            voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values "
                                   "(%1, 'Art', 10, 0)")
                        .arg(nr));
        for (int lid : {101, 102, 103})
            voerUit(QStringLiteral("insert into SETART (SETARTIKEL, ARTIKEL) values (100, %1)")
                        .arg(lid));
        voerUit("insert into PROJECT (NUMMER, SOORT) values (1, 'Werk')");
        projecten = std::make_unique<QuerySlot>(79);
        regels = std::make_unique<QuerySlot>(174);
        ASSERT_TRUE(projecten->ok() && regels->ok());
        ASSERT_TRUE(module->ConnectDetail(projecten->nummer(), regels->nummer(), 174));
        boeker = std::make_unique<ProjectRegelBoeker>(ds(), [this] { return offerte; });
    }
    void TearDown() override
    {
        boeker.reset();
        regels.reset();
        projecten.reset();
        VerkoopDbTest::TearDown();
    }
    ZelkDataset &ds() { return regels->ds(); }
    void nieuweRegel(const QVariant &artnr, double hoeveel)
    {
        ASSERT_TRUE(ds().append()) << ds().lastError().toStdString();
        ds().fieldByName("NUMMER").setValue(1);
        ds().fieldByName("ARTNR").setValue(artnr);
        ds().fieldByName("AANTAL").setValue(hoeveel);
        ds().fieldByName("OUDAANTAL").setValue(0);
        ASSERT_TRUE(ds().post()) << ds().lastError().toStdString();
    }
    void zetAantal(double hoeveel)
    {
        ds().fieldByName("AANTAL").setValue(hoeveel);
        ASSERT_TRUE(ds().post());
    }
    // Stock of the set and its members, and of article 200.
    std::string voorraad()
    {
        QStringList uit;
        for (int nr : {100, 101, 102, 103, 200})
            uit << QString::number(
                waarde(QStringLiteral("select VOORRAAD from ARTIKEL2 where NR = %1").arg(nr))
                    .toDouble());
        return uit.join(' ').toStdString();
    }
    double oudAantal() { return waarde("select sum(OUDAANTAL) from PROJART").toDouble(); }

    bool offerte = false;
    std::unique_ptr<QuerySlot> projecten;
    std::unique_ptr<QuerySlot> regels;
    std::unique_ptr<ProjectRegelBoeker> boeker;
};

TEST_P(ProjectVoorraadTest, ASetLineTakesFromTheSetAndEachMember)
{
    nieuweRegel(100, 2);
    EXPECT_EQ(voorraad(), "8 8 8 8 10");
    EXPECT_EQ(waarde("select OMZETTEL from ARTIKEL2 where NR = 102").toDouble(), 2.0);
    EXPECT_EQ(oudAantal(), 2.0);
    zetAantal(2.5);
    EXPECT_EQ(voorraad(), "7.5 7.5 7.5 7.5 10");
    zetAantal(2);
    EXPECT_EQ(voorraad(), "8 8 8 8 10");

    // Another article: the old one gets its stock back, the new one gives.
    ds().fieldByName("ARTNR").setValue(200);
    ASSERT_TRUE(ds().post());
    EXPECT_EQ(voorraad(), "10 10 10 10 8");
    EXPECT_EQ(waarde("select OMZETTEL from ARTIKEL2 where NR = 100").toDouble(), 0.0);
    // A free line takes nothing.
    ds().fieldByName("ARTNR").setValue(QVariant());
    ASSERT_TRUE(ds().post());
    EXPECT_EQ(voorraad(), "10 10 10 10 10");
    EXPECT_EQ(oudAantal(), 0.0);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots - 2);
}

// The line is written once, with its OUDAANTAL, and booked once: a quantity that moves on every
// post, as a mistake would move it, ends in one booking that matches the line's OUDAANTAL.
TEST_P(ProjectVoorraadTest, TheBookingsOwnPostBooksNothingMore)
{
    int posts = 0;
    const auto boekt = ds().beforePost;
    ds().beforePost = [this, &posts, boekt] {
        ++posts;
        ds().fieldByName("AANTAL").setValue(ds().fieldByName("AANTAL").asFloat() + 1);
        return boekt();
    };
    nieuweRegel(200, 2);
    ds().beforePost = boekt;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(voorraad(), "10 10 10 10 7");
    EXPECT_EQ(oudAantal(), 3.0);
}

TEST_P(ProjectVoorraadTest, QuotationsTakeNothingAndTheSwitchMovesWhatWasBooked)
{
    offerte = true;
    nieuweRegel(100, 2);
    EXPECT_EQ(voorraad(), "10 10 10 10 10");
    offerte = false;
    ASSERT_EQ(ZetSoortOm(ds(), false), BoekUitkomst::Gemaakt);
    EXPECT_EQ(voorraad(), "8 8 8 8 10");
    ASSERT_EQ(ZetSoortOm(ds(), true), BoekUitkomst::Gemaakt);
    offerte = true;
    EXPECT_EQ(voorraad(), "10 10 10 10 10");
    EXPECT_EQ(oudAantal(), 0.0);
    offerte = false;
    ASSERT_EQ(ZetSoortOm(ds(), false), BoekUitkomst::Gemaakt);
    EXPECT_EQ(voorraad(), "8 8 8 8 10");

    // An edit not yet posted is posted (and booked) before the switch: stock always equals what
    // the posted lines take.
    ds().first();
    ds().fieldByName("AANTAL").setValue(3);
    ASSERT_EQ(ZetSoortOm(ds(), true), BoekUitkomst::Gemaakt);
    offerte = true;
    EXPECT_EQ(voorraad(), "10 10 10 10 10");
    EXPECT_EQ(waarde("select AANTAL from PROJART").toDouble(), 3.0);
    offerte = false;
    ASSERT_EQ(ZetSoortOm(ds(), false), BoekUitkomst::Gemaakt);
    EXPECT_EQ(voorraad(), "7 7 7 7 10");
}

TEST_P(ProjectVoorraadTest, DeletingALineGivesItsStockBackOrNothingHappens)
{
    nieuweRegel(100, 2);
    nieuweRegel(200, 1);
    EXPECT_EQ(voorraad(), "8 8 8 8 9");
    ds().first();
    // When the stock can't be given back the line stays.
    voerUit("drop table SETART");
    EXPECT_EQ(VerwijderRegel(ds()), BoekUitkomst::NietGemaakt);
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 217"});
    EXPECT_EQ(voorraad(), "8 8 8 8 9");
    EXPECT_EQ(aantal("PROJART"), 2);
    voerUit("create table SETART (SETARTIKEL int not null, ARTIKEL int)");
    for (int lid : {101, 102, 103})
        voerUit(
            QStringLiteral("insert into SETART (SETARTIKEL, ARTIKEL) values (100, %1)").arg(lid));
    ASSERT_EQ(VerwijderRegel(ds()), BoekUitkomst::Gemaakt);
    EXPECT_EQ(voorraad(), "10 10 10 10 9");
    EXPECT_EQ(aantal("PROJART"), 1);

    // An invoiced line is refused.
    voerUit("update PROJART set FAKTUURNR = 12");
    ds().refresh();
    EXPECT_EQ(RegelVerwijderBezwaar(ds()), "Kan artikel met ingevuld faktuurnummer niet "
                                           "wissen.\n\rVerwijder eventueel het faktuurnummer");
    EXPECT_EQ(VerwijderRegel(ds()), BoekUitkomst::NietGemaakt);
    EXPECT_EQ(aantal("PROJART"), 1);
}

TEST_P(ProjectVoorraadTest, TheCollectiveLineOfAMovedProjectStays)
{
    // Project 7 was moved into collective project 1: its line is marked, project 1 got the line
    // "7" without article. Moved into project 2, or in the history, it counts the same.
    voerUit("delete from PROJART");
    voerUit("insert into PROJART (NUMMER, ARTNR, AANTAL, FAKTUURNR, EXTRA) values (7, 300, 1, -1, "
            "'1')");
    voerUit(
        "insert into PROJART (NUMMER, ARTNR, OMSCHR, AANTAL, OUDAANTAL) values (1, 0, '7', 1, 0)");
    voerUit("insert into PROJART (NUMMER, ARTNR, OMSCHR, AANTAL, OUDAANTAL) values (1, 0, "
            "'Arbeid', 1, 0)");
    ds().refresh();
    ASSERT_TRUE(ds().locate("OMSCHR", {QStringLiteral("7")}));
    EXPECT_EQ(RegelVerwijderBezwaar(ds()),
              "Deze regel staat voor een project dat naar dit verzamelproject "
              "is verplaatst en kan niet worden verwijderd.");
    EXPECT_EQ(VerwijderRegel(ds()), BoekUitkomst::NietGemaakt);
    voerUit("insert into HPROJART select * from PROJART where NUMMER = 7");
    voerUit("delete from PROJART where NUMMER = 7");
    EXPECT_FALSE(RegelVerwijderBezwaar(ds()).isEmpty()) << "the moved project is in the history";
    voerUit("update HPROJART set EXTRA = '2'");
    EXPECT_TRUE(RegelVerwijderBezwaar(ds()).isEmpty()) << "moved into another collective project";
    ASSERT_TRUE(ds().locate("OMSCHR", {QStringLiteral("Arbeid")}));
    EXPECT_EQ(VerwijderRegel(ds()), BoekUitkomst::Gemaakt) << "an ordinary work line goes";
    EXPECT_EQ(aantal("PROJART"), 1);
}

ZELK_ON_BOTH_SERVERS(ProjectVoorraadTest);
