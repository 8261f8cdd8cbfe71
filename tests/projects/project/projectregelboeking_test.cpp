#include "core/algemeen/klok.h"
#include "core/database/nakijker.h"
#include "core/database/postboeking.h"
#include "core/database/querycatalogus.h"
#include "core/database/queryslot.h"
#include "projects/project/projectvoorraad.h"

#include "support/onbekendecommit.h"
#include "support/snijpunt.h"
#include "support/tcpdoorgever.h"
#include "support/tweedewerkplek.h"
#include "support/verkoopdbtest.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Every change of a project's lines that moves stock is a booking: when the answer to its commit
// is lost it says so, is never run again by itself, and once the server answers the user hears
// what it holds; a repeat then books the stock once, never twice, never not at all.
class ProjectRegelBoekingTest : public VerkoopDbTest
{
public:
    using VerkoopDbTest::aantal;

    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        ZetTestTijd(QDateTime(QDate(2026, 12, 13), QTime(13, 14, 35, 762)));
        netwerk = std::make_unique<TcpDoorgever>(quint16(scratch->port()));
        ASSERT_TRUE(VerbindVia(*netwerk, *module));
        for (int nr : {100, 101, 200})
            voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, VOORRAAD, OMZETTEL) values "
                                   "(%1, 'Kraan café ', 10, 0)")
                        .arg(nr));
        voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (100, 101)");
        voerUit("insert into PROJECT (NUMMER, SOORT, KLANTNAAM) values (1, 'Werk', 'Müller ')");
        projecten = std::make_unique<QuerySlot>(79);
        regels = std::make_unique<QuerySlot>(174);
        ASSERT_TRUE(projecten->ok() && regels->ok());
        ASSERT_TRUE(module->ConnectDetail(projecten->nummer(), regels->nummer(), 174));
        boeker = std::make_unique<ProjectRegelBoeker>(ds(), [] { return false; });
    }
    void TearDown() override
    {
        boeker.reset();
        regels.reset();
        projecten.reset();
        ZetTestTijd({});
        VerkoopDbTest::TearDown();
    }
    ZelkDataset &ds() { return regels->ds(); }
    ZelkDataset &project() { return projecten->ds(); }

    // A line of the set typed on the page, two and a half of it, at the clock's millisecond.
    void typRegel(int artnr, double hoeveel)
    {
        ASSERT_TRUE(ds().append()) << ds().lastError().toStdString();
        ds().fieldByName("NUMMER").setValue(1);
        ds().fieldByName("DATUM").setValue(Nu());
        ds().fieldByName("ARTNR").setValue(artnr);
        ds().fieldByName("OMSCHR").setValue(QStringLiteral("Kraan café "));
        ds().fieldByName("AANTAL").setValue(hoeveel);
        ds().fieldByName("OUDAANTAL").setValue(0);
    }
    // The stock of the set, its member and the other article, then the lines' OUDAANTAL, as the
    // server holds them.
    std::string stand()
    {
        QStringList uit;
        for (int nr : {100, 101, 200})
            uit << QString::number(
                waarde(QStringLiteral("select VOORRAAD from ARTIKEL2 where NR = %1").arg(nr))
                    .toDouble());
        uit << QStringLiteral("|");
        for (const QVariant &oud : kolom("select OUDAANTAL from PROJART order by AANTAL"))
            uit << QString::number(oud.toDouble());
        return uit.join(' ').toStdString();
    }
    QVariantList kolom(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        QVariantList uit;
        if (q.exec(sql))
            while (q.next())
                uit << q.value(0);
        return uit;
    }
    QStringList gemeld(const QString &stuk)
    {
        QCoreApplication::processEvents(); // what is said once the post has ended
        return meldingen().getoond.filter(stuk, Qt::CaseInsensitive);
    }
    // The kind switch as the page runs it: the project's kind is written in the same booking, and
    // read again once a switch not known turns out not made.
    BoekUitkomst zetOmNaarOfferte()
    {
        return boeker->zetSoortOm(
            true,
            [this] {
                return project().edit() &&
                       project().fieldByName("SOORT").setValue(QStringLiteral("Offerte")) &&
                       project().post();
            },
            [this](BoekUitkomst uitkomst) {
                if (uitkomst == BoekUitkomst::NietGemaakt)
                    project().refresh();
            });
    }

    std::unique_ptr<TcpDoorgever> netwerk;
    std::unique_ptr<QuerySlot> projecten;
    std::unique_ptr<QuerySlot> regels;
    std::unique_ptr<ProjectRegelBoeker> boeker;
};

