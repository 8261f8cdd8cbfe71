/*
 * Tests the schema upgrade that runs when the program connects through TdmZelkDatabase::Verbind.
 * Each test starts from a scratch database that MaakTabellen filled with the current tables. It
 * then alters that database into an older shape with raw statements, connects, and compares what
 * the catalogue and the rows show before and after. verbindEnTelWijzigingen counts the ALTER
 * statements traced during one connection, so a second connection that counts zero shows the
 * upgrade leaves a finished database alone. momentopname captures column types and all rows, and
 * the scripted message log must stay empty, because the upgrade may not bother the user.
 */
#include "core/database/werktabellenbij.h"

#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/sqltrace.h"

#include "support/bewaardetoestand.h"
#include "support/dbtest.h"
#include "support/verbindingnaarscratch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <span>

namespace {

// What the upgrade must leave alone and must change, as the database itself shows it.
struct Momentopname
{
    // Built in sorted table order and, within a table, in the field order of select *, so a moved
    // column also counts as a change.
    QStringList kolommen; // table.column type, for every table
    // Sorted as a whole before comparing, because select * without order by gives no fixed row
    // order.
    QStringList rijen;    // every row of every table, as text
    // Compares both lists element by element; two snapshots are equal only if every column type
    // and every row text match.
    bool operator==(const Momentopname &) const = default;
};

} // namespace

// Each test gets a scratch database with the current tables, a program connection pointed at it,
// and a message log to inspect.
class WerkTabellenBijTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The order matters: the base SetUp provides scratch, meldingenLog can only be taken once
        // toestand exists, and the program's connection and query catalogue are set before the
        // tables are made.
        DatabaseTest::SetUp();
        toestand = std::make_unique<BewaardeToestand>();
        meldingenLog = toestand->meldingen;
        ZetVerbindingNaar(*scratch);
        VulQueryCatalogus(IsMySQL, IsFirebird);
        QSqlDatabase db = scratch->db();
        // Aborts the test if any table could not be created, since every check below assumes the
        // full current schema.
        ASSERT_EQ(MaakTabellen(db, IsMySQL, {}).overgeslagenTabellen, QStringList());
    }
    void TearDown() override
    {
        // Releases in the reverse order of creation: the database module first, then the saved
        // state it was created under.
        module.reset();
        toestand.reset();
        DatabaseTest::TearDown();
    }

    // Connects as the program does, which runs the upgrade; returns the ALTER statements run.
    int verbindEnTelWijzigingen()
    {
        // Counts by the trace rather than by comparing schemas, so a statement that changes
        // nothing still counts; each traced line adds 1 if it holds ALTER in any case, else 0.
        int wijzigingen = 0;
        SqlTrace::instance().setActive(true);
        const auto verbinding = QObject::connect(
            &SqlTrace::instance(), &SqlTrace::traced, [&wijzigingen](const QString &regel) {
                wijzigingen += regel.contains("ALTER", Qt::CaseInsensitive);
            });
        // The previous module is destroyed before the new one is built, so two program connections
        // never exist at once and every call really connects again.
        module.reset();
        module = std::make_unique<TdmZelkDatabase>();
        // Keeps the pause between connection retries at one millisecond so a failing connect does
        // not slow the test.
        module->PauzeTussenPogingenMs = 1;
        // Verbind returns 0 on success; the upgrade runs inside it.
        EXPECT_EQ(module->Verbind(), 0);
        // Disconnected before returning because the lambda holds a reference to the local counter;
        // a later trace line would otherwise write into a dead stack variable.
        QObject::disconnect(verbinding);
        SqlTrace::instance().setActive(false);
        return wijzigingen;
    }

    // An ASSERT inside this void helper ends only the helper: the remaining statements are
    // skipped, but the calling test carries on and reports the failure.
    void voer(const QStringList &statements)
    {
        for (const QString &sql : statements)
            ASSERT_EQ(scratch->exec(sql), "") << sql.toStdString();
    }

    // Returns the type as the catalogue has it, or an empty string when the table has no such
    // column, which is how existence is checked. On MySQL it is the lowercased column_type such as
    // "varchar(25)". On Firebird it is the field type code followed by the character length in
    // parentheses, with 0 for types without a length.
    QString kolomtype(const QString &tabel, const QString &kolom)
    {
        QSqlQuery q(scratch->db());
        if (IsMySQL) {
            q.exec(
                QString(
                    "select lower(column_type) from information_schema.columns where table_schema "
                    "= database() and table_name = '%1' and column_name = '%2'")
                    .arg(tabel, kolom));
        } else {
            q.exec(
                QString(
                    "select f.RDB$FIELD_TYPE || '(' || coalesce(f.RDB$CHARACTER_LENGTH, 0) || ')' "
                    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                    "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '%1' and "
                    "rf.RDB$FIELD_NAME = '%2'")
                    .arg(tabel, kolom));
        }
        // No row means no such column; the value is trimmed before it is returned.
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }

    // Table names are trimmed before use in SQL but kept whole in the recorded text. MySQL quotes
    // them with backticks because one table is named SQL.
    Momentopname momentopname()
    {
        Momentopname m;
        QStringList tabellen = scratch->db().tables(QSql::Tables);
        tabellen.sort();
        for (const QString &tabel : tabellen) {
            QSqlQuery q(scratch->db());
            // A failed select is reported but not fatal: that table then adds no columns and no
            // rows.
            EXPECT_TRUE(q.exec(
                QString(IsMySQL ? "select * from `%1`" : "select * from %1").arg(tabel.trimmed())));
            for (int i = 0; i < q.record().count(); ++i)
                m.kolommen << tabel + "." + q.record().fieldName(i) + " " +
                                  kolomtype(tabel.trimmed(), q.record().fieldName(i).trimmed());
            while (q.next()) {
                QStringList waarden;
                for (int i = 0; i < q.record().count(); ++i)
                    waarden << q.value(i).toString();
                m.rijen << tabel + ": " + waarden.join('|');
            }
        }
        m.rijen.sort();
        return m;
    }

    // Returns the first column of the first row, trimmed, so a padded char value such as "US "
    // compares as "US". On a failure or an empty result it returns the error text in angle
    // brackets, so the mismatch shows the server's message.
    QString waarde(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        if (!q.exec(sql) || !q.next())
            return "<" + q.lastError().text() + ">";
        return q.value(0).toString().trimmed();
    }

    // Owns the saved program state; meldingenLog points into it and is valid only while it lives.
    std::unique_ptr<BewaardeToestand> toestand;
    // Recreated on every connection by verbindEnTelWijzigingen.
    std::unique_ptr<TdmZelkDatabase> module;
    // The log's getoond list holds what would have been shown to the user.
    GescripteMeldingen *meldingenLog = nullptr;
};

