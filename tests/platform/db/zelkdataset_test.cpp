#include "platform/db/zelkdataset.h"

#include "platform/db/sqltrace.h"
#include "support/dbtest.h"

#include <QSqlQuery>

namespace {

class ZelkDatasetTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *sql :
             {"CREATE TABLE KLANT (NR INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(40), CODE "
              "CHAR(5), "
              "SALDO DOUBLE PRECISION DEFAULT 0, LAND VARCHAR(10) DEFAULT 'NL')",
              "CREATE TABLE NOTITIE (TEKST VARCHAR(20), N INTEGER)",
              "INSERT INTO KLANT (NR, NAAM, CODE, SALDO) VALUES (1, 'Jansen', 'AB', 10.5)",
              "INSERT INTO KLANT (NR, NAAM, CODE, SALDO) VALUES (2, 'de Vries', 'CD', 0)",
              "INSERT INTO KLANT (NR, NAAM, CODE, SALDO) VALUES (3, 'Bakker', 'EF', -2)",
              "INSERT INTO NOTITIE VALUES ('x', 1)", "INSERT INTO NOTITIE VALUES ('x', 1)",
              "INSERT INTO NOTITIE VALUES ('y', 2)"}) {
            ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString()) << sql;
        }
    }
    std::unique_ptr<ZelkDataset> openSet(const QString &sql, bool live = true)
    {
        auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
        ds->setSql(sql);
        ds->setReadOnly(!live);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(sql));
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
};

TEST_P(ZelkDatasetTest, NavigatesLocatesAndTrimsFixedWidthTexts)
{
    auto ds = openSet(
        QStringLiteral("select * from KLANT where NR >= :nr and NR <= :NR + 10 order by NR"),
        false);
    EXPECT_EQ(ds->paramCount(), 1);
    ds->setParamValue(QStringLiteral("Nr"), 2);
    ASSERT_TRUE(ds->open());
    EXPECT_EQ(ds->recordCount(), 2);
    QStringList names;
    for (ds->first(); !ds->eof(); ds->next())
        names << ds->fieldByName(QStringLiteral("naam")).asString();
    EXPECT_EQ(names, QStringList({"de Vries", "Bakker"}));
    ds->prior();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), 2);
    ds->prior();
    EXPECT_TRUE(ds->bof());
    EXPECT_TRUE(ds->locate(QStringLiteral("NAAM"), {QStringLiteral("BAKKER")},
                           ZelkDataset::CaseInsensitive));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("code")).asString(), QStringLiteral("EF"));
    // Lengths in characters, as a user types them, not in bytes of the character set.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NAAM")).length(), 40);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODE")).length(), 5);
    EXPECT_FALSE(ds->locate(QStringLiteral("NAAM"), {QStringLiteral("BAKKER")}));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("unknown")).isNull());
    EXPECT_FALSE(ds->edit()) << "a read-only dataset refuses edits";
}

TEST_P(ZelkDatasetTest, EditsInsertsAndDeletesByPrimaryKey)
{
    auto ds = openSet(QStringLiteral("select NR, NAAM, SALDO, LAND from KLANT order by NR"));
    ASSERT_TRUE(ds->locate(QStringLiteral("NR"), {2}));
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Crème €")));
    EXPECT_EQ(ds->state(), ZelkDataset::State::Edit);
    ds->next(); // leaving the row posts it
    EXPECT_EQ(ds->state(), ZelkDataset::State::Browse);

    ASSERT_TRUE(ds->append());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("LAND")).asString(), QStringLiteral("NL"))
        << "column default";
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SALDO")).value().typeId(), QMetaType::Double)
        << "typed as the column";
    ds->fieldByName(QStringLiteral("NR")).setValue(9);
    ds->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Nieuw"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();

    ASSERT_TRUE(ds->locate(QStringLiteral("NR"), {1}));
    ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), 2);

    EXPECT_EQ(column(QStringLiteral("select NAAM from KLANT order by NR")),
              QStringList({"Crème €", "Bakker", "Nieuw"}));
    EXPECT_EQ(column(QStringLiteral("select LAND from KLANT where NR = 9")), QStringList({"NL"}));
}

