#include "platform/db/zelkdataset.h"

#include "platform/db/sqltrace.h"
#include "platform/db/zelkconnection.h"
#include "support/dbtest.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <random>

namespace {

// Another workstation: a connection of its own to the same database.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const ScratchDatabase &scratch)
        : m_name(scratch.connectionName() + QStringLiteral("_ander"))
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(scratch.db(), m_name);
        m_ok = db.open() &&
               (!scratch.isMySQL() || exec(QStringLiteral("SET NAMES utf8mb4")).isEmpty());
    }
    ~OtherWorkstation()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    QString exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.prepare(sql))
            return q.lastError().text();
        for (const QVariant &value : values)
            q.addBindValue(value);
        return q.exec() ? QString() : q.lastError().text();
    }

private:
    QString m_name;
    bool m_ok = false;
};

// Names that sort level with others on MariaDB (case, accents, trailing blanks aside) and some
// that do not; a null now and then.
const QStringList Namen = {"Cafe",  "Café",   "CAFE",   "cafe  ",  "Pere", "Père",
                           "PÈRE ", "Strase", "Straße", "Strasse", "Zoë",  "zoe"};

QVariant randomName(std::mt19937 &random)
{
    const int i = int(random() % (Namen.size() + 1));
    return i == Namen.size() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Namen.at(i));
}

QVariant randomNumber(std::mt19937 &random)
{
    const int i = int(random() % 6);
    return i == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(i);
}

class PageReaderTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *sql :
             {"CREATE TABLE PAGINA (ID INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(20), "
              "GETAL INTEGER, EXTRA VARCHAR(20))",
              "CREATE TABLE LOS (ID INTEGER NOT NULL, NAAM VARCHAR(20), GETAL INTEGER, "
              "EXTRA VARCHAR(20))"})
            ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString()) << sql;
    }
    QString fill(const QString &table, int rows, std::mt19937 &random)
    {
        const QString emptied = scratch->exec(QStringLiteral("delete from ") + table);
        if (!emptied.isEmpty())
            return emptied;
        return scratch->fill(
            QStringLiteral("insert into %1 (ID, NAAM, GETAL, EXTRA) values (?, ?, ?, 'x')")
                .arg(table),
            rows, [&random](int i) {
                return QVariantList{i + 1, randomName(random), randomNumber(random)};
            });
    }
    std::unique_ptr<ZelkDataset> openList(const QString &sql, const QString &reverse = {})
    {
        auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
        ds->setSql(sql);
        if (!reverse.isEmpty())
            ds->setReverseSql(reverse);
        ds->setReadOnly(false);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    // Every row's place in the order the server gives `order` (rows level share a place); one
    // place for all without an order.
    QHash<int, int> placesOnServer(const QString &table, const QString &order)
    {
        QHash<int, int> places;
        QSqlQuery q(scratch->db());
        const QString sql =
            order.isEmpty() ? QStringLiteral("select ID, 0 from %1").arg(table)
                            : QStringLiteral("select ID, dense_rank() over (order by %2) from %1")
                                  .arg(table, order);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next())
            places.insert(q.value(0).toInt(), q.value(1).toInt());
        return places;
    }
    static void readToTheEnd(ZelkDataset &ds)
    {
        while (ds.canFetchMore())
            ds.fetchMore();
    }
    static QList<int> idsHeld(const ZelkDataset &ds)
    {
        QList<int> ids;
        for (int r = 0; r < ds.fetchedCount(); ++r)
            ids << ds.valueAt(r, 0).toInt();
        return ids;
    }
};

// The rows of a list compared with an independent select of the server's rows and their places:
// no row twice (by its key; without one, no untouched row twice), the untouched rows in the
// server's order, and every untouched row before the last one held is held.
struct Expectation
{
    bool keyed = true;
    bool ordered = true;
    bool complete = false; // every row is read
};

