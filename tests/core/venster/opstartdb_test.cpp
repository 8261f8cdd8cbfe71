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
#include "core/venster/signaalafhandeling.h"
#include "core/venster/zelkframe.h"
#include "core/venster/zelkmain.h"
#include "platform/db/zelkdataset.h"
#include "support/bevrorenserver.h"
#include "support/onbekendecommit.h"
#include "support/qtafdruk.h"
#include "support/werkplekdbtest.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>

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
        Bevestigingen =
            QString(50, QLatin1Char('0')); // closing asks nothing unless a test wants it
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

    // A pending edit of a company-data row that another workstation removes meanwhile.
    ZelkDataset *wijzigingDieNietKanWordenOpgeslagen()
    {
        const TZelkSQL bewaard = QueryCatalogus[305];
        QueryCatalogus[305].Soort = 2;
        QueryCatalogus[305].Params = 0;
        QueryCatalogus[305].SQL =
            QStringLiteral("select * from BDATA where Veldnaam = 'Firmanaam'");
        const int slot = db->DoeDbQuery(305, {});
        QueryCatalogus[305] = bewaard;
        EXPECT_GT(slot, 0);
        ZelkDataset *ds = db->Dataset(slot);
        EXPECT_TRUE(ds && ds->fieldByName(QStringLiteral("WAARDE"))
                              .setValue(QStringLiteral("Fietsen Jansen & Zn.")));
        EXPECT_EQ(scratch->exec(QStringLiteral("delete from BDATA where Veldnaam = 'Firmanaam'")),
                  QString());
        return ds;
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
    EXPECT_EQ(
        meld->getoond,
        (QStringList{QStringLiteral("Geen tabelstructuur aangetroffen in database.\n\rHost=") +
                     scratch->host() + QStringLiteral("\n\rDatabase=") + scratch->database() +
                     QStringLiteral("\n\r\n\rControleer de instellingen")}));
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
    for (const auto &[dag, naam] :
         {std::pair{sluitdag - 8 + 0.99, "oud"}, std::pair{sluitdag - 7, "grens"}}) {
        ASSERT_EQ(scratch->exec(QStringLiteral("insert into LOG values (%1, 'X', 'PC', '%2', '')")
                                    .arg(dag, 0, 'f', 5)
                                    .arg(QLatin1String(naam))),
                  QString());
    }
    // Booking marks by the server's clock: one left by a run that ended over a week ago, one of
    // a booking that may still be running.
    for (const auto &[naam, dagen] :
         {std::pair{"Boeking 0000000000AA", 8}, std::pair{"Boeking 0000000000BB", 1}}) {
        const QString datum =
            scratch->isMySQL() ? QStringLiteral("current_timestamp - interval %1 day").arg(dagen)
                               : QStringLiteral("dateadd(-%1 day to current_timestamp)").arg(dagen);
        ASSERT_EQ(
            scratch->exec(
                QStringLiteral("insert into NUMMERS (naam, waarde, datum) values ('%1', 0, %2)")
                    .arg(QLatin1String(naam), datum)),
            QString());
    }

    start();
    ASSERT_EQ(StartFout, 0);
    EXPECT_TRUE(Ingelogd);
    EXPECT_EQ(kolom(QStringLiteral("select NAAM from NUMMERS where NAAM like 'Boeking %'")),
              QStringList{QStringLiteral("Boeking 0000000000BB")});
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        kolom(QStringLiteral("select BETREFT from LOG where DOOR='JAN' and COMPUTER='KASSA1'")),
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
    EXPECT_EQ(venster->StatusPaneel(4),
              scratch->isMySQL() ? QStringLiteral("MySQL") : QStringLiteral("Firebird"));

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
        ASSERT_EQ(
            scratch->exec(QStringLiteral(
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
    EXPECT_EQ(kolom(QStringLiteral("select BETREFT from LOG")),
              QStringList{QStringLiteral("Inloggen Mislukt")});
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
    ZelkDataset *ds = nullptr;
    ASSERT_NO_FATAL_FAILURE(ds = wijzigingDieNietKanWordenOpgeslagen());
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

// A server cut off fails every poll. Nobody asked for the poll: no box and no beep, ever; the
// failure goes to the log once, however many polls fail, and the polls count again once it
// answers; a later failure goes to the log again.
TEST_P(OpstartDb, eenPeilingDieBlijftFalenToontGeenVensterEnStaatEenKeerInHetLog)
{
    maakTabellen(true);
    TcpDoorgever netwerk(quint16(scratch->port()));
    db->ServerTimeoutSeconden = 2;
    VulQueryCatalogus();
    ASSERT_TRUE(VerbindVia(netwerk, *db)) << db->VerbindFout.toStdString();
    TAanwezigheid a(QStringLiteral("JOSÉ "), QStringLiteral("KASSA1"));
    a.Registreer();
    EXPECT_TRUE(a.Peil());
    ASSERT_EQ(a.aantalOnline(), 1);
    ASSERT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
    const std::string eenStoring =
        "Aanwezigheid niet bijgewerkt: Fout in verbinding met server bij query 273";
    for (int storing = 0; storing < 2; ++storing) {
        SCOPED_TRACE(storing);
        meld->gelogd.clear();
        netwerk.weiger(true);
        for (int peiling = 0; peiling < 3; ++peiling)
            EXPECT_FALSE(a.Peil());
        EXPECT_EQ(meld->gelogd.join('|').toStdString(), eenStoring);
        netwerk.weiger(false);
        ASSERT_EQ(scratch->exec(
                      QStringLiteral("insert into ONLINE (Naam, Host, Online, tijd, code, mess) "
                                     "values ('PIET', 'PC2', 'T', 0, 0, '')")),
                  QString());
        EXPECT_TRUE(a.Peil());
        EXPECT_EQ(meld->gelogd.join('|').toStdString(), eenStoring) << "the server answers again";
        EXPECT_EQ(a.aantalOnline(), 2 + storing);
    }
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
    EXPECT_EQ(meld->piepjes, 0);
}

// One login started twice on one computer: each copy has its own presence row, and closing one
// removes its own alone; the other is still counted (and "Update..." still refused).
TEST_P(OpstartDb, eenLoginTweeKeerOpEenComputerHoudtElkZijnEigenRij)
{
    maakTabellen(true);
    VulQueryCatalogus();
    ASSERT_EQ(db->Verbind(), 0);
    TAanwezigheid eerste(QStringLiteral("JAN"), QStringLiteral("KASSA1"));
    TAanwezigheid tweede(QStringLiteral("JAN"), QStringLiteral("KASSA1"));
    eerste.Registreer();
    tweede.Registreer();
    for (TAanwezigheid *kopie : {&eerste, &tweede})
        ASSERT_TRUE(kopie->Peil());
    EXPECT_EQ(tweede.aantalOnline(), 2);

    eerste.Verwijder();
    ASSERT_TRUE(tweede.Peil());
    EXPECT_EQ(tweede.aantalOnline(), 1);
    EXPECT_EQ(kolom(QStringLiteral("select Naam from ONLINE")), QStringList{QStringLiteral("JAN")});
    // The one left keeps its row online, poll after poll.
    for (int peiling = 0; peiling < 3; ++peiling)
        ASSERT_TRUE(tweede.Peil());
    EXPECT_EQ(kolom(QStringLiteral("select OnLine from ONLINE")), QStringList{QStringLiteral("T")});
    tweede.Verwijder();
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
}

// A workstation whose server has gone while it stood idle: the poll puts it in the status bar,
// and closing saves and cleans up what it can without a single box or beep (the user caused
// nothing); every failure is in the log. Once the server answers the status bar clears.
TEST_P(OpstartDb, zonderServerPeilenEnAfsluitenZonderEnkelVenster)
{
    maakTabellen(true);
    TcpDoorgever netwerk(quint16(scratch->port()));
    db->ServerTimeoutSeconden = 2;
    Verbinding.Host = QStringLiteral("127.0.0.1");
    Verbinding.Port = QString::number(netwerk.poort());
    ASSERT_TRUE(SchrijfCfg());
    start();
    ASSERT_TRUE(Ingelogd);
    ASSERT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();

    netwerk.weiger(true);
    venster->OnlinePeiling();
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
    EXPECT_EQ(venster->StatusPaneel(1),
              QStringLiteral(
                  "Aanwezigheid niet bijgewerkt: Fout in verbinding met server bij query 273"));
    netwerk.weiger(false);
    venster->OnlinePeiling();
    EXPECT_EQ(venster->StatusPaneel(1), QString()) << "the server answers again";

    netwerk.weiger(true);
    meld->gelogd.clear();
    EXPECT_TRUE(venster->close());
    EXPECT_TRUE(venster->IsGesloten());
    EXPECT_TRUE(meld->getoond.isEmpty()) << meld->getoond.join('\n').toStdString();
    EXPECT_TRUE(meld->gevraagd.isEmpty());
    EXPECT_EQ(meld->piepjes, 0);
    const QString gelogd = meld->gelogd.join('\n');
    for (const char *stap :
         {"Tekstdocument niet opgeslagen", "Log niet opgeschoond", "Aanwezigheid niet afgemeld",
          "Instellingen niet opgeslagen", "Afmelding niet gelogd"})
        EXPECT_TRUE(gelogd.contains(QLatin1String(stap))) << stap << "\n" << gelogd.toStdString();
    EXPECT_FALSE(venster->StatusPaneel(1).isEmpty());
}

// Real boxes, modal as the program shows them: what each said, and how many nobody closed (the
// test closes a box left open after a long while, so a regression fails instead of hanging).
class EchteVensters : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort soort, const QString &titel) override
    {
        getoond << tekst;
        const auto box = MaakBerichtvenster(tekst, soort, titel);
        toonModaal(*box);
    }
    bool vraagJaNee(const QString &vraag, const QString &titel, bool) override
    {
        gevraagd << vraag;
        QMessageBox box(QMessageBox::Question, titel, vraag, QMessageBox::Yes | QMessageBox::No);
        return toonModaal(box) == QMessageBox::Yes;
    }
    void piep() override {}

    std::function<void()> bijHetEersteVenster;
    QStringList getoond;
    QStringList gevraagd;
    int blevenOpen = 0;

private:
    int toonModaal(QMessageBox &box)
    {
        QTimer noodrem;
        noodrem.setSingleShot(true);
        QObject::connect(&noodrem, &QTimer::timeout, &box, [this, &box] {
            ++blevenOpen;
            box.done(QDialog::Rejected);
        });
        noodrem.start(20000);
        if (bijHetEersteVenster)
            std::exchange(bijHetEersteVenster, nullptr)();
        return box.exec();
    }
};

// Closing stands at a box the user caused (an edit that can't be stored) when the system ends
// the program (SIGTERM): the box closes by itself, no other box follows, and the orderly
// shutdown ends the program.
TEST_P(OpstartDb, eenSignaalBeeindigtZelkOokAlsErEenVensterOpenstaat)
{
    maakTabellen(true);
    start();
    ASSERT_TRUE(Ingelogd);
    ASSERT_NO_FATAL_FAILURE(wijzigingDieNietKanWordenOpgeslagen());
    TSignaalAfhandeling signalen;
    QObject::connect(&signalen, &TSignaalAfhandeling::Beeindigen, venster.get(),
                     &TForm1::BeeindigVanBuiten);
    auto echte = std::make_unique<EchteVensters>();
    EchteVensters *vensters = echte.get();
    zetMeldingen(std::move(echte));
    meld = nullptr;
    vensters->bijHetEersteVenster = [] { QTimer::singleShot(0, [] { ::raise(SIGTERM); }); };

    venster->close();
    EXPECT_TRUE(venster->IsGesloten());
    ASSERT_EQ(vensters->getoond.size(), 1) << vensters->getoond.join('\n').toStdString();
    EXPECT_TRUE(vensters->getoond.first().startsWith(
        QStringLiteral("De wijziging kon niet worden opgeslagen.")));
    EXPECT_TRUE(vensters->gevraagd.isEmpty()) << vensters->gevraagd.join('\n').toStdString();
    EXPECT_EQ(vensters->blevenOpen, 0);
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
    EXPECT_EQ(kolom(QStringLiteral("select BETREFT from LOG where BETREFT = 'Uitgelogd'")).size(),
              1);
}

// The server frozen (SIGSTOP) under an idle workstation, which then polls and is closed: a box
// only for what the user caused (an edit that can't be stored now), none for the poll or for
// what closing saves and cleans up; the program ends without waiting for the server. Freezing a
// server would stall every other test on it: this runs only on the private servers of
// scripts/test-frozen-server.sh.
class OpstartBevrorenServerTest : public OpstartDb
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZELK_TEST_FREEZE_OK"))
            GTEST_SKIP() << "needs its own servers: scripts/test-frozen-server.sh";
        OpstartDb::SetUp();
    }

    // Freezes the server under the logged-in window, polls and closes; `wijziging`: with an edit
    // pending that can't be stored now.
    void bevriesPeilEnSluit(bool wijziging)
    {
        maakTabellen(true);
        const qint64 server = TestServerPid(*scratch);
        ASSERT_GT(server, 0);
        db->ServerTimeoutSeconden = 2;
        start();
        ASSERT_TRUE(Ingelogd);
        if (wijziging)
            ASSERT_NO_FATAL_FAILURE(wijzigingDieNietKanWordenOpgeslagen());
        meld->antwoorden = {true};
        {
            Bevriezing bevroren{pid_t(server)};
            venster->OnlinePeiling();
            EXPECT_TRUE(venster->close());
            EXPECT_FALSE(bevroren.ontdooid) << "closing waited for the server";
        }
        EXPECT_TRUE(venster->IsGesloten());
        EXPECT_EQ(meld->getoond.size(), wijziging ? 1 : 0)
            << meld->getoond.join('\n').toStdString();
        EXPECT_EQ(meld->gevraagd.size(), wijziging ? 1 : 0);
        EXPECT_EQ(meld->piepjes, 0);
        const QString gelogd = meld->gelogd.join('\n');
        for (const char *stap : {"Aanwezigheid niet bijgewerkt", "Instellingen niet opgeslagen",
                                 "Afmelding niet gelogd"})
            EXPECT_TRUE(gelogd.contains(QLatin1String(stap))) << stap << "\n"
                                                              << gelogd.toStdString();
    }
};

TEST_P(OpstartBevrorenServerTest, eenBevrorenServerZetGeenVensterVoorPeilingOfAfsluiten)
{
    bevriesPeilEnSluit(false);
}

TEST_P(OpstartBevrorenServerTest, eenBevrorenServerGeeftAlleenDeWijzigingVanDeGebruikerEenVenster)
{
    bevriesPeilEnSluit(true);
}

ZELK_ON_BOTH_SERVERS(OpstartDb);
ZELK_ON_BOTH_SERVERS(OpstartBevrorenServerTest);

TEST(Aanwezigheid, eenPeilingBovenDeGrensIsTraag)
{
    EXPECT_TRUE(TAanwezigheid::IsTraag(300));
    EXPECT_FALSE(TAanwezigheid::IsTraag(200));
    EXPECT_FALSE(TAanwezigheid::IsTraag(259));
    EXPECT_FALSE(TAanwezigheid::IsTraag(259.2));
    EXPECT_TRUE(TAanwezigheid::IsTraag(259.5));
}

} // namespace