// Opened for appending, a dataset reads none of the rows yet knows the columns, the defaults and
// the parameters of its statement, and writes what is appended.
TEST_P(ZelkDatasetTest, OpensForAppendingWithoutReadingRows)
{
    struct Case
    {
        const char *sql;
        QVariant param;
    } cases[] = {
        {"select * from KLANT ", {}},
        {"select * from KLANT where NR = :N1", 4},
    };
    int nr = 10;
    for (const Case &c : cases) {
        ZelkDataset ds(scratch->connectionName());
        ds.setSql(QString::fromLatin1(c.sql));
        ds.setReadOnly(false);
        if (c.param.isValid())
            ds.setParamValue(0, c.param);
        ASSERT_TRUE(ds.openForAppend()) << ds.lastError().toStdString();
        EXPECT_EQ(ds.recordCount(), 0) << c.sql;
        EXPECT_EQ(ds.fieldCount(), 5) << c.sql;
        ASSERT_TRUE(ds.append());
        EXPECT_EQ(ds.fieldByName(QStringLiteral("LAND")).asString(), QStringLiteral("NL")) << c.sql;
        ASSERT_TRUE(ds.fieldByName(QStringLiteral("NR")).setValue(++nr));
        ASSERT_TRUE(ds.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("XY")));
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        EXPECT_EQ(ds.recordCount(), 1) << c.sql;
        // An ordinary open reads the rows again.
        ASSERT_TRUE(ds.open());
        EXPECT_EQ(ds.recordCount(), c.param.isValid() ? 0 : 4) << c.sql;
    }
    EXPECT_EQ(column(QStringLiteral("select CODE from KLANT where NR > 10 order by NR")),
              QStringList({"XY", "XY"}));
}

TEST_P(ZelkDatasetTest, TableWithoutKeyChangesExactlyOneRow)
{
    auto ds = openSet(QStringLiteral("select * from NOTITIE order by TEKST"));
    ASSERT_EQ(ds->recordCount(), 3);
    ds->first();
    ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
    EXPECT_EQ(column(QStringLiteral("select TEKST from NOTITIE order by TEKST")),
              QStringList({"x", "y"}));

    ds->first();
    ds->fieldByName(QStringLiteral("N")).setValue(5);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(column(QStringLiteral("select N from NOTITIE order by TEKST")),
              QStringList({"5", "2"}));

    // Another workstation removed the row meanwhile: the edit must fail, not pass silently.
    ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM NOTITIE WHERE TEKST = 'y'")), QString());
    ds->last();
    ds->fieldByName(QStringLiteral("N")).setValue(7);
    EXPECT_FALSE(ds->post());
    ds->cancel();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("N")).asInteger(), 2);
}

// A row edited and posted, then edited and posted again: the second change must find the row
// as the first one left it, with and without a primary key, also a row that was appended.
TEST_P(ZelkDatasetTest, SameRowEditedAndPostedTwice)
{
    auto notities = openSet(QStringLiteral("select * from NOTITIE order by TEKST"));
    notities->last(); // ('y', 2)
    for (const int n : {5, 6}) {
        notities->fieldByName(QStringLiteral("N")).setValue(n);
        ASSERT_TRUE(notities->post()) << n << notities->lastError().toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("select N from NOTITIE where TEKST = 'y'")),
              QStringList({"6"}));

    auto klanten = openSet(QStringLiteral("select NR, NAAM from KLANT order by NR"));
    ASSERT_TRUE(klanten->locate(QStringLiteral("NR"), {3}));
    klanten->fieldByName(QStringLiteral("NR")).setValue(30); // the key itself changes
    ASSERT_TRUE(klanten->post()) << klanten->lastError().toStdString();
    klanten->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Bakker & Zn"));
    ASSERT_TRUE(klanten->post()) << klanten->lastError().toStdString();

    ASSERT_TRUE(klanten->append());
    klanten->fieldByName(QStringLiteral("NR")).setValue(40);
    klanten->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Eerst"));
    ASSERT_TRUE(klanten->post()) << klanten->lastError().toStdString();
    klanten->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Daarna"));
    ASSERT_TRUE(klanten->post()) << klanten->lastError().toStdString();
    EXPECT_EQ(column(QStringLiteral("select NR from KLANT where NR > 2 order by NR")),
              QStringList({"30", "40"}));
    EXPECT_EQ(column(QStringLiteral("select NAAM from KLANT where NR > 2 order by NR")),
              QStringList({"Bakker & Zn", "Daarna"}));
}