// A change of the lines: what is typed for it, the booking (true: said not to be known), what
// the server holds before and after it, and how the user repeats it once the outcome is known.
struct Wijziging
{
    const char *naam;
    bool bestaandeRegel; // a line of 2 of the set, booked, before the change
    std::function<void(ProjectRegelBoekingTest &)> typ;
    std::function<bool(ProjectRegelBoekingTest &)> boek;
    std::function<void(ProjectRegelBoekingTest &)> herhaal;
    std::string voor, na;
};

} // namespace

// The answer to the booking's commit is lost and the server can't be asked until the network is
// back: not known, said so, and trying again runs nothing. Then the page's timer finds out what
// the server holds and says it; the user's repeat books what was not made, and nothing more of
// what was.
TEST_P(ProjectRegelBoekingTest, AChangeOfTheLinesWhoseAnswerIsLostIsBookedOnce)
{
    struct Afloop
    {
        const char *naam;
        OnbekendeCommit::Afloop afloop;
    };
    const Afloop aflopen[] = {{"made", OnbekendeCommit::Gemaakt},
                              {"not made", OnbekendeCommit::NietGemaakt}};
    // A typed change is a post of the line; the user repeats it by posting again.
    const auto post = [](ProjectRegelBoekingTest &t) {
        return !t.ds().post() && t.ds().postOutcomeOpen();
    };
    const auto postOpnieuw = [](ProjectRegelBoekingTest &t) {
        EXPECT_TRUE(t.ds().post()) << t.ds().lastError().toStdString();
    };
    const Wijziging wijzigingen[] = {
        {"a new line", false, [](ProjectRegelBoekingTest &t) { t.typRegel(100, 2.5); }, post,
         postOpnieuw, "10 10 10 |", "7.5 7.5 10 | 2.5"},
        {"a changed quantity", true,
         [](ProjectRegelBoekingTest &t) { t.ds().fieldByName("AANTAL").setValue(3.5); }, post,
         postOpnieuw, "8 8 10 | 2", "6.5 6.5 10 | 3.5"},
        {"a changed article", true,
         [](ProjectRegelBoekingTest &t) { t.ds().fieldByName("ARTNR").setValue(200); }, post,
         postOpnieuw, "8 8 10 | 2", "10 10 8 | 2"},
        {"a deleted line",
         true,
         {},
         [](ProjectRegelBoekingTest &t) {
             return t.boeker->verwijderRegel() == BoekUitkomst::Onbekend;
         },
         [](ProjectRegelBoekingTest &t) {
             if (t.aantal("PROJART") > 0)
                 EXPECT_EQ(t.boeker->verwijderRegel(), BoekUitkomst::Gemaakt);
         },
         "8 8 10 | 2",
         "10 10 10 |"},
        {"a switch to quotation",
         true,
         {},
         [](ProjectRegelBoekingTest &t) { return t.zetOmNaarOfferte() == BoekUitkomst::Onbekend; },
         [](ProjectRegelBoekingTest &t) { EXPECT_EQ(t.zetOmNaarOfferte(), BoekUitkomst::Gemaakt); },
         "8 8 10 | 2",
         "10 10 10 | 0"},
    };
    const QString eerder = QStringLiteral("waarvan niet bekend was of zij was opgeslagen, is ");
    for (const Wijziging &w : wijzigingen) {
        for (const Afloop &a : aflopen) {
            SCOPED_TRACE(std::string(w.naam) + ", " + a.naam);
            voerUit("delete from PROJART");
            voerUit("update ARTIKEL2 set VOORRAAD = 10, OMZETTEL = 0");
            voerUit("update PROJECT set SOORT = 'Werk'");
            ASSERT_TRUE(project().refresh());
            ASSERT_TRUE(ds().refresh());
            if (w.bestaandeRegel) {
                typRegel(100, 2);
                ASSERT_TRUE(ds().post()) << ds().lastError().toStdString();
                // Typed a little later: the line is found by its moment, to the millisecond.
                ZetTestTijd(Nu().addMSecs(1234));
            }
            ASSERT_EQ(stand(), w.voor);
            if (w.typ)
                w.typ(*this);
            meldingen().getoond.clear();
            {
                OnbekendeCommit onbekend(*netwerk, a.afloop);
                ASSERT_TRUE(w.boek(*this));
                ASSERT_TRUE(onbekend.gebeurd());
                EXPECT_EQ(gemeld("Het is niet bekend of").size(), 1)
                    << meldingen().getoond.join('\n').toStdString();
                // Still away: trying again runs nothing and says it is still not known.
                meldingen().getoond.clear();
                EXPECT_TRUE(w.boek(*this));
                EXPECT_EQ(gemeld("nog niet bekend").size(), 1)
                    << meldingen().getoond.join('\n').toStdString();
                if (!w.typ) {
                    // Nor can a line be booked meanwhile: what it takes depends on the outcome.
                    typRegel(200, 1);
                    meldingen().getoond.clear();
                    EXPECT_FALSE(ds().post());
                    EXPECT_EQ(gemeld("kan nog niet worden opgeslagen").size(), 1);
                    ds().cancel();
                }
            }
            EXPECT_EQ(stand(), a.afloop == OnbekendeCommit::Gemaakt ? w.na : w.voor)
                << "the server holds what the case says";

            // The timer looks it up, says what became of it, and runs nothing again.
            meldingen().getoond.clear();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !gemeld(eerder).isEmpty(); },
                                        NaKijker::IntervalMs + 5000));
            const QStringList gezegd = gemeld(eerder);
            ASSERT_EQ(gezegd.size(), 1) << meldingen().getoond.join('\n').toStdString();
            EXPECT_TRUE(gezegd.first().contains(a.afloop == OnbekendeCommit::Gemaakt
                                                    ? QStringLiteral("is toch opgeslagen")
                                                    : QStringLiteral("is niet opgeslagen")))
                << gezegd.first().toStdString();
            EXPECT_EQ(OpenPosts(), 0);
            EXPECT_EQ(stand(), a.afloop == OnbekendeCommit::Gemaakt ? w.na : w.voor);

            // The user repeats it: booked once.
            meldingen().getoond.clear();
            w.herhaal(*this);
            EXPECT_FALSE(ds().isEditing());
            EXPECT_EQ(stand(), w.na) << "booked once";
            EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(),
                      0);
        }
    }
    EXPECT_EQ(waarde("select SOORT from PROJECT").toString().trimmed(), "Offerte");
}