// A database as an older version of the program left it: old column names, columns and a
// table missing, columns too short, and data in the tables. The upgrade keeps every row, adds
// and renames what is missing; a second connection changes nothing and reports nothing.
TEST_P(WerkTabellenBijTest, OldDatabaseKeepsItsRowsAndSecondUpgradeChangesNothing)
{
    // On MySQL the database is taken back a long way: current columns renamed to their old names,
    // columns and an index dropped, columns shortened, DATUM narrowed to date, and CONTACTS
    // dropped. Rows are then written into the old columns so that the renames can be seen to keep
    // them.
    if (IsMySQL) {
        voer(
            {"ALTER TABLE ARTIKEL2 DROP INDEX Barcode, DROP Barcode, DROP BESTELDIRECT, DROP VPE, "
             "DROP PRIJSBER, MODIFY ARTNR1 varchar(15)",
             "DROP TABLE CONTACTS",
             "ALTER TABLE AGENDA CHANGE FUSER USER varchar(20)",
             "ALTER TABLE `SQL` CHANGE FTYPE TYPE char(1)",
             "ALTER TABLE ZELKBLOB CHANGE FBLOB `blob` mediumblob, MODIFY Naam varchar(10)",
             "ALTER TABLE USERINST CHANGE FUSER USER varchar(20), CHANGE FDATA DATA longtext",
             "ALTER TABLE USERS CHANGE FPASSWORD PASSWORD varchar(20)",
             "ALTER TABLE PROJART MODIFY DATUM date",
             "ALTER TABLE HPROJART MODIFY DATUM date",
             "ALTER TABLE GROEPEN DROP PRIJSBER",
             "ALTER TABLE TEMPVERK MODIFY VERKOPER varchar(8) DEFAULT ''",
             "ALTER TABLE VERKOOP2 MODIFY VERKOPER varchar(7)",
             "ALTER TABLE PROJECT MODIFY DOOR varchar(7)",
             "ALTER TABLE HPROJECT MODIFY DOOR varchar(7)",
             "ALTER TABLE BESTEL MODIFY OMSCHR varchar(30)",
             "ALTER TABLE DEBIT DROP PROJECTNUMMER",
             "UPDATE USERS SET PASSWORD = '61758'",
             "INSERT INTO USERINST (USER, DATA) VALUES ('PIET', '[Instellingen]\r\nHints=1')",
             "INSERT INTO AGENDA (STARTDATUM, USER, TEKST) VALUES ('2024-02-01', 'PIET', "
             "'overleg')",
             "INSERT INTO `SQL` (ID, TABEL, TYPE, SQLTEKST) VALUES (3, 'KLANTEN', 'S', 'select 1')",
             "UPDATE ZELKBLOB SET `blob` = 'png' WHERE Naam = 'Logo'",
             "INSERT INTO ARTIKEL2 (NR, OMSCHR, INKOOP, ARTNR1) VALUES (17, 'Kabel', 2.5, "
             "'A-17')"});
    } else {
        // Firebird databases only ever lacked the later additions.
        voer({"ALTER TABLE ARTIKEL2 DROP VPE", "ALTER TABLE DEBIT DROP PROJECTNUMMER",
              "ALTER TABLE ARTIKEL2 DROP PRIJSBER", "ALTER TABLE GROEPEN DROP PRIJSBER",
              "DROP TABLE ZELKBLOB",
              "CREATE TABLE ZELKBLOB (NAAM varchar(10), FBLOB blob sub_type binary)",
              "INSERT INTO ZELKBLOB (NAAM, FBLOB) VALUES ('Logo', 'png')",
              "DROP TABLE LOG",
              "CREATE TABLE LOG (DATUMTIJD float DEFAULT 0, DOOR varchar(20), COMPUTER "
              "varchar(20) DEFAULT '', BETREFT varchar(20) DEFAULT '', ACTIE varchar(240))",
              "INSERT INTO LOG VALUES (46000.5, 'PIET', 'PC', 'Inloggen OK', '')",
              "DROP TABLE SETART",
              "CREATE TABLE SETART (SETARTIKEL int NOT NULL, ARTIKEL int DEFAULT 0, "
              "PRIMARY KEY (SETARTIKEL))",
              "INSERT INTO SETART VALUES (5, 7)",
              "INSERT INTO ARTIKEL2 (NR, OMSCHR, INKOOP, ARTNR1) VALUES (17, 'Kabel', 2.5, "
              "'A-17')"});
    }
    // The two PROJART rows differ only in FAKTUURNR: after the upgrade the row with 0 reads as
    // null and the row with 12 keeps it, as the Waarden table below checks.
    voer({"INSERT INTO PROJART (DATUM, NUMMER, OMSCHR, FAKTUURNR) VALUES ('2024-02-01', "
          "2024020101, 'open', 0)",
          "INSERT INTO PROJART (DATUM, NUMMER, OMSCHR, FAKTUURNR) VALUES ('2024-02-01', "
          "2024020101, 'klaar', 12)",
          "INSERT INTO DEBIT (FAKTNR, NAAM, BEDRAGEX) VALUES (12, 'Klant BV', 100.5)",
          "INSERT INTO BESTEL (BESTELNR, OMSCHR) VALUES (-1, 'bestelregel')"});
    // Only the row count is compared here, because the upgrade does change values (0 to null,
    // renamed columns, widened types) and a full snapshot would differ.
    const int rijenVooraf = momentopname().rijen.size();

    // The old database must cause at least one ALTER.
    EXPECT_GT(verbindEnTelWijzigingen(), 0);
    const Momentopname na = momentopname();
    EXPECT_EQ(na.rijen.size(), rijenVooraf);
    // Dropped only in the MySQL setup; the upgrade must create it again.
    EXPECT_TRUE(scratch->db().tables().contains("CONTACTS", Qt::CaseInsensitive));
    // An empty type means the column was not found.
    for (const char *kolom :
         {"ARTIKEL2.VPE", "ARTIKEL2.PRIJSBER", "ARTIKEL2.BESTELDIRECT", "ARTIKEL2.BARCODE",
          "GROEPEN.PRIJSBER", "DEBIT.PROJECTNUMMER", "AGENDA.FUSER", "SQL.FTYPE", "ZELKBLOB.FBLOB",
          "USERINST.FUSER", "USERINST.FDATA", "USERS.FPASSWORD"}) {
        const QStringList deel = QString(kolom).split('.');
        EXPECT_FALSE(kolomtype(deel[0], deel[1]).isEmpty()) << kolom;
    }
    // Row 17 predates VPE and BESTELDIRECT, so it shows the values the upgrade gives to added
    // columns. Only MySQL's setup set a password, so Firebird expects an empty FPASSWORD.
    const struct
    {
        const char *sql;
        const char *verwacht;
    } Waarden[] = {
        {"select VPE from ARTIKEL2 where NR = 17", "1"},
        {"select BESTELDIRECT from ARTIKEL2 where NR = 17", "0"},
        {"select OMSCHR from ARTIKEL2 where NR = 17", "Kabel"},
        {"select count(*) from PROJART where FAKTUURNR is null", "1"},
        {"select FAKTUURNR from PROJART where OMSCHR = 'klaar'", "12"},
        {"select NAAM from DEBIT where FAKTNR = 12", "Klant BV"},
        {"select FPASSWORD from USERS", IsMySQL ? "61758" : ""},
    };
    for (const auto &w : Waarden)
        EXPECT_EQ(waarde(w.sql), w.verwacht) << w.sql;
    // Each renamed column keeps the value written under its old name, including the CR LF inside
    // FDATA.
    if (IsMySQL) {
        EXPECT_EQ(waarde("select FUSER from USERINST"), "PIET");
        EXPECT_EQ(waarde("select FDATA from USERINST"), "[Instellingen]\r\nHints=1");
        EXPECT_EQ(waarde("select FUSER from AGENDA"), "PIET");
        EXPECT_EQ(waarde("select FTYPE from `SQL`"), "S");
        EXPECT_EQ(waarde("select FBLOB from ZELKBLOB"), "png");
        // Both narrowed DATUM columns are widened back and lengthened text columns reach their
        // current sizes.
        EXPECT_EQ(kolomtype("PROJART", "DATUM"), "datetime");
        EXPECT_EQ(kolomtype("HPROJART", "DATUM"), "datetime");
        EXPECT_EQ(kolomtype("ARTIKEL2", "ARTNR1"), "varchar(25)");
        for (const char *kolom :
             {"TEMPVERK.VERKOPER", "VERKOOP2.VERKOPER", "PROJECT.DOOR", "HPROJECT.DOOR"})
            EXPECT_EQ(kolomtype(QString(kolom).section('.', 0, 0), QString(kolom).section('.', 1)),
                      "varchar(20)")
                << kolom;
        EXPECT_EQ(kolomtype("ZELKBLOB", "Naam"), "varchar(30)");
        EXPECT_EQ(kolomtype("USERS", "FPASSWORD"), "varchar(128)");
        EXPECT_EQ(kolomtype("BESTEL", "OMSCHR"), "varchar(40)");
    } else {
        // The Firebird ZELKBLOB was recreated with NAAM varchar(10) and must come back at length
        // 30, keeping its row.
        EXPECT_EQ(kolomtype("ZELKBLOB", "NAAM"), "37(30)"); // varchar(30)
        EXPECT_EQ(waarde("select NAAM from ZELKBLOB"), "Logo");
        // 46000.5 is exact in single precision, so the widened double still reads back as
        // "46000.5".
        EXPECT_EQ(kolomtype("LOG", "DATUMTIJD"), "27(0)"); // double precision, was float
        EXPECT_EQ(waarde("select DATUMTIJD from LOG"), "46000.5");
    }
    // The upgrade runs without showing the user anything.
    EXPECT_TRUE(meldingenLog->getoond.isEmpty()) << meldingenLog->getoond.join('\n').toStdString();

    // The second connection must run no ALTER at all, and every column type and row must be
    // exactly as the first upgrade left them.
    EXPECT_EQ(verbindEnTelWijzigingen(), 0);
    EXPECT_EQ(momentopname(), na);
    EXPECT_TRUE(meldingenLog->getoond.isEmpty()) << meldingenLog->getoond.join('\n').toStdString();

    // A set article takes a second component once the old key is gone.
    EXPECT_EQ(scratch->exec("INSERT INTO SETART VALUES (5, 8)"), "");
}