TEST_P(ZelkDatasetTest, HooksCanRefuseAndFillNewRows)
{
    auto ds = openSet(QStringLiteral("select NR, NAAM from KLANT order by NR"));
    int scrolls = 0;
    ds->afterScroll = [&] { ++scrolls; };
    ds->beforeDelete = [] { return false; };
    ds->onNewRecord = [&] { ds->fieldByName(QStringLiteral("NR")).setValue(42); };
    ds->beforePost = [&] { return !ds->fieldByName(QStringLiteral("NAAM")).isNull(); };

    EXPECT_FALSE(ds->deleteRecord());
    EXPECT_EQ(ds->recordCount(), 3);
    ds->next();
    EXPECT_EQ(scrolls, 1);

    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), 42);
    EXPECT_FALSE(ds->post()) << "refused without a name";
    ds->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Veertig"));
    EXPECT_TRUE(ds->post());
    EXPECT_EQ(column(QStringLiteral("select NAAM from KLANT where NR = 42")),
              QStringList({"Veertig"}));
}

TEST_P(ZelkDatasetTest, DetailsFollowTheirMaster)
{
    ASSERT_EQ(
        scratch->exec(QStringLiteral("CREATE TABLE REGEL (KLANTNR INTEGER, OMS VARCHAR(20))")),
        QString());
    for (const char *sql :
         {"INSERT INTO REGEL VALUES (1, 'a')", "INSERT INTO REGEL VALUES (1, 'b')",
          "INSERT INTO REGEL VALUES (2, 'c')"})
        ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString());
    auto master = openSet(QStringLiteral("select NR from KLANT order by NR"), false);

    auto byParam = std::make_unique<ZelkDataset>(scratch->connectionName());
    byParam->setSql(QStringLiteral("select OMS from REGEL where KLANTNR = :nr order by OMS"));
    byParam->setParamSource(master.get());
    ASSERT_TRUE(byParam->open());
    EXPECT_EQ(byParam->recordCount(), 2);

    auto byField = std::make_unique<ZelkDataset>(scratch->connectionName());
    byField->setSql(QStringLiteral("select * from REGEL where KLANTNR = :KLANTNR order by OMS"));
    byField->setReadOnly(false);
    byField->setMasterSource(master.get(), QStringLiteral("NR"), QStringLiteral("KLANTNR"));
    ASSERT_TRUE(byField->open());
    EXPECT_EQ(byField->recordCount(), 2);

    master->next();
    EXPECT_EQ(byParam->recordCount(), 1);
    EXPECT_EQ(byParam->fieldByName(QStringLiteral("OMS")).asString(), QStringLiteral("c"));
    EXPECT_EQ(byField->recordCount(), 1);
    ASSERT_TRUE(byField->append());
    EXPECT_EQ(byField->fieldByName(QStringLiteral("KLANTNR")).asInteger(), 2)
        << "new detail row belongs to the master";
    byField->fieldByName(QStringLiteral("OMS")).setValue(QStringLiteral("d"));
    ASSERT_TRUE(byField->post());
    master->next();
    EXPECT_EQ(byParam->recordCount(), 0);
    EXPECT_EQ(byField->recordCount(), 0);
    EXPECT_EQ(column(QStringLiteral("select OMS from REGEL where KLANTNR = 2 order by OMS")),
              QStringList({"c", "d"}));
}