// `moved`: rows whose sort value changed; a table without a key has nothing to know them by
// when they come again further on, but a row changed otherwise is never held twice.
void expectHeldInOrder(const QList<int> &held, const QHash<int, int> &places,
                       const QSet<int> &touched, const QSet<int> &moved, const Expectation &e)
{
    QHash<int, int> times;
    for (int id : held)
        ++times[id];
    int reached = 0;
    for (int id : held) {
        const bool untouched = !touched.contains(id);
        if (e.keyed || !moved.contains(id)) {
            ASSERT_EQ(times.value(id), 1) << "row " << id << " is held twice";
        }
        if (!untouched)
            continue;
        ASSERT_TRUE(places.contains(id)) << "row " << id << " is not on the server";
        if (e.ordered) {
            ASSERT_GE(places.value(id), reached) << "row " << id << " out of the server's order";
            reached = places.value(id);
        }
    }
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        if (touched.contains(it.key()))
            continue;
        if (e.complete || (e.ordered && it.value() < reached)) {
            ASSERT_EQ(times.value(it.key()), 1) << "row " << it.key() << " is lost";
        }
    }
}

// Reading on a page at a time, interleaved at random with another workstation's inserts, deletes
// and changes (of the sort columns and of others, often of the very row the list read last) and
// with the list's own edits, inserts and deletes: after every step each untouched row is held
// once and in the server's order. The names tie in case, accents and trailing blanks, groups of
// level rows are longer than a page, and nulls sort in among them.
TEST_P(PageReaderTest, EveryUntouchedRowOnceInTheServersOrderWhateverChangesMeanwhile)
{
    OtherWorkstation other(*scratch);
    ASSERT_TRUE(other.ok());
    const unsigned seed = qEnvironmentVariableIsSet("ZELK_SEED")
                              ? qEnvironmentVariable("ZELK_SEED").toUInt()
                              : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (ZELK_SEED=" + std::to_string(seed) +
                 " repeats the run)");
    std::mt19937 random(seed);
    struct Geval
    {
        const char *naam;
        const char *tabel;
        const char *sql;
        const char *volgorde; // as the server orders; none for a table read as stored
        const char *sorteerkolom;
        bool keyed = true;
    };
    const Geval gevallen[] = {
        {"names that tie", "PAGINA", "select ID, NAAM, GETAL, EXTRA from PAGINA order by NAAM",
         "NAAM", "NAAM"},
        {"two columns, nulls, going down", "PAGINA",
         "select ID, NAAM, GETAL, EXTRA from PAGINA p order by p.GETAL desc, NAAM",
         "GETAL desc, NAAM", "GETAL"},
        {"a table without a key", "LOS", "select ID, NAAM, GETAL, EXTRA from LOS order by NAAM",
         "NAAM", "NAAM", false},
        {"no key, by a number going down", "LOS",
         "select ID, NAAM, GETAL, EXTRA from LOS order by GETAL desc, ID", "GETAL desc, ID",
         "GETAL", false},
        {"a whole table", "PAGINA", "select * from PAGINA", nullptr, "NAAM"},
    };
    constexpr int Rijen = 1200, Rondes = 2, Stappen = 45;
    for (const Geval &g : gevallen) {
        for (int ronde = 0; ronde < Rondes; ++ronde) {
            SCOPED_TRACE(std::string(g.naam) + ", round " + std::to_string(ronde));
            const QString tabel = QString::fromLatin1(g.tabel);
            const QString volgorde = g.volgorde ? QString::fromLatin1(g.volgorde) : QString();
            const QString sorteer = QString::fromLatin1(g.sorteerkolom);
            ASSERT_EQ(fill(tabel, Rijen, random), QString());
            auto ds = openList(QString::fromLatin1(g.sql));
            ASSERT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
            QSet<int> touched, moved;
            int nextId = Rijen + 1;
            const Expectation verwacht{g.keyed, g.volgorde != nullptr, false};
            const auto someId = [&] {
                // Often the row the list read last: the place the next page starts from.
                if (random() % 3 == 0 && ds->fetchedCount() > 0)
                    return ds->valueAt(ds->fetchedCount() - 1, 0).toInt();
                return int(random() % (nextId - 1)) + 1;
            };
            const auto newValue = [&] {
                return sorteer == QLatin1String("NAAM") ? randomName(random) : randomNumber(random);
            };
            for (int stap = 0; stap < Stappen; ++stap) {
                const int soort = int(random() % 10);
                std::string wat;
                if (soort < 3) {
                    wat = "read on";
                    ds->fetchMore();
                } else if (soort == 3) {
                    wat = "another inserts";
                    ASSERT_EQ(other.exec(QStringLiteral("insert into %1 (ID, NAAM, GETAL, EXTRA) "
                                                        "values (?, ?, ?, 'y')")
                                             .arg(tabel),
                                         {nextId, randomName(random), randomNumber(random)}),
                              QString());
                    touched.insert(nextId++);
                } else if (soort == 4) {
                    const int id = someId();
                    wat = "another deletes " + std::to_string(id);
                    ASSERT_EQ(
                        other.exec(QStringLiteral("delete from %1 where ID = ?").arg(tabel), {id}),
                        QString());
                    touched.insert(id);
                } else if (soort == 5) {
                    const int id = someId();
                    wat = "another moves " + std::to_string(id);
                    ASSERT_EQ(
                        other.exec(
                            QStringLiteral("update %1 set %2 = ? where ID = ?").arg(tabel, sorteer),
                            {newValue(), id}),
                        QString());
                    touched.insert(id);
                    moved.insert(id);
                } else if (soort == 6) {
                    const int id = someId();
                    wat = "another changes " + std::to_string(id);
                    ASSERT_EQ(other.exec(
                                  QStringLiteral("update %1 set EXTRA = ? where ID = ?").arg(tabel),
                                  {QStringLiteral("z%1").arg(stap), id}),
                              QString());
                    touched.insert(id);
                } else if (ds->fetchedCount() > 0) {
                    ASSERT_TRUE(ds->setRecNo(int(random() % ds->fetchedCount())));
                    const int id = ds->value(0).toInt();
                    // A row another workstation changed or deleted may be refused, never another.
                    const bool mayFail = touched.contains(id);
                    touched.insert(id);
                    bool done = true;
                    if (soort == 7) {
                        wat = "the list moves " + std::to_string(id);
                        ds->fieldByName(sorteer).setValue(newValue());
                        done = ds->post();
                        moved.insert(id);
                    } else if (soort == 8) {
                        wat = "the list inserts " + std::to_string(nextId);
                        ASSERT_TRUE(ds->insert());
                        ds->fieldByName(QStringLiteral("ID")).setValue(nextId);
                        ds->fieldByName(sorteer).setValue(newValue());
                        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
                        touched.insert(nextId++);
                    } else {
                        wat = "the list deletes " + std::to_string(id);
                        done = ds->deleteRecord();
                    }
                    ASSERT_TRUE(done || mayFail) << wat << ": " << ds->lastError().toStdString();
                    ds->cancel();
                }
                SCOPED_TRACE("step " + std::to_string(stap) + ": " + wat);
                ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
                expectHeldInOrder(idsHeld(*ds), placesOnServer(tabel, volgorde), touched, moved,
                                  verwacht);
                if (HasFatalFailure())
                    return;
            }
            // Read on to the end page by page, then counted as one statement.
            while (ds->canFetchMore())
                ds->fetchMore();
            expectHeldInOrder(idsHeld(*ds), placesOnServer(tabel, volgorde), touched, moved,
                              {g.keyed, g.volgorde != nullptr, true});
            ASSERT_FALSE(HasFatalFailure());
            // MariaDB reads the list again, as one statement, for what is counted or printed;
            // Firebird's cursor was one statement from the start.
            const int geteld = ds->recordCount();
            const QHash<int, int> op = placesOnServer(tabel, volgorde);
            if (scratch->isMySQL())
                ASSERT_EQ(geteld, op.size());
            expectHeldInOrder(idsHeld(*ds), op, scratch->isMySQL() ? QSet<int>() : touched,
                              scratch->isMySQL() ? QSet<int>() : moved,
                              {g.keyed, g.volgorde != nullptr, true});
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// A tie group longer than a page at the page's end: the next page starts inside it, and every
// row of it comes, each once.
TEST_P(PageReaderTest, APageStartingInsideARunOfLevelRowsTakesTheRestOfIt)
{
    // 100 rows before, 400 rows level with each other (as MariaDB compares them), 100 after.
    const auto naam = [this](int i) -> QString {
        if (i < 100)
            return QStringLiteral("Appel");
        if (i >= 500)
            return QStringLiteral("Zwaan");
        const QString vormen[] = {QStringLiteral("Père"), QStringLiteral("Pere"),
                                  QStringLiteral("PERE "), QStringLiteral("père")};
        return scratch->isMySQL() ? vormen[i % 4] : QStringLiteral("Pere");
    };
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into PAGINA (ID, NAAM) values (?, ?)"), 600,
                            [&](int i) {
                                return QVariantList{i + 1, naam(i)};
                            }),
              QString());
    auto ds = openList(QStringLiteral("select ID, NAAM from PAGINA order by NAAM"));
    ASSERT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
    ds->fetchMore();
    ds->fetchMore();
    ds->fetchMore();
    EXPECT_FALSE(ds->canFetchMore());
    QList<int> ids = idsHeld(*ds);
    ASSERT_EQ(ids.size(), 600);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(ids.at(i), i + 1);
    for (int r = 0; r < 600; ++r)
        ASSERT_EQ(ds->valueAt(r, 1).toString(), naam(ds->valueAt(r, 0).toInt() - 1)) << r;
    EXPECT_EQ(ds->valueAt(99, 1).toString(), QStringLiteral("Appel"));
    EXPECT_EQ(ds->valueAt(500, 1).toString(), QStringLiteral("Zwaan"));
}

// Another workstation changes the row the list read last (a debtor marked paid) while the list
// holds it, in a table without a key: read to the end, the list holds every row once, in the
// server's order, with the rows level with the page's end going on past it or ending there, and
// when the last row of the table ends a page.
TEST_P(PageReaderTest, ARowChangedElsewhereAtThePageEndComesOnce)
{
    OtherWorkstation other(*scratch);
    ASSERT_TRUE(other.ok());
    struct Geval
    {
        const char *naam;
        const char *sql;
        const char *volgorde;
        int rijen;
        int gelijk; // rows sorted level with each other in a run, at most 4; not a page's divisor
    };
    const Geval gevallen[] = {
        {"a run of level names over the page's end",
         "select ID, NAAM, GETAL, EXTRA from LOS order by NAAM", "NAAM", 600, 3},
        {"going down, every value once", "select ID, NAAM, GETAL, EXTRA from LOS order by ID desc",
         "ID desc", 600, 1},
        {"the table's last row ends the page",
         "select ID, NAAM, GETAL, EXTRA from LOS order by GETAL, NAAM", "GETAL, NAAM",
         ZelkDataset::FetchBatch, 1},
    };
    const QStringList vormen = {QStringLiteral("Père"), QStringLiteral("Pere"),
                                QStringLiteral("PERE "), QStringLiteral("père")};
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from LOS")), QString());
        // Names in runs of `gelijk` that MariaDB sorts level (Firebird apart).
        ASSERT_EQ(
            scratch->fill(
                QStringLiteral("insert into LOS (ID, NAAM, GETAL, EXTRA) values (?, ?, ?, 'x')"),
                g.rijen,
                [&](int i) {
                    const QString naam = g.gelijk == 1 || !scratch->isMySQL()
                                             ? QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0'))
                                             : QStringLiteral("%1 %2")
                                                   .arg(i / g.gelijk, 4, 10, QLatin1Char('0'))
                                                   .arg(vormen.at(i % g.gelijk));
                    return QVariantList{i + 1, naam, i};
                }),
            QString());
        auto ds = openList(QString::fromLatin1(g.sql));
        const int laatste = ds->valueAt(ds->fetchedCount() - 1, 0).toInt();
        ASSERT_EQ(
            other.exec(QStringLiteral("update LOS set EXTRA = 'betaald' where ID = ?"), {laatste}),
            QString());
        readToTheEnd(*ds);
        ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        expectHeldInOrder(idsHeld(*ds),
                          placesOnServer(QStringLiteral("LOS"), QString::fromLatin1(g.volgorde)),
                          {}, {}, {false, true, true});
        EXPECT_EQ(ds->fetchedCount(), g.rijen);
    }
}

