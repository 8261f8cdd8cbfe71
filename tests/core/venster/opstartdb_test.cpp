#include "core/admin/help/dlghelp.h"
#include "core/admin/update/dlgupdate.h"
#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkversie.h"
#include "core/toegang/aanwezigheid.h"
#include "core/toegang/rechten.h"
#include "core/venster/opstart.h"
#include "core/venster/zelkframe.h"
#include "core/venster/zelkmain.h"
#include "platform/db/zelkdataset.h"
#include "support/onbekendecommit.h"
#include "support/qtafdruk.h"
#include "support/werkplekdbtest.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// A workstation's start against a scratch database: connection file beside it, database module,
// scripted messages, and a clock the test sets.
class OpstartDb : public WerkplekDbTest
{
protected:
    void SetUp() override
    {
        WerkplekDbTest::SetUp();
        if (HasFatalFailure())
            return;
        Bevestigingen = QString(50, QLatin1Char('0')); // closing asks nothing unless a test wants it
        Loginnaam = QStringLiteral("JAN");
        PCNaam = QStringLiteral("KASSA1");
        bewaardeRechten = Rechten;
        auto m = std::make_unique<GescripteMeldingen>();
        meld = m.get();
        zetMeldingen(std::move(m));
        db = std::make_unique<TdmZelkDatabase>();
        db->PauzeTussenPogingenMs = 1;
    }
    void TearDown() override
    {
        venster.reset();
        db.reset();
        zetMeldingen(nullptr);
        ZetTestTijd(QDateTime());
        StartFout = 0;
        Ingelogd = false;
        Bevestigingen = QString(50, QLatin1Char('0'));
        LogBewaartijd = 0;
        ZetStandaardGebruikersinstellingen();
        Rechten = bewaardeRechten;
        WerkplekDbTest::TearDown();
    }

    void start()
    {
        venster = std::make_unique<TForm1>();
        venster->ZetArgumenten({QStringLiteral("zelk")});
        venster->FormCreate();
        venster->FormShow();
    }

    GescripteMeldingen *meld = nullptr;
    QString bewaardeRechten;
    std::unique_ptr<TdmZelkDatabase> db;
    std::unique_ptr<TForm1> venster;
};

TEST_P(OpstartDb, geenVerbindingMeldtDeInstellingenZonderWachtwoordEnSchrijftNiets)
{
    maakTabellen(true);
    Verbinding.Port = QStringLiteral("1"); // nothing listens there
    Verbinding.Password = QStringLiteral("geheim-wachtwoord");
    ASSERT_TRUE(SchrijfCfg());
    start();
    EXPECT_EQ(StartFout, 4);
    ASSERT_EQ(meld->getoond.size(), 2);
    // Reported as a failed connection, with the cause as the client library gives it.
    const QString melding = meld->getoond.at(0);
    const QString kop = QStringLiteral("Geen verbinding met de database.\n\r");
    const QString instellingen =
        QStringLiteral("\n\r\n\rHost=") + scratch->host() +
        QStringLiteral("\n\rPort=1\n\rDatabase=") + scratch->database() +
        QStringLiteral("\n\rLogin=") + scratch->user() +
        QStringLiteral("\n\rPassword=***************\n\r\n\rControleer de instellingen");
    EXPECT_TRUE(melding.startsWith(kop)) << melding.toStdString();
    EXPECT_TRUE(melding.endsWith(instellingen)) << melding.toStdString();
    EXPECT_GT(melding.size(), kop.size() + instellingen.size() + 5) << "the cause is named";
    EXPECT_FALSE(melding.contains(QStringLiteral("geheim-wachtwoord")));
    EXPECT_TRUE(meld->getoond.at(1).startsWith(QStringLiteral("Er moet een werkende verbinding")));
    EXPECT_FALSE(Ingelogd);
    venster->close();
    EXPECT_TRUE(kolom(QStringLiteral("select BETREFT from LOG")).isEmpty());
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
}

TEST_P(OpstartDb, zonderKerntabellenEenMeldingEnGeenEnkeleOpdracht)
{
    maakTabellen(false); // USERINST missing
    start();
    EXPECT_EQ(StartFout, 8);
    EXPECT_EQ(meld->getoond,
              (QStringList{QStringLiteral("Geen tabelstructuur aangetroffen in database.\n\rHost=")
                           + scratch->host() + QStringLiteral("\n\rDatabase=") + scratch->database()
                           + QStringLiteral("\n\r\n\rControleer de instellingen")}));
    EXPECT_FALSE(venster->TabBar()->isEnabled());
    EXPECT_EQ(db->DoeDbQuery(276, {}), 0) << "no statement runs after a start-up error";
    venster->close();
    EXPECT_TRUE(kolom(QStringLiteral("select BETREFT from LOG")).isEmpty());
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
}