// The network is cut at each statement of a switch to quotation in turn: the lines show what the
// server holds right after it (a connection lost inside the switch's transaction leaves nothing
// that stops them being read again), and once the server is reached again the switch is made
// exactly once: the quotation keeps no stock taken.
TEST_P(ProjectRegelBoekingTest, ASwitchCutAtAnyStatementIsMadeOnceAndTheLinesStayRead)
{
    const auto voorbereiden = [&] {
        voerUit("delete from PROJART");
        voerUit("update ARTIKEL2 set VOORRAAD = 10, OMZETTEL = 0");
        voerUit("update PROJECT set SOORT = 'Werk'");
        ASSERT_TRUE(project().refresh());
        ASSERT_TRUE(ds().refresh());
        typRegel(100, 2.5);
        ASSERT_TRUE(ds().post()) << ds().lastError().toStdString();
        ASSERT_EQ(stand(), "7.5 7.5 10 | 2.5");
    };
    const auto soort = [&] { return waarde("select SOORT from PROJECT").toString().trimmed(); };
    int punten = 0;
    {
        ASSERT_NO_FATAL_FAILURE(voorbereiden());
        const SnijBijStatement tel(*netwerk, *module, 0);
        ASSERT_EQ(zetOmNaarOfferte(), BoekUitkomst::Gemaakt);
        punten = tel.statements();
    }
    ASSERT_GT(punten, 2);
    for (int punt = 1; punt <= punten; ++punt) {
        SCOPED_TRACE(
            QStringLiteral("cut at statement %1 of %2").arg(punt).arg(punten).toStdString());
        ASSERT_NO_FATAL_FAILURE(voorbereiden());
        BoekUitkomst uitkomst = BoekUitkomst::Onbekend;
        {
            const SnijBijStatement snij(*netwerk, *module, punt);
            uitkomst = zetOmNaarOfferte();
            ASSERT_TRUE(snij.gebeurd());
        }
        if (uitkomst == BoekUitkomst::NietGemaakt) {
            EXPECT_TRUE(ds().isOpen()) << "the lines were left closed";
            EXPECT_EQ(ds().recordCount(), 1);
            EXPECT_EQ(ds().fieldByName("OUDAANTAL").asFloat(), 2.5);
        }
        ASSERT_TRUE(NaSnedeWeerVerbonden(*netwerk, *module));
        // The user switches again until the server holds the quotation; a switch still not known
        // is looked up first.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return zetOmNaarOfferte() == BoekUitkomst::Gemaakt && soort() == "Offerte"; },
            30000));
        EXPECT_EQ(stand(), "10 10 10 | 0") << "switched once, its stock given back";
        EXPECT_TRUE(ds().isOpen());
        EXPECT_EQ(ds().recordCount(), 1);
        EXPECT_EQ(ds().fieldByName("OUDAANTAL").asFloat(), 0.0);
        EXPECT_EQ(ds().fieldByName("AANTAL").asFloat(), 2.5);
    }
}