// A list without a key sorted by a text, whose first page ends inside a run of names MariaDB sorts
// level: its first screen is one statement, and reading on (after the list's own change or another
// workstation's, or none) holds every row once, in the server's order.
TEST_P(PageReaderTest, AListWithoutAKeySortedByATextShowsItsFirstPageWithOneStatement)
{
    OtherWorkstation other(*scratch);
    ASSERT_TRUE(other.ok());
    struct Geval
    {
        const char *naam;
        const char *wijziging; // by another workstation, before more rows are read
        bool eigen = false;    // the list changes a row it shows itself
    };
    const Geval gevallen[] = {
        {"unchanged", nullptr},
        {"a row shown changed", "update LOS set EXTRA = 'betaald' where ID = 10"},
        {"the last row shown changed", "update LOS set EXTRA = 'betaald' where ID = 256"},
        {"a row shown removed", "delete from LOS where ID = 100"},
        {"a row added before the page's end", "insert into LOS (ID, NAAM) values (9999, '0001')"},
        {"the list's own change", nullptr, true},
    };
    const QStringList vormen = {QStringLiteral("Père"), QStringLiteral("Pere"),
                                QStringLiteral("PERE ")};
    int statements = 0;
    SqlTrace::instance().setActive(true);
    const auto teller = QObject::connect(
        &SqlTrace::instance(), &SqlTrace::traced, [&statements](const QString &regel) {
            statements += !regel.startsWith(QLatin1String("Error"));
        });
    const auto uit = qScopeGuard([&] {
        QObject::disconnect(teller);
        SqlTrace::instance().setActive(false);
    });
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from LOS")), QString());
        // Runs of three names level on MariaDB; the first page's 256th row is inside one.
        ASSERT_EQ(scratch->fill(QStringLiteral("insert into LOS (ID, NAAM, GETAL, EXTRA) "
                                               "values (?, ?, ?, 'x')"),
                                600,
                                [&](int i) {
                                    return QVariantList{i + 1,
                                                        QStringLiteral("%1 %2")
                                                            .arg(i / 3, 4, 10, QLatin1Char('0'))
                                                            .arg(vormen.at(i % 3)),
                                                        i};
                                }),
                  QString());
        statements = 0;
        auto ds = openList(QStringLiteral("select ID, NAAM, GETAL, EXTRA from LOS order by NAAM"));
        EXPECT_EQ(statements, 1);
        ASSERT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
        // Firebird reads on in its open result: the rows as they were when it opened.
        const QHash<int, int> vooraf =
            placesOnServer(QStringLiteral("LOS"), QStringLiteral("NAAM"));
        if (g.wijziging) {
            ASSERT_EQ(other.exec(QString::fromLatin1(g.wijziging)), QString());
        }
        if (g.eigen) {
            ASSERT_TRUE(ds->setRecNo(20));
            ASSERT_TRUE(ds->setValue(3, QStringLiteral("eigen"))) << ds->lastError().toStdString();
            ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        }
        readToTheEnd(*ds);
        ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        const QHash<int, int> op =
            scratch->isMySQL() ? placesOnServer(QStringLiteral("LOS"), QStringLiteral("NAAM"))
                               : vooraf;
        expectHeldInOrder(idsHeld(*ds), op, {}, {}, {false, true, true});
        EXPECT_EQ(ds->fetchedCount(), op.size());
    }
}