TEST_P(ZelkDatasetTest, LongTextsTravelAsTextBlobs)
{
    const QString type =
        scratch->isMySQL() ? QStringLiteral("LONGTEXT") : QStringLiteral("BLOB SUB_TYPE TEXT");
    ASSERT_EQ(
        scratch->exec(QStringLiteral("CREATE TABLE DOC (NAAM VARCHAR(10), TEKST %1)").arg(type)),
        QString());
    const QString lang = QStringLiteral("Crème brûlée € ").repeated(2000);
    {
        auto ds = openSet(QStringLiteral("select * from DOC"));
        ASSERT_TRUE(ds->append());
        ds->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("a"));
        ds->fieldByName(QStringLiteral("TEKST")).setValue(lang);
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    }
    auto ds = openSet(QStringLiteral("select * from DOC"));
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("TEKST")).asString(), lang);
    EXPECT_LE(ds->fieldByName(QStringLiteral("TEKST")).length(), 0) << "no limit on a blob";
    // No key: the row is found by its other columns, the blob is left out of the comparison.
    ds->fieldByName(QStringLiteral("TEKST")).setValue(QStringLiteral("kort"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(column(QStringLiteral("select TEKST from DOC")), QStringList({"kort"}));
}

// A row keeps what its blob holds, not the buffer the driver read it into (Firebird's is 32 KB:
// a list of 50.000 invoices with their texts took gigabytes).
TEST_P(ZelkDatasetTest, TextBlobsKeepOnlyTheirOwnBytes)
{
    const QString type =
        scratch->isMySQL() ? QStringLiteral("LONGTEXT") : QStringLiteral("BLOB SUB_TYPE TEXT");
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE DOC (TEKST %1)").arg(type)), QString());
    ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO DOC VALUES ('%1')")
                                .arg(QStringLiteral("regel ").repeated(50))),
              QString());
    auto ds = openSet(QStringLiteral("select TEKST from DOC"), false);
    const QVariant v = ds->valueAt(0, 0);
    const qsizetype capaciteit = v.typeId() == QMetaType::QByteArray ? v.toByteArray().capacity()
                                                                      : v.toString().capacity();
    EXPECT_LE(capaciteit, 400) << v.typeName();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("TEKST")).asString(),
              QStringLiteral("regel ").repeated(50));
}

// A long list is read as it is needed: opening reads one batch, and counting, Last, Locate,
// reading further down, editing there and appending all see every row exactly once.
// Customers 10 and on, after the three of every test.
void voegKlantenToe(QSqlDatabase db, int aantal)
{
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO KLANT (NR, NAAM) VALUES (?, ?)")));
    for (int nr = 10; nr < 10 + aantal; ++nr) {
        q.addBindValue(nr);
        q.addBindValue(QStringLiteral("Klant %1").arg(nr));
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(db.commit());
}

TEST_P(ZelkDatasetTest, LongListsAreReadAsTheyAreNeeded)
{
    const int n = 3 * ZelkDataset::FetchBatch + 10;
    voegKlantenToe(scratch->db(), n);
    const int totaal = n + 3;
    auto ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
    EXPECT_TRUE(ds->canFetchMore());

    // Walking row by row reads on.
    int gelopen = 0;
    for (ds->first(); !ds->eof(); ds->next())
        ++gelopen;
    EXPECT_EQ(gelopen, totaal);

    ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    ASSERT_TRUE(ds->locate(QStringLiteral("NR"), {QVariant(10 + n - 5)}));
    EXPECT_EQ(ds->recNo(), totaal - 5);
    ASSERT_TRUE(ds->edit());
    ds->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Ver weg"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(column(QStringLiteral("select NAAM from KLANT where NR = %1").arg(10 + n - 5)),
              QStringList{"Ver weg"});

    ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    EXPECT_EQ(ds->valueAt(2 * ZelkDataset::FetchBatch + 1, 0).toInt(),
              2 * ZelkDataset::FetchBatch + 8); // rows 1..3 first, then 10 on
    ds->last();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), 10 + n - 1);
    EXPECT_FALSE(ds->canFetchMore());

    // Appending on a half-read list puts the row after all the others.
    ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    EXPECT_EQ(ds->recordCount(), totaal);
    ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("NR")).setValue(100000);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->recNo(), totaal);
    EXPECT_EQ(ds->recordCount(), totaal + 1);

    // Deleting the last row read so far makes the next one current, read for it.
    ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    ASSERT_TRUE(ds->setRecNo(ZelkDataset::FetchBatch - 1));
    ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->recNo(), ZelkDataset::FetchBatch - 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), ZelkDataset::FetchBatch + 7);
}

