#include "core/algemeen/meldingen.h"
#include "core/database/tabellenmaken.h"
#include "core/toegang/login.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "support/dbtest.h"

#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QStringList AlleTabellen = {
    "AGENDA",   "ARTIKEL2", "ARTIKELX", "BDATA",    "BESTEL",   "CONTACTS", "DEBIT",    "ETIKET",
    "EXTRATXT", "EXTRBEST", "FAKTUUR",  "GROEPEN",  "HPROJART", "HPROJECT", "KASCODES", "KASSA",
    "KASSABON", "KLANTEN",  "KLANTENX", "LEVER",    "LEVERX",   "LOG",      "NOTITIES", "NUMMERS",
    "ONLINE",   "PROJART",  "PROJECT",  "PSOORT",   "PSTATUS",  "SETART",   "SQL",      "TEMPVERK",
    "UITGAVEN", "USERINST", "USERS",    "VERKOOP2", "ZELKBLOB"};

struct SeedAantal
{
    const char *tabel;
    int rijen;
};
const SeedAantal SeedAantallen[] = {{"USERS", 1},    {"BDATA", 19},   {"NUMMERS", 12},
                                    {"ZELKBLOB", 1}, {"GROEPEN", 2},  {"PSTATUS", 2},
                                    {"PSOORT", 7},   {"KASCODES", 2}, {"PROJECT", 0},
                                    {"ARTIKEL2", 0}, {"ONLINE", 0}};

} // namespace

class TabellenMakenTest : public DatabaseTest
{
protected:
    QSqlDatabase db() { return scratch->db(); }
    bool isMySQL() const { return scratch->isMySQL(); }