// More rows without a sort value than a page holds, in tables with and without a key, going up
// (nulls first) and going down (nulls last): every row comes once, in the server's order.
TEST_P(PageReaderTest, MoreNullsThanAPageHolds)
{
    struct Geval
    {
        const char *naam;
        const char *tabel;
        const char *volgorde;
    };
    const Geval gevallen[] = {
        {"going up", "PAGINA", "GETAL"},
        {"going down", "PAGINA", "GETAL desc"},
        {"two columns going down", "PAGINA", "GETAL desc, NAAM"},
        {"going up, no key", "LOS", "GETAL"},
        {"going down, no key", "LOS", "GETAL desc"},
        {"two columns, no key", "LOS", "NAAM desc, GETAL"},
    };
    constexpr int Rijen = 600; // 400 nulls: more than a page, fewer than all
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString tabel = QString::fromLatin1(g.tabel);
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from ") + tabel), QString());
        ASSERT_EQ(
            scratch->fill(
                QStringLiteral("insert into %1 (ID, NAAM, GETAL) values (?, ?, ?)").arg(tabel),
                Rijen,
                [](int i) {
                    // Two rows of three without a number, the third without a
                    // name: a run of 400 level rows under "NAAM desc, GETAL".
                    const bool leeg = i % 3 != 0;
                    return QVariantList{i + 1,
                                        leeg ? QVariant(QStringLiteral("n"))
                                             : QVariant(QMetaType(QMetaType::QString)),
                                        leeg ? QVariant(QMetaType(QMetaType::Int))
                                             : QVariant(i % 7)};
                }),
            QString());
        auto ds = openList(QStringLiteral("select ID, NAAM, GETAL from %1 order by %2")
                               .arg(tabel, QString::fromLatin1(g.volgorde)));
        readToTheEnd(*ds);
        ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        expectHeldInOrder(idsHeld(*ds), placesOnServer(tabel, QString::fromLatin1(g.volgorde)), {},
                          {}, {true, true, true});
        EXPECT_EQ(ds->fetchedCount(), Rijen);
    }
}