TEST_P(ZelkDatasetTest, ANewRowNobodyTypedInIsDroppedWhenItsRowIsLeft)
{
    auto ds = openSet(QStringLiteral("select TEKST, N from NOTITIE"));
    ds->onNewRecord = [&] { ds->fieldByName(QStringLiteral("N")).setValue(9); };
    ASSERT_TRUE(ds->append());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("N")).asInteger(), 9);
    ds->first();
    EXPECT_FALSE(ds->isEditing());
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(column(QStringLiteral("select count(*) from NOTITIE")), QStringList{"3"});

    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("TEKST")).setValue(QStringLiteral("z"));
    ds->first();
    EXPECT_EQ(column(QStringLiteral("select N from NOTITIE where TEKST = 'z'")), QStringList{"9"});
}

// A refresh reads again as far as the row the user was on, not the whole list.
TEST_P(ZelkDatasetTest, ARefreshReadsWhatTheViewShowed)
{
    voegKlantenToe(scratch->db(), 3 * ZelkDataset::FetchBatch);
    auto ds = openSet(QStringLiteral("select * from KLANT order by NR"));
    ASSERT_TRUE(ds->setRecNo(5));
    ASSERT_TRUE(ds->refresh()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->recNo(), 5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NR")).asInteger(), 12);
    EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
}

// A list that opens on its last row reads from its end: one batch, in the list's own order, and
// the earlier rows as the user moves up to them.
TEST_P(ZelkDatasetTest, AListReadFromItsEndShowsItsOwnOrder)
{
    const int n = 3 * ZelkDataset::FetchBatch;
    voegKlantenToe(scratch->db(), n);
    const int laatste = 10 + n - 1;
    auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
    ds->setSql(QStringLiteral("select NR, NAAM from KLANT order by NR"));
    ds->setReverseSql(QStringLiteral("select NR, NAAM from KLANT order by NR desc"));
    ds->setReadOnly(false);
    ASSERT_TRUE(ds->open()) << ds->lastError().toStdString();
    const auto nr = [&ds] { return ds->fieldByName(QStringLiteral("NR")).asInteger(); };
    EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
    EXPECT_EQ(nr(), laatste);
    EXPECT_EQ(ds->recNo(), ZelkDataset::FetchBatch - 1);
    EXPECT_EQ(ds->valueAt(0, 0).toInt(), laatste - ZelkDataset::FetchBatch + 1);
    EXPECT_FALSE(ds->canFetchMore());
    EXPECT_TRUE(ds->canFetchEarlier());
    ds->last();
    EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);

    // Moving up past the first row read reads the batch before it.
    ASSERT_TRUE(ds->setRecNo(0));
    EXPECT_EQ(nr(), laatste - ZelkDataset::FetchBatch + 1);
    EXPECT_EQ(ds->fetchedCount(), 2 * ZelkDataset::FetchBatch);
    ds->prior();
    EXPECT_EQ(nr(), laatste - ZelkDataset::FetchBatch);
    for (int r = 1; r < ds->fetchedCount(); ++r)
        ASSERT_LT(ds->valueAt(r - 1, 0).toInt(), ds->valueAt(r, 0).toInt()) << r;

    // Found from the end; a new row goes after the last without reading the rest.
    ASSERT_TRUE(ds->locate(QStringLiteral("NR"), {laatste - 2}));
    EXPECT_EQ(ds->recNo(), ds->fetchedCount() - 3);
    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("NR")).setValue(100000);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->valueAt(ds->fetchedCount() - 2, 0).toInt(), laatste);
    EXPECT_EQ(ds->fetchedCount(), 2 * ZelkDataset::FetchBatch + 1);

    // The start is read from the start; counting reads everything.
    ds->first();
    EXPECT_EQ(nr(), 1);
    EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
    ds->last();
    EXPECT_EQ(nr(), 100000);
    EXPECT_EQ(ds->recordCount(), n + 4);
    EXPECT_EQ(nr(), 100000);
    EXPECT_TRUE(ds->locate(QStringLiteral("NR"), {2}));
}