TEST_P(OpstartDb, inloggenEnAfsluitenSchrijvenLogEnAanwezigheid)
{
    maakTabellen(true);
    const QDateTime begin(QDate(2026, 3, 10), QTime(8, 0, 0));
    Starttijd = begin;
    ZetTestTijd(begin);
    LogBewaartijd = 7;
    const double sluitdag = 46092; // 11-03-2026, the day the program is closed
    for (const auto &[dag, naam] : {std::pair{sluitdag - 8 + 0.99, "oud"}, std::pair{sluitdag - 7, "grens"}}) {
        ASSERT_EQ(scratch->exec(QStringLiteral("insert into LOG values (%1, 'X', 'PC', '%2', '')")
                                    .arg(dag, 0, 'f', 5).arg(QLatin1String(naam))), QString());
    }
    // Booking marks by the server's clock: one left by a run that ended over a week ago, one of
    // a booking that may still be running.
    for (const auto &[naam, dagen] : {std::pair{"Boeking 0000000000AA", 8}, std::pair{"Boeking 0000000000BB", 1}}) {
        const QString datum = scratch->isMySQL()
                                  ? QStringLiteral("current_timestamp - interval %1 day").arg(dagen)
                                  : QStringLiteral("dateadd(-%1 day to current_timestamp)").arg(dagen);
        ASSERT_EQ(scratch->exec(QStringLiteral("insert into NUMMERS (naam, waarde, datum) values ('%1', 0, %2)")
                                    .arg(QLatin1String(naam), datum)), QString());
    }

    start();
    ASSERT_EQ(StartFout, 0);
    EXPECT_TRUE(Ingelogd);
    EXPECT_EQ(kolom(QStringLiteral("select NAAM from NUMMERS where NAAM like 'Boeking %'")),
              QStringList{QStringLiteral("Boeking 0000000000BB")});
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kolom(QStringLiteral("select BETREFT from LOG where DOOR='JAN' and COMPUTER='KASSA1'")),
              QStringList{QStringLiteral("Inloggen OK")});
    EXPECT_EQ(kolom(QStringLiteral("select OnLine from ONLINE where Naam='JAN' and Host='KASSA1'")),
              QStringList{QStringLiteral("T")});
    EXPECT_EQ(venster->windowTitle(), QStringLiteral("Zelk - Fietsen Jansen [User=JAN]"));
    EXPECT_EQ(venster->StatusPaneel(6), QStringLiteral("Online users: 1"));
    EXPECT_TRUE(venster->TabBar()->isEnabled());
    EXPECT_EQ(venster->HuidigeTab(), 1);
    EXPECT_EQ(ApplicatieTitel, QStringLiteral("Fietsen Jansen"));
    venster->Timer1Timer();
    EXPECT_EQ(venster->StatusPaneel(3), QStringLiteral("Verbonden"));
    EXPECT_EQ(venster->StatusPaneel(4), scratch->isMySQL() ? QStringLiteral("MySQL") : QStringLiteral("Firebird"));

    ZetTestTijd(begin.addDays(1).addSecs(2 * 3600 + 3 * 60 + 4));
    venster->close();
    EXPECT_EQ(kolom(QStringLiteral("select ACTIE from LOG where BETREFT='Uitgelogd'")),
              QStringList{QStringLiteral("actief 1 dagen, 02:03:04")});
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
    // Today is 11-03: rows dated before 04-03 go, the row of 04-03 itself stays.
    const QStringList over = kolom(QStringLiteral("select BETREFT from LOG"));
    EXPECT_FALSE(over.contains(QStringLiteral("oud")));
    EXPECT_TRUE(over.contains(QStringLiteral("grens")));
}