// A list sorted by a column of another table than the result's column of that name, longer
// than a page: every row, in the server's order (console statements come this way). Sorted by
// the result's own column, it is read a page at a time.
TEST_P(PageReaderTest, AColumnQualifiedByAnotherTableIsNotTakenForTheResultsColumn)
{
    for (const char *sql : {"CREATE TABLE RKL (ID INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(20))",
                            "CREATE TABLE RFK (ID INTEGER NOT NULL PRIMARY KEY, KLANT INTEGER)"})
        ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString()) << sql;
    constexpr int Klanten = 100, Facturen = 2000;
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into RKL (ID, NAAM) values (?, ?)"), Klanten,
                            [](int i) {
                                return QVariantList{i + 1, QStringLiteral("k%1").arg(i)};
                            }),
              QString());
    // Invoice numbers run against the customers' numbers.
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into RFK (ID, KLANT) values (?, ?)"), Facturen,
                            [](int i) {
                                return QVariantList{Facturen - i, i % Klanten + 1};
                            }),
              QString());
    struct Geval
    {
        const char *sql;
        const char *volgorde; // the same order, by the result's columns
    };
    const Geval gevallen[] = {
        {"select f.ID, f.KLANT from RKL k join RFK f on f.KLANT = k.ID order by k.ID", "KLANT"},
        {"select f.ID, f.KLANT from RKL k join RFK f on f.KLANT = k.ID order by k.ID desc, f.ID",
         "KLANT desc, ID"},
        {"select f.ID, f.KLANT from RKL k join RFK f on f.KLANT = k.ID order by f.ID", "ID"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.sql);
        auto ds = openList(QString::fromLatin1(g.sql));
        ASSERT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
        readToTheEnd(*ds);
        ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        expectHeldInOrder(idsHeld(*ds),
                          placesOnServer(QStringLiteral("RFK"), QString::fromLatin1(g.volgorde)),
                          {}, {}, {true, true, true});
        EXPECT_EQ(ds->fetchedCount(), Facturen);
    }
}