// Currency codes have three characters; an older purchase-currency column of two is widened
// and keeps its codes.
TEST_P(WerkTabellenBijTest, PurchaseCurrencyTakesThreeCharacters)
{
    // On Firebird the column is dropped and added again as char(2); on MySQL it is modified in
    // place.
    if (IsMySQL)
        voer({"ALTER TABLE ARTIKEL2 MODIFY INKVALUTA char(2) DEFAULT NULL"});
    else
        voer({"ALTER TABLE ARTIKEL2 DROP INKVALUTA", "ALTER TABLE ARTIKEL2 ADD INKVALUTA char(2)"});
    // A two-letter code stored before the upgrade must survive the widening.
    voer({"INSERT INTO ARTIKEL2 (NR, OMSCHR, INKVALUTA) VALUES (17, 'Kabel', 'US')"});
    // Firebird renders the type as code 14 with the length in parentheses, as kolomtype builds it.
    EXPECT_EQ(kolomtype("ARTIKEL2", "INKVALUTA"), IsMySQL ? "char(2)" : "14(2)");
    verbindEnTelWijzigingen();
    EXPECT_EQ(kolomtype("ARTIKEL2", "INKVALUTA"), IsMySQL ? "char(3)" : "14(3)");
    // char(3) may pad the old value to "US "; waarde trims it, so the comparison still holds.
    EXPECT_EQ(waarde("select INKVALUTA from ARTIKEL2 where NR = 17"), "US");
    voer({"UPDATE ARTIKEL2 SET INKVALUTA = 'USD' WHERE NR = 17"});
    EXPECT_EQ(waarde("select INKVALUTA from ARTIKEL2 where NR = 17"), "USD");
    // Once widened, the column is not altered again.
    EXPECT_EQ(verbindEnTelWijzigingen(), 0);
}