// The lines could not be read (the server was away when they were last read): a switch reads them
// first and books every one of them, and they are read again when the project list moves.
TEST_P(ProjectRegelBoekingTest, ASwitchAfterTheLinesCouldNotBeReadBooksEveryLine)
{
    typRegel(100, 2.5);
    ASSERT_TRUE(ds().post()) << ds().lastError().toStdString();
    netwerk->weiger(true);
    EXPECT_FALSE(ds().refresh());
    netwerk->weiger(false);
    ASSERT_FALSE(ds().isOpen());
    EXPECT_EQ(zetOmNaarOfferte(), BoekUitkomst::Gemaakt);
    EXPECT_EQ(stand(), "10 10 10 | 0") << "the quotation kept its stock taken";
    EXPECT_EQ(ds().recordCount(), 1);

    netwerk->weiger(true);
    EXPECT_FALSE(ds().refresh());
    netwerk->weiger(false);
    voerUit("insert into PROJECT (NUMMER, SOORT, KLANTNAAM) values (2, 'Werk', 'Jansen')");
    ASSERT_TRUE(project().refresh());
    ASSERT_TRUE(project().locate("NUMMER", {2}));
    EXPECT_TRUE(ds().isOpen()) << "the lines were not read again when the list moved";
    EXPECT_EQ(ds().recordCount(), 0);
    ASSERT_TRUE(project().locate("NUMMER", {1}));
    EXPECT_EQ(ds().recordCount(), 1);
}