// A next page the server refuses (here an option it takes only in a statement of its own) does
// not end the list: it is read whole, without an error.
TEST_P(PageReaderTest, ANextPageTheServerRefusesHasTheListReadWhole)
{
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into PAGINA (ID, NAAM) values (?, ?)"), 600,
                            [](int i) {
                                return QVariantList{i + 1, QStringLiteral("n%1").arg(i % 50)};
                            }),
              QString());
    for (const char *tabel : {"PAGINA", "LOS"}) {
        SCOPED_TRACE(tabel);
        if (QString::fromLatin1(tabel) == QLatin1String("LOS")) {
            ASSERT_EQ(scratch->exec(QStringLiteral("insert into LOS select * from PAGINA")),
                      QString());
        }
        const QString optie =
            scratch->isMySQL() ? QStringLiteral("SQL_CALC_FOUND_ROWS ") : QString();
        auto ds = openList(QStringLiteral("select %1ID, NAAM from %2 order by NAAM")
                               .arg(optie, QString::fromLatin1(tabel)));
        ASSERT_GT(ds->fetchedCount(), 0);
        readToTheEnd(*ds);
        EXPECT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        EXPECT_EQ(ds->lastError(), QString());
        expectHeldInOrder(idsHeld(*ds),
                          placesOnServer(QString::fromLatin1(tabel), QStringLiteral("NAAM")), {},
                          {}, {true, true, true});
        EXPECT_EQ(ds->fetchedCount(), 600);
    }
}