// A new company name shows in the captions of the main, help and update windows as soon as
// the options dialog closes, without a restart.
TEST_P(OpstartDb, eenNieuweFirmanaamStaatMeteenInDeVenstertitels)
{
    maakTabellen(true);
    start();
    ASSERT_TRUE(Ingelogd);
    TdlgHelp &help = dlgHelp();
    venster->Koppelingen().opties = [this] {
        ASSERT_EQ(scratch->exec(QStringLiteral(
                      "update BDATA set Waarde='Rijwielhandel De Vries' where Veldnaam='Firmanaam'")),
                  QString());
    };
    venster->Actie(QStringLiteral("ExtraOpties"))->trigger();
    EXPECT_EQ(venster->windowTitle(), QStringLiteral("Zelk - Rijwielhandel De Vries [User=JAN]"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help - Rijwielhandel De Vries"));
    EXPECT_EQ(TdlgUpdate().windowTitle(), QStringLiteral("Update Rijwielhandel De Vries"));
}

// A till-only user: the first tab is hidden by the rights. No page is built before the user's
// own settings are read, so the one page built sees them and its closing keeps them.
TEST_P(OpstartDb, eerstePaginaPasNaDeInstellingenVanDeGebruiker)
{
    maakTabellen(true);
    ASSERT_EQ(
        scratch->exec(QStringLiteral("insert into USERINST (ID, FUSER, FDATA) values (1, 'JAN', "
                                     "'[Instellingen]\r\nbasisfont=Courier New\r\n"
                                     "[Laatst]\r\nTabSheet=4\r\n')")),
        QString());
    venster = std::make_unique<TForm1>();
    QStringList gebouwd;
    venster->ZetPaginaMaker([&gebouwd](int tab, QWidget *ouder) -> TZelkFrame * {
        gebouwd << QStringLiteral("%1 %2").arg(tab).arg(basisfont);
        return new TZelkFrame(ouder);
    });
    venster->ZetInlogRoutine([] {
        Rechten = QStringLiteral("0001100000000000000000");
        return true;
    });
    venster->FormCreate();
    venster->FormShow();
    ASSERT_TRUE(Ingelogd);
    EXPECT_EQ(gebouwd, QStringList{QStringLiteral("4 Courier New")});
    EXPECT_EQ(venster->HuidigeTab(), 4);
    venster->close();
    EXPECT_EQ(basisfont, QStringLiteral("Courier New"));
    const QString opgeslagen =
        kolom(QStringLiteral("select FDATA from USERINST where FUSER='JAN'")).value(0);
    EXPECT_TRUE(opgeslagen.contains(QStringLiteral("basisfont=Courier New")))
        << opgeslagen.toStdString();
    ZetStandaardGebruikersinstellingen();
}

TEST_P(OpstartDb, mislukteAanmeldingSchrijftAlleenHaarLogregel)
{
    maakTabellen(true);
    venster = std::make_unique<TForm1>();
    venster->ZetInlogRoutine([] { return false; });
    venster->FormCreate();
    venster->FormShow();
    EXPECT_FALSE(Ingelogd);
    QCoreApplication::processEvents(); // the posted close request
    EXPECT_FALSE(venster->isVisible());
    EXPECT_EQ(kolom(QStringLiteral("select BETREFT from LOG")), QStringList{QStringLiteral("Inloggen Mislukt")});
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
}

TEST_P(OpstartDb, afsluitenVraagtBevestigingAlsDeGebruikerDatWil)
{
    maakTabellen(true);
    start();
    ASSERT_TRUE(Ingelogd);
    Bevestigingen[0] = QLatin1Char('1');
    meld->antwoorden = {false};
    EXPECT_FALSE(venster->close());
    EXPECT_EQ(meld->gevraagd, QStringList{QStringLiteral("Zelk beëindigen?")});
    EXPECT_EQ(kolom(QStringLiteral("select Naam from ONLINE")).size(), 1) << "still running";
    meld->antwoorden = {true};
    EXPECT_TRUE(venster->close());
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
}

// An edit that can't be stored (its record removed by another workstation meanwhile) is never
// lost by closing without a word: closing says why it can't be stored and asks; No keeps the
// program running with the edit.
TEST_P(OpstartDb, afsluitenMetEenWijzigingDieNietKanWordenOpgeslagenZegtDat)
{
    maakTabellen(true);
    start();
    ASSERT_TRUE(Ingelogd);
    const TZelkSQL bewaard = QueryCatalogus[305];
    QueryCatalogus[305].Soort = 2;
    QueryCatalogus[305].Params = 0;
    QueryCatalogus[305].SQL = QStringLiteral("select * from BDATA where Veldnaam = 'Firmanaam'");
    const int slot = db->DoeDbQuery(305, {});
    QueryCatalogus[305] = bewaard;
    ASSERT_GT(slot, 0);
    ZelkDataset *ds = db->Dataset(slot);
    ASSERT_TRUE(
        ds->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("Fietsen Jansen & Zn.")));
    ASSERT_EQ(scratch->exec(QStringLiteral("delete from BDATA where Veldnaam = 'Firmanaam'")),
              QString());
    const QString vraag =
        QStringLiteral("Een wijziging kon niet worden opgeslagen en gaat verloren als "
                       "Zelk wordt beëindigd.\nZelk toch beëindigen?");
    meld->antwoorden = {false};
    EXPECT_FALSE(venster->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(meld->gevraagd, QStringList{vraag});
    ASSERT_EQ(meld->getoond.size(), 1) << meld->getoond.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meld->getoond.first().startsWith(
        QStringLiteral("De wijziging kon niet worden opgeslagen.\nHet record is intussen gewijzigd "
                       "of verwijderd door een andere gebruiker")))
        << meld->getoond.first().toStdString();
    EXPECT_TRUE(ds->isEditing());
    EXPECT_EQ(kolom(QStringLiteral("select Naam from ONLINE")).size(), 1) << "still running";

    meld->antwoorden = {true};
    EXPECT_TRUE(venster->close());
    EXPECT_EQ(meld->gevraagd.size(), 2);
    EXPECT_EQ(meld->getoond.size(), 1) << "said once";
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
}

// Three copies poll in turn; when one stops, the other two raise its counter until it passes
// the number online plus one, and the next poll marks it offline.
TEST_P(OpstartDb, aanwezigheidMarkeertEenGestoptExemplaarOffline)
{
    maakTabellen(true);
    ASSERT_EQ(db->Verbind(), 0);
    VulQueryCatalogus();
    TAanwezigheid a(QStringLiteral("JAN"), QStringLiteral("PC1"));
    TAanwezigheid b(QStringLiteral("PIET"), QStringLiteral("PC2"));
    TAanwezigheid c(QStringLiteral("JAN"), QStringLiteral("PC3"));
    EXPECT_EQ(TAanwezigheid::OfflineGrens(a.aantalOnline()), QStringLiteral("1000"));
    for (TAanwezigheid *x : {&a, &b, &c})
        x->Registreer();
    const auto status = [this] {
        return kolom(QStringLiteral("select OnLine from ONLINE where Host='PC3'")).value(0);
    };
    for (int ronde = 0; ronde < 2; ++ronde)
        for (TAanwezigheid *x : {&a, &b, &c})
            x->Peil();
    EXPECT_EQ(a.aantalOnline(), 3);
    EXPECT_EQ(TAanwezigheid::OfflineGrens(a.aantalOnline()), QStringLiteral("4"));

    // c stops: its counter rises by two per round, 1 -> 3 -> 5.
    for (int ronde = 0; ronde < 2; ++ronde) {
        a.Peil();
        b.Peil();
        EXPECT_EQ(status(), QStringLiteral("T")) << ronde;
    }
    a.Peil();
    EXPECT_EQ(status(), QStringLiteral("F"));
    EXPECT_EQ(a.aantalOnline(), 2);

    c.Verwijder();
    EXPECT_EQ(kolom(QStringLiteral("select Host from ONLINE order by Host")),
              (QStringList{QStringLiteral("PC1"), QStringLiteral("PC2")}));
}

// A server cut off fails every poll: the failure is said once, however many polls fail, and the
// polls count again once it answers; a later failure is said again.
TEST_P(OpstartDb, eenPeilingDieBlijftFalenWordtEenKeerGemeld)
{
    maakTabellen(true);
    TcpDoorgever netwerk(quint16(scratch->port()));
    db->ServerTimeoutSeconden = 2;
    VulQueryCatalogus();
    ASSERT_TRUE(VerbindVia(netwerk, *db)) << db->VerbindFout.toStdString();
    TAanwezigheid a(QStringLiteral("JOSÉ "), QStringLiteral("KASSA1"));
    a.Registreer();
    a.Peil();
    ASSERT_EQ(a.aantalOnline(), 1);
    ASSERT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
    const std::string eenStoring = "Fout in verbinding met server bij query 273";
    for (int storing = 0; storing < 2; ++storing) {
        SCOPED_TRACE(storing);
        meld->getoond.clear();
        netwerk.weiger(true);
        for (int peiling = 0; peiling < 3; ++peiling)
            a.Peil();
        EXPECT_EQ(meld->getoond.join('|').toStdString(), eenStoring);
        netwerk.weiger(false);
        ASSERT_EQ(scratch->exec(QStringLiteral(
                      "insert into ONLINE (Naam, Host, Online, tijd, code, mess) "
                      "values ('PIET', 'PC2', 'T', 0, 0, '')")),
                  QString());
        a.Peil();
        EXPECT_EQ(meld->getoond.join('|').toStdString(), eenStoring)
            << "the server answers again";
        EXPECT_EQ(a.aantalOnline(), 2 + storing);
    }
}

ZELK_ON_BOTH_SERVERS(OpstartDb);

TEST(Aanwezigheid, eenPeilingBovenDeGrensIsTraag)
{
    EXPECT_TRUE(TAanwezigheid::IsTraag(300));
    EXPECT_FALSE(TAanwezigheid::IsTraag(200));
    EXPECT_FALSE(TAanwezigheid::IsTraag(259));
    EXPECT_FALSE(TAanwezigheid::IsTraag(259.2));
    EXPECT_TRUE(TAanwezigheid::IsTraag(259.5));
}

} // namespace