// The lines are closed (the page searches again, or closes) while a deletion is not known: it is
// still looked up, and the user hears what became of it.
TEST_P(ProjectRegelBoekingTest, ADeletionNotKnownIsStillToldAfterTheLinesAreClosed)
{
    typRegel(100, 2);
    ASSERT_TRUE(ds().post()) << ds().lastError().toStdString();
    ASSERT_EQ(stand(), "8 8 10 | 2");
    {
        OnbekendeCommit onbekend(*netwerk, OnbekendeCommit::Gemaakt);
        EXPECT_EQ(boeker->verwijderRegel(), BoekUitkomst::Onbekend);
        ASSERT_TRUE(onbekend.gebeurd());
    }
    boeker.reset();
    meldingen().getoond.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gemeld("waarvan niet bekend was").isEmpty(); },
                                NaKijker::IntervalMs + 5000));
    EXPECT_EQ(gemeld("waarvan niet bekend was"),
              QStringList{"De wijziging van de projectregels waarvan niet bekend was of zij was "
                          "opgeslagen, is toch opgeslagen."});
    EXPECT_EQ(stand(), "10 10 10 |");
    EXPECT_EQ(waarde("select count(*) from NUMMERS where naam like 'Boeking %'").toInt(), 0);
}

// The project was deleted or moved to the history on another workstation while this one still
// shows it: a line typed for it is refused with the reason, nothing is written and no stock taken,
// so a later project of the same number never shows it as its own.
TEST_P(ProjectRegelBoekingTest, ALineForAProjectRemovedElsewhereIsRefusedAndTakesNoStock)
{
    struct Case
    {
        const char *naam;
        QStringList elders;
    };
    const Case cases[] = {
        {"deleted", {"delete from PROJECT where NUMMER = 1"}},
        {"moved to the history",
         {"insert into HPROJECT select * from PROJECT where NUMMER = 1",
          "delete from PROJECT where NUMMER = 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        for (const QString &sql : c.elders)
            voerUit(sql);
        typRegel(100, 2.5);
        EXPECT_FALSE(ds().post());
        EXPECT_EQ(ds().lastError(),
                  QStringLiteral("Project 1 bestaat niet meer: het is op een andere werkplek "
                                 "verwijderd of naar de history gebracht. De regel is niet "
                                 "opgeslagen."));
        EXPECT_EQ(ds().state(), ZelkDataset::State::Insert) << "what was typed stays";
        EXPECT_EQ(gemeld(""), QStringList{ds().lastError()}) << "said once, with its reason";
        meldingen().getoond.clear();
        EXPECT_EQ(stand(), "10 10 10 |");
        EXPECT_EQ(aantal("PROJART"), 0);
        ds().cancel();
        voerUit("delete from HPROJECT");
        voerUit("insert into PROJECT (NUMMER, SOORT, KLANTNAAM) values (1, 'Werk', 'Müller ')");
    }
    EXPECT_TRUE(gemeld("").isEmpty()) << gemeld("").join('\n').toStdString();
}

// Another workstation deletes the project at the moment a line is written for it: the line waits
// for the deletion and then finds the project gone; never a line left behind without its project.
TEST_P(ProjectRegelBoekingTest, ALineWrittenWhileAnotherWorkstationDeletesItsProjectIsRefused)
{
    TweedeWerkplek ander(*scratch);
    ASSERT_TRUE(ander.houdVast({QString(QueryCatalogus[394].SQL).replace(":N1", "1"),
                                "delete from PROJART where NUMMER = 1",
                                "delete from PROJECT where NUMMER = 1"}))
        << ander.fout().toStdString();
    typRegel(100, 2.5);
    const bool geschreven = ds().post();
    ander.laatLos();
    EXPECT_FALSE(geschreven);
    EXPECT_TRUE(ds().lastError().startsWith(QStringLiteral("Project 1 bestaat niet meer")))
        << ds().lastError().toStdString();
    EXPECT_EQ(stand(), "10 10 10 |");
    EXPECT_EQ(aantal("PROJART") + aantal("PROJECT"), 0);
    EXPECT_EQ(gemeld(""), QStringList{ds().lastError()}) << "said once, never a failed connection";
    EXPECT_TRUE(ander.zagWachten()) << "the two never met";
}

ZELK_ON_BOTH_SERVERS(ProjectRegelBoekingTest);