// A table without a key read as stored has no place to read on from: on MariaDB its first page is
// shown at once, and the whole table read as one statement when more is needed, each row once, as
// the server holds them then.
TEST_P(PageReaderTest, ATableWithoutAKeyReadAsStoredShowsItsFirstPageAndThenAllOfIt)
{
    OtherWorkstation other(*scratch);
    ASSERT_TRUE(other.ok());
    struct Geval
    {
        const char *naam;
        const char *wijziging; // by another workstation after the first page was read
    };
    const Geval gevallen[] = {
        {"unchanged", nullptr},
        {"a row of the first page removed", "delete from LOS where ID = 100"},
        {"a row of the first page changed", "update LOS set EXTRA = 'betaald' where ID = 10"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::mt19937 random(7);
        ASSERT_EQ(fill(QStringLiteral("LOS"), 600, random), QString());
        auto ds = openList(QStringLiteral("select * from LOS"));
        EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch);
        // Firebird reads on in its open result: the rows as they were when it opened.
        const QHash<int, int> vooraf = placesOnServer(QStringLiteral("LOS"), QString());
        if (g.wijziging) {
            ASSERT_EQ(other.exec(QString::fromLatin1(g.wijziging)), QString());
        }
        readToTheEnd(*ds);
        ASSERT_FALSE(ds->incomplete()) << ds->lastError().toStdString();
        const QHash<int, int> op =
            scratch->isMySQL() ? placesOnServer(QStringLiteral("LOS"), QString()) : vooraf;
        expectHeldInOrder(idsHeld(*ds), op, {}, {}, {true, false, true});
        EXPECT_EQ(ds->fetchedCount(), op.size());
        if (scratch->isMySQL() && g.wijziging && QByteArray(g.wijziging).startsWith("update")) {
            ASSERT_TRUE(ds->locate(QStringLiteral("ID"), {10}));
            EXPECT_EQ(ds->fieldByName(QStringLiteral("EXTRA")).value().toString(),
                      QStringLiteral("betaald"));
        }
    }
}