// A freshly created database is already complete: the upgrade changes no column.
TEST_P(WerkTabellenBijTest, FreshDatabaseNeedsNoChange)
{
    // A snapshot of the tables exactly as MaakTabellen made them.
    const Momentopname vooraf = momentopname();
    EXPECT_EQ(verbindEnTelWijzigingen(), 0);
    EXPECT_EQ(momentopname(), vooraf);
    EXPECT_TRUE(meldingenLog->getoond.isEmpty()) << meldingenLog->getoond.join('\n').toStdString();
    // A set article has as many components as it needs.
    EXPECT_EQ(scratch->exec("INSERT INTO SETART VALUES (1, 2)"), "");
    // Two rows with the same SETARTIKEL are accepted, so a fresh SETART has no key on that column.
    EXPECT_EQ(scratch->exec("INSERT INTO SETART VALUES (1, 3)"), "");
}

// The lists' sort and look-up columns have their indexes in a new database, and an older
// database gets them at connection without a change to its columns or rows; a column whose
// values an older version let repeat gets no primary key and keeps its rows.
TEST_P(WerkTabellenBijTest, ListsHaveTheIndexesTheySortAndSelectBy)
{
    // mysqlWeg and firebirdWeg drop the index on their server; each table below fills only its own
    // server's statement, and the member left out of the braces is a null pointer.
    struct Index
    {
        const char *tabel, *naam, *mysqlWeg, *firebirdWeg;
    };
    const Index mysql[] = {
        {"ARTIKEL2", "PRIMARY", "ALTER TABLE ARTIKEL2 DROP PRIMARY KEY"},
        {"KLANTEN", "PRIMARY", "ALTER TABLE KLANTEN DROP PRIMARY KEY"},
        {"PROJECT", "PRIMARY", "ALTER TABLE PROJECT DROP PRIMARY KEY"},
        {"PROJART", "NUMMER", "DROP INDEX NUMMER ON PROJART"},
        {"DEBIT", "BETAALD", "DROP INDEX BETAALD ON DEBIT"},
        {"VERKOOP2", "DATUMTIJD", "DROP INDEX DATUMTIJD ON VERKOOP2"},
        {"HPROJECT", "KLANTNAAM", "DROP INDEX KLANTNAAM ON HPROJECT"},
        {"HPROJECT", "KLANTNR", "DROP INDEX KLANTNR ON HPROJECT"},
        {"HPROJECT", "OMSCHR", "DROP INDEX OMSCHR ON HPROJECT"},
        {"HPROJECT", "ORDERNR", "DROP INDEX ORDERNR ON HPROJECT"},
    };
    const Index firebird[] = {
        {"PROJECT", "IXNUMMERPROJECTAF", nullptr, "DROP INDEX ixNummerprojectAf"},
        {"LOG", "IXLOGDATUMTIJD", nullptr, "DROP INDEX ixLogDatumTijd"},
        {"LOG", "IXLOGDATUMTIJDAF", nullptr, "DROP INDEX ixLogDatumTijdAf"},
        {"AGENDA", "IXSTARTDATUMAF", nullptr, "DROP INDEX ixStartdatumAf"},
        {"UITGAVEN", "IXUITGAVENNR", nullptr, "DROP INDEX ixUitgavenNr"},
        {"UITGAVEN", "IXUITGAVENNRAF", nullptr, "DROP INDEX ixUitgavenNrAf"},
        {"NOTITIES", "IXNOTITIESDATUM", nullptr, "DROP INDEX ixNotitiesDatum"},
    };
    // Counts catalogue rows for the index. MySQL lists one row per indexed column, so the count
    // can be above 1, hence the comparison with "0". Firebird's query takes the index name first,
    // so the arguments are swapped.
    const auto heeft = [this](const Index &i) {
        return waarde(IsMySQL ? QString("select count(*) from information_schema.statistics where "
                                        "table_schema = database() and table_name = '%1' and "
                                        "index_name = '%2'")
                                    .arg(i.tabel, i.naam)
                              : QString("select count(*) from RDB$INDICES where RDB$INDEX_NAME = "
                                        "'%1' and RDB$RELATION_NAME = '%2'")
                                    .arg(i.naam, i.tabel)) != "0";
    };
    // Picks the list for the server under test; both have the same element type, so one loop
    // serves both.
    const std::span<const Index> indexen = IsMySQL ? std::span<const Index>(mysql)
                                                   : std::span<const Index>(firebird);
    // Each index must exist in the new database and is then dropped, which gives the older
    // database the connection must repair.
    for (const Index &i : indexen) {
        EXPECT_TRUE(heeft(i)) << i.tabel << " " << i.naam << " in a new database";
        voer({IsMySQL ? i.mysqlWeg : i.firebirdWeg});
    }
    // The repeated KLANTNR 3 is possible only because KLANTEN's primary key was just dropped; the
    // upgrade must keep both rows.
    voer({"INSERT INTO ARTIKEL2 (NR, OMSCHR) VALUES (7, 'Kabel')",
          "INSERT INTO KLANTEN (KLANTNR, NAAM) VALUES (3, 'Jansen')",
          "INSERT INTO KLANTEN (KLANTNR, NAAM) VALUES (3, 'Bakker')"});
    // Indexes are not part of the snapshot, so adding them must leave it equal.
    const Momentopname vooraf = momentopname();
    verbindEnTelWijzigingen();
    for (const Index &i : indexen)
        EXPECT_EQ(heeft(i), std::string(i.tabel) != "KLANTEN") << i.tabel << " " << i.naam;
    EXPECT_EQ(momentopname(), vooraf);
    EXPECT_TRUE(meldingenLog->getoond.isEmpty()) << meldingenLog->getoond.join('\n').toStdString();
    if (IsMySQL) {
        // The articles list is read in its key's order, without sorting the table first.
        QSqlQuery uitleg(scratch->db());
        // MySQL's explain reports "filesort" in Extra when it must sort the rows itself; without
        // it, the rows are read in primary-key order.
        ASSERT_TRUE(uitleg.exec("explain select * from ARTIKEL2 order by NR") && uitleg.next());
        EXPECT_FALSE(uitleg.record().value("Extra").toString().contains("filesort"));
    }
}

// Columns are found whatever their case or the blanks a fixed-width catalogue adds.
TEST_P(WerkTabellenBijTest, VeldBestaatIgnoresCase)
{
    // Connects first, as VeldBestaat takes no connection of its own.
    verbindEnTelWijzigingen();
    EXPECT_TRUE(VeldBestaat("PrijsBer", "GROEPEN"));
    EXPECT_TRUE(VeldBestaat("fpassword", "USERS"));
    // Only the case and blanks are ignored: "Password" does not match the column FPASSWORD.
    EXPECT_FALSE(VeldBestaat("Password", "USERS"));
    // An unknown table gives false rather than an error.
    EXPECT_FALSE(VeldBestaat("NR", "GEENTABEL"));
}

ZELK_ON_BOTH_SERVERS(WerkTabellenBijTest);