    TabellenMaakResultaat maak(const QString &wachtwoord = {})
    {
        QSqlDatabase verbinding = db();
        return MaakTabellen(verbinding, isMySQL(), wachtwoord);
    }
    QStringList tabellen()
    {
        QStringList namen;
        for (const QString &naam : db().tables(QSql::Tables))
            namen << naam.trimmed().toUpper();
        namen.sort();
        return namen;
    }
    int aantal(const QString &tabel)
    {
        QSqlQuery q(db());
        const QString naam = tabel == "SQL" && isMySQL() ? "`SQL`" : tabel;
        if (!q.exec("select count(*) from " + naam) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    QString tekst(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return "<" + q.lastError().text() + ">";
        return q.value(0).toString().trimmed();
    }
    void verwachtVerseDatabase()
    {
        EXPECT_EQ(tabellen(), AlleTabellen);
        for (const SeedAantal &seed : SeedAantallen)
            EXPECT_EQ(aantal(seed.tabel), seed.rijen) << seed.tabel;
        EXPECT_EQ(tekst("select PRIJSBER from GROEPEN where NUMMER = 0"), "1");
        EXPECT_EQ(tekst("select PRIJSBER from GROEPEN where NUMMER = 1"), "0");
        EXPECT_EQ(tekst("select WAARDE from BDATA where VELDNAAM = 'Firmanaam'"), "Uw Firmanaam");
        EXPECT_EQ(tekst("select count(*) from NUMMERS where WAARDE = 0 and DATUM is null"), "12");
    }
};

// A fresh database: every table and seed row, and no failure: a table that is not there is not
// dropped (on Firebird its drop would fail).
// The ADMIN row carries no known password, and its row checksum fits its stored values.
TEST_P(TabellenMakenTest, FreshDatabaseGetsAllTablesAndSeedRows)
{
    const TabellenMaakResultaat resultaat = maak();
    EXPECT_EQ(resultaat.mislukt, 0) << resultaat.fouten.join('\n').toStdString();
    EXPECT_TRUE(resultaat.overgeslagenTabellen.isEmpty());
    verwachtVerseDatabase();

    QSqlQuery q(db());
    ASSERT_TRUE(q.exec("select LOGINNAME, FPASSWORD, RECHTEN, CRC, DATUM from USERS"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ADMIN");
    EXPECT_EQ(q.value(1).toString(), "");
    const QString rechten = q.value(2).toString();
    EXPECT_EQ(rechten, "33422341111111212192");
    EXPECT_EQ(q.value(3).toString(), RijCRC("ADMIN", "", rechten));
    // The first user of a new database sees every page, at the highest level each offers.
    for (int p = 1; p <= AantalBewerkbareRechten; ++p) {
        const int keuzes = int(RechtGebied(p).keuzes.size()) + (p == RechtPositie::Projecten);
        EXPECT_EQ(RechtOp(rechten, p).digitValue(), keuzes - 1) << "position " << p;
    }
    EXPECT_EQ(q.value(4).toDate(), QDate(2004, 11, 10));
    EXPECT_FALSE(ControleerWachtwoord("", q.value(1).toString()));
}

// Creating over a database with data: the same tables and seed rows, nothing doubled, the
// data gone, and the ADMIN password given this time is the one stored.
TEST_P(TabellenMakenTest, CreationOverExistingDatabaseStartsAfresh)
{
    maak();
    ASSERT_EQ(scratch->exec("insert into PROJECT (NUMMER, OMSCHR) values (2024010101, 'oud')"), "");
    ASSERT_EQ(scratch->exec("update NUMMERS set WAARDE = 41 where NAAM = 'Klant'"), "");

    const TabellenMaakResultaat resultaat = maak("Geheim!");
    EXPECT_EQ(resultaat.mislukt, 0) << resultaat.fouten.join('\n').toStdString();
    verwachtVerseDatabase();
    const QString fpassword = tekst("select FPASSWORD from USERS");
    EXPECT_TRUE(ControleerWachtwoord("Geheim!", fpassword));
    EXPECT_EQ(tekst("select CRC from USERS"), RijCRC("ADMIN", fpassword, "33422341111111212192"));
}

// A table the server refuses to drop (another object depends on it) keeps its rows and gets
// no second set of seed rows; the run reports it and makes the other tables as usual.
TEST_P(TabellenMakenTest, TableThatCannotBeDroppedKeepsItsRowsAndGetsNoSecondSeed)
{
    maak();
    ASSERT_EQ(scratch->exec(isMySQL() ? "create table KOPPEL (NAAM varchar(20), foreign key (NAAM) "
                                        "references NUMMERS (Naam)) ENGINE=InnoDB"
                                      : "create view KOPPEL as select NAAM from NUMMERS"),
              "");

    const TabellenMaakResultaat resultaat = maak();
    EXPECT_EQ(resultaat.overgeslagenTabellen, QStringList{"NUMMERS"});
    EXPECT_EQ(resultaat.mislukt, 1 + 1 + 12) // the drop, its create and its twelve seed rows
        << resultaat.fouten.join('\n').toStdString();
    EXPECT_EQ(aantal("NUMMERS"), 12);
    EXPECT_EQ(aantal("BDATA"), 19);
}

// The history copies take whole rows by position: every value survives both ways.
TEST_P(TabellenMakenTest, HistoryCopiesKeepEveryValue)
{
    maak();
    ASSERT_EQ(scratch->exec("insert into PROJECT values (2024031502, 'SoftOntw', "
                            "'VERYLONGLOGINNAME20X', 'Omschrijving', 1234, 'Klant BV', 'Wacht', "
                            "'ORD-77', 'Regel een\nRegel twee')"),
              "");
    ASSERT_EQ(scratch->exec("insert into PROJART values ('2024-03-15 14:35:12', 2024031502, 10017, "
                            "'Kabel', 2.5, 12.345678, '2', null, 1.25, 'extra', 0.19, 0.06)"),
              "");
    const struct
    {
        const char *van;
        const char *naar;
    } Kopieen[] = {{"PROJECT", "HPROJECT"}, {"PROJART", "HPROJART"}};
    for (const auto &kopie : Kopieen) {
        ASSERT_EQ(
            scratch->exec(QString("insert into %1 select * from %2").arg(kopie.naar, kopie.van)),
            "");
        QSqlQuery van(db()), naar(db());
        ASSERT_TRUE(van.exec(QString("select * from %1").arg(kopie.van)) && van.next());
        ASSERT_TRUE(naar.exec(QString("select * from %1").arg(kopie.naar)) && naar.next());
        ASSERT_EQ(van.record().count(), naar.record().count());
        for (int i = 0; i < van.record().count(); ++i)
            EXPECT_EQ(van.value(i), naar.value(i))
                << kopie.naar << "." << van.record().fieldName(i).toStdString();
    }
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec("select DOOR, DATUM from HPROJECT, HPROJART") && q.next());
    EXPECT_EQ(q.value(0).toString(), "VERYLONGLOGINNAME20X");
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(14, 35, 12)));
}

ZELK_ON_BOTH_SERVERS(TabellenMakenTest);

// Comments and quoted semicolons do not split statements.
TEST(SplitsScript, KeepsQuotedSemicolonsAndDropsComments)
{
    const QStringList statements = SplitsScript("# kop; met puntkomma\n"
                                                "/* blok; commentaar */ create table A (X int);\n"
                                                "insert into A values ('a;b');\n/* #EOF*/\n");
    EXPECT_EQ(statements, QStringList({"create table A (X int)", "insert into A values ('a;b')"}));
}

// The columns of each created table, in order, by table name.
static QMap<QString, QStringList> kolommenPerTabel(bool isMySQL)
{
    QMap<QString, QStringList> tabellen;
    for (const QString &statement : SplitsScript(SchemaScript(isMySQL))) {
        if (!statement.startsWith("CREATE TABLE"))
            continue;
        QStringList &kolommen = tabellen[statement.section(' ', 2, 2).remove('`')];
        for (const QString &regel : statement.split('\n').mid(1)) {
            const QString naam = regel.trimmed().section(' ', 0, 0).toUpper();
            if (!naam.isEmpty() && naam != ")" &&
                !QStringList{"KEY", "PRIMARY", "INDEX", "UNIQUE"}.contains(naam))
                kolommen << naam;
        }
    }
    return tabellen;
}

// Both dialects make the same tables with the same columns in the same order (rows are
// inserted by position and copied whole), apart from the row numbers Firebird does without.
TEST(SchemaScript, BothDialectsHaveTheSameColumnsInOrder)
{
    const auto mysql = kolommenPerTabel(true);
    const auto firebird = kolommenPerTabel(false);
    EXPECT_EQ(mysql.keys(), AlleTabellen);
    EXPECT_EQ(firebird.keys(), AlleTabellen);
    for (const QString &tabel : AlleTabellen) {
        QStringList verwacht = mysql.value(tabel);
        if (tabel == "BDATA" || tabel == "ZELKBLOB" || tabel == "FAKTUUR")
            verwacht.removeAll("ID");
        EXPECT_EQ(firebird.value(tabel), verwacht) << tabel.toStdString();
    }
    EXPECT_EQ(mysql.value("HPROJECT"), mysql.value("PROJECT"));
    EXPECT_EQ(mysql.value("HPROJART"), mysql.value("PROJART"));
}

class TabellenMaakActieTest : public TabellenMakenTest
{
protected:
    void SetUp() override
    {
        TabellenMakenTest::SetUp();
        auto gescript = std::make_unique<GescripteMeldingen>();
        m = gescript.get();
        zetMeldingen(std::move(gescript));
    }
    void TearDown() override
    {
        zetMeldingen(nullptr);
        TabellenMakenTest::TearDown();
    }
    DatabaseGegevens gegevens() const
    {
        return {scratch->protocol(), scratch->host(), QString::number(scratch->port()),
                scratch->database(), scratch->user(), scratch->password()};
    }
    GescripteMeldingen *m = nullptr;
};

// The action asks first and names the database; No, or values that do not connect, change
// nothing. In developer mode the failure count is shown.
TEST_P(TabellenMaakActieTest, AsksConnectsAndCreates)
{
    ASSERT_EQ(scratch->exec("create table KLANTEN (NAAM varchar(30))"), "");
    DatabaseGegevens geenPoort = gegevens();
    geenPoort.poort = "33o6";
    const struct
    {
        const char *naam;
        DatabaseGegevens gegevens;
        bool antwoord;
        bool gemaakt;
        QString melding;
    } cases[] = {
        {"No keeps the database", gegevens(), false, false, ""},
        {"a port that is no number does not connect", geenPoort, true, false,
         "Kon geen verbinding maken."},
        {"Yes creates the tables", gegevens(), true, true, "Errors: 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.naam);
        m->getoond.clear();
        m->gevraagd.clear();
        m->antwoorden = {c.antwoord};
        EXPECT_EQ(MaakNieuweTabellenAan(c.gegevens, "Geheim", true).has_value(), c.gemaakt);
        ASSERT_EQ(m->gevraagd.size(), 1);
        EXPECT_TRUE(m->gevraagd[0].contains(scratch->database() + " worden gewist! Doorgaan?"));
        EXPECT_EQ(m->getoond.join('|'), c.melding);
        EXPECT_EQ(tabellen().size(), c.gemaakt ? AlleTabellen.size() : 1);
    }
    EXPECT_TRUE(ControleerWachtwoord("Geheim", tekst("select FPASSWORD from USERS")));
}

// The connection test reports either way and beeps when it fails.
TEST_P(TabellenMaakActieTest, ConnectionTestReportsTheOutcome)
{
    EXPECT_TRUE(TestDatabaseVerbinding(gegevens()));
    DatabaseGegevens fout = gegevens();
    fout.wachtwoord = "onjuist";
    EXPECT_FALSE(TestDatabaseVerbinding(fout));
    EXPECT_EQ(m->getoond,
              QStringList({"Test verbinding met database OK!", "Kon geen verbinding maken."}));
    EXPECT_EQ(m->piepjes, 1);
}

ZELK_ON_BOTH_SERVERS(TabellenMaakActieTest);