// A list read from its end and scrolled up is read again as far as the row the user was on,
// counted from the end, and stays on it.
TEST_P(PageReaderTest, ARefreshOfAListReadFromItsEndKeepsTheRowCountedFromTheEnd)
{
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into PAGINA (ID, NAAM) values (?, ?)"), 800,
                            [&](int i) {
                                return QVariantList{i + 1, QStringLiteral("n%1").arg(i)};
                            }),
              QString());
    auto ds = openList(QStringLiteral("select ID, NAAM from PAGINA order by ID"),
                       QStringLiteral("select ID, NAAM from PAGINA order by ID desc"));
    // Ten rows from the end, and one far up the list.
    for (const int vanAchteren : {10, 3 * ZelkDataset::FetchBatch - 20}) {
        SCOPED_TRACE(vanAchteren);
        while (ds->fetchedCount() < 3 * ZelkDataset::FetchBatch && ds->canFetchEarlier())
            ds->fetchEarlier();
        ASSERT_GE(ds->fetchedCount(), 3 * ZelkDataset::FetchBatch);
        ASSERT_TRUE(ds->setRecNo(ds->fetchedCount() - 1 - vanAchteren));
        const int id = ds->value(0).toInt();
        ASSERT_EQ(id, 800 - vanAchteren);
        // Rows before the start of what the list holds come and go meanwhile.
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from PAGINA where ID = 1")), QString());
        ASSERT_EQ(
            scratch->exec(
                QStringLiteral("insert into PAGINA (ID, NAAM) values (-%1, 'x')").arg(vanAchteren)),
            QString());
        ASSERT_TRUE(ds->refresh()) << ds->lastError().toStdString();
        EXPECT_EQ(ds->value(0).toInt(), id);
        EXPECT_EQ(ds->fetchedCount() - 1 - ds->recNo(), vanAchteren);
        if (vanAchteren < ZelkDataset::FetchBatch)
            EXPECT_EQ(ds->fetchedCount(), ZelkDataset::FetchBatch)
                << "read no further than the row";
    }
}

// The connection is opened anew while a list still has rows on the server; rows come and go
// before the user's row meanwhile. The list is read again on the same record, not the same row
// number.
TEST_P(PageReaderTest, AReopenedConnectionKeepsTheCurrentRecord)
{
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into PAGINA (ID, NAAM) values (?, ?)"), 700,
                            [&](int i) {
                                return QVariantList{(i + 1) * 10, QStringLiteral("n%1").arg(i)};
                            }),
              QString());
    struct Geval
    {
        const char *wat;
        const char *wijziging;
        int verschuiving; // rows the user's record moved by
    };
    const Geval gevallen[] = {
        {"rows added before it",
         "insert into PAGINA (ID, NAAM) values (5, 'a');insert into PAGINA (ID, NAAM) values (15, "
         "'b');insert into PAGINA (ID, NAAM) values (25, 'c')",
         3},
        {"rows removed before it", "delete from PAGINA where ID in (10, 20, 30, 40, 50)", -5},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.wat);
        auto ds = openList(QStringLiteral("select ID, NAAM from PAGINA order by ID"));
        ASSERT_TRUE(ds->setRecNo(200));
        const int id = ds->value(0).toInt();
        ASSERT_TRUE(ds->canFetchMore());
        emit ZelkConnections::instance().aboutToReopen(scratch->connectionName());
        for (const QString &sql : QString::fromLatin1(g.wijziging).split(QLatin1Char(';')))
            ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString();
        ds->fetchMore();
        EXPECT_EQ(ds->value(0).toInt(), id);
        EXPECT_EQ(ds->recNo(), 200 + g.verschuiving);
        EXPECT_FALSE(ds->incomplete());
        ds.reset();
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from PAGINA where ID < 60 and ID <> 0")),
                  QString());
        ASSERT_EQ(scratch->fill(QStringLiteral("insert into PAGINA (ID, NAAM) values (?, ?)"), 5,
                                [&](int i) {
                                    return QVariantList{(i + 1) * 10, QStringLiteral("n%1").arg(i)};
                                }),
                  QString());
    }
}

ZELK_ON_BOTH_SERVERS(PageReaderTest);

} // namespace