// Rows added and removed elsewhere while a long list is read, before the place it has reached:
// whatever the order (a unique number, a column many rows share, a table read as stored), every
// row nobody touched is in the list exactly once, in its place, and a changed row at most once.
// Each case also removes the very row the list stopped at.
TEST_P(ZelkDatasetTest, RowsChangedElsewhereWhileAListIsReadAreNeitherRepeatedNorLost)
{
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE REGEL (GROEP INTEGER, N INTEGER)")),
              QString());
    const int n = 3 * ZelkDataset::FetchBatch;
    voegKlantenToe(scratch->db(), n);
    {
        ASSERT_TRUE(scratch->db().transaction());
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO REGEL (GROEP, N) VALUES (?, ?)")));
        // Groups of 100 rows, and every second row twice, so that rows read as stored repeat.
        for (int i = 0; i < n; ++i) {
            for (int keer = 0; keer < 1 + i % 2; ++keer) {
                q.addBindValue(i / 100);
                q.addBindValue(i);
                ASSERT_TRUE(q.exec());
            }
        }
        ASSERT_TRUE(scratch->db().commit());
    }
    struct Geval
    {
        const char *sql;
        const char *tabel;
        const char *id;         // tells the rows apart
        const char *gesorteerd; // the column the list is sorted by, if any
        // Each removes rows read and, where the list is sorted, adds a row before them.
        const char *eerder;
        const char *daarna;
        const char *vanAchteren = nullptr; // the same rows from the last: the list opens there
    };
    const Geval gevallen[] = {
        {"select * from KLANT order by NR", "KLANT", "NR", "NR",
         "delete from KLANT where NR between 10 and 14; "
         "insert into KLANT (NR, NAAM) values (4, 'nieuw')",
         "delete from KLANT where NR between 20 and 22; "
         "insert into KLANT (NR, NAAM) values (5, 'nieuw')"},
        {"select N, GROEP from REGEL r order by r.GROEP", "REGEL", "N", "GROEP",
         "delete from REGEL where N between 1 and 3; insert into REGEL (GROEP, N) values (0, -1)",
         "delete from REGEL where N between 5 and 6; insert into REGEL (GROEP, N) values (0, -2)"},
        {"select * from REGEL", "REGEL", "N", nullptr, "delete from REGEL where N between 1 and 3",
         "delete from REGEL where N between 5 and 6"},
        {"select NR, NAAM from KLANT order by NR", "KLANT", "NR", "NR",
         "delete from KLANT where NR between 700 and 702; "
         "insert into KLANT (NR, NAAM) values (100000, 'nieuw')",
         "delete from KLANT where NR between 710 and 711; "
         "insert into KLANT (NR, NAAM) values (100001, 'nieuw')",
         "select NR, NAAM from KLANT order by NR desc"},
    };
    for (const Geval &g : gevallen) {
        for (bool laatsteWeg : {false, true}) {
            SCOPED_TRACE(std::string(g.sql) + (laatsteWeg ? ", last row read removed" : ""));
            const QString ids =
                QStringLiteral("select %1 from %2").arg(QLatin1String(g.id), QLatin1String(g.tabel));
            const QStringList voor = column(ids);
            // What is read whole (the only way on Firebird; on MariaDB when the list lost its
            // place).
            int heelGelezen = 0;
            SqlTrace::instance().setActive(true);
            const auto trace = QObject::connect(
                &SqlTrace::instance(), &SqlTrace::traced, [&heelGelezen](const QString &regel) {
                    heelGelezen += regel.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
                                   !regel.contains(QLatin1String("\nlimit "));
                });
            auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
            ds->setSql(QString::fromLatin1(g.sql));
            if (g.vanAchteren)
                ds->setReverseSql(QString::fromLatin1(g.vanAchteren));
            ASSERT_TRUE(ds->open()) << ds->lastError().toStdString();
            ASSERT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
            const int id = ds->findField(QLatin1String(g.id))->index();
            const auto wijzig = [&](const QString &sqls) {
                for (const QString &sql : sqls.split(QLatin1String("; ")))
                    ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString();
            };
            // Before the next batch, and again before the rest.
            wijzig(QString::fromLatin1(g.eerder));
            QString laatste;
            if (laatsteWeg) {
                laatste = ds->valueAt(g.vanAchteren ? 0 : ds->fetchedCount() - 1, id).toString();
                wijzig(QStringLiteral("delete from %1 where %2 = %3")
                           .arg(QLatin1String(g.tabel), QLatin1String(g.id), laatste));
            }
            if (g.vanAchteren)
                ds->fetchEarlier();
            else
                ds->fetchMore();
            wijzig(QString::fromLatin1(g.daarna));
            while (g.vanAchteren ? ds->canFetchEarlier() : ds->canFetchMore()) {
                if (g.vanAchteren)
                    ds->fetchEarlier();
                else
                    ds->fetchMore();
            }
            const int totaal = ds->fetchedCount();
            // MariaDB reads a page at a time and finds its place again after the changes before
            // it, also when the last row read is gone; a table without a key read as stored has
            // no place to find again and is read whole from the start.
            if (GetParam() == ServerKind::MariaDB)
                EXPECT_EQ(heelGelezen, g.gesorteerd ? 0 : 1);
            const QStringList na = column(ids);
            QStringList gelezen;
            for (int r = 0; r < totaal; ++r)
                gelezen << ds->valueAt(r, id).toString();
            for (const QString &x : voor + na) {
                if (voor.count(x) == na.count(x) && x != laatste)
                    ASSERT_EQ(gelezen.count(x), voor.count(x)) << x.toStdString();
                else
                    ASSERT_LE(gelezen.count(x), std::max(voor.count(x), na.count(x)))
                        << x.toStdString();
            }
            if (g.gesorteerd) {
                const int kolom = ds->findField(QLatin1String(g.gesorteerd))->index();
                for (int r = 1; r < totaal; ++r)
                    ASSERT_LE(ds->valueAt(r - 1, kolom).toInt(), ds->valueAt(r, kolom).toInt())
                        << r;
            }
            // Counting reads the rows read a page at a time again, as one statement.
            if (GetParam() == ServerKind::MariaDB && g.gesorteerd) {
                EXPECT_EQ(ds->recordCount(), int(column(ids).size()));
                EXPECT_EQ(heelGelezen, 1);
            }
            QObject::disconnect(trace);
            SqlTrace::instance().setActive(false);
            // The rows added go again, for the next case.
            ds.reset();
            wijzig(QStringLiteral("delete from KLANT where NR between 4 and 5 or NR >= 100000; "
                                  "delete from REGEL where N < 0"));
        }
    }
    // Sorted by a column the rows show under another name: there is no place to find again, so
    // the list is read whole.
    auto ds = openSet(QStringLiteral("select NR as NUMMER, NAAM from KLANT order by NR"), false);
    const QStringList nummers = column(QStringLiteral("select NR from KLANT order by NR"));
    ASSERT_EQ(ds->recordCount(), nummers.size());
    EXPECT_EQ(ds->valueAt(nummers.size() - 1, 0).toString(), nummers.last());
}

ZELK_ON_BOTH_SERVERS(ZelkDatasetTest);

} // namespace
