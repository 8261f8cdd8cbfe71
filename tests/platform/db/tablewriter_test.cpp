#include "platform/db/tablewriter.h"
#include "platform/db/zelkdataset.h"

#include "support/dbtest.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Rows written through a dataset into tables without a key, where every later change finds its
// row by all its values.
class TableWriterTest : public DatabaseTest
{
protected:
    std::unique_ptr<ZelkDataset> openSet(const QString &sql)
    {
        auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
        ds->setSql(sql);
        ds->setReadOnly(false);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    // The table's rows as the server holds them, read apart from any dataset.
    QList<QSqlRecord> stored(const QString &sql)
    {
        QList<QSqlRecord> rows;
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next())
            rows << q.record();
        return rows;
    }
    static QString trimmed(const QVariant &v) // a Firebird CHAR comes padded
    {
        QString s = v.toString();
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
};

// Every column kind a shop's tables have, fed what a user or the clock gives: fractions of a
// second, a fraction finer than the column, a single-precision number, blanks after a fixed
// text, a moment for a day, a column left empty that has a default.
TEST_P(TableWriterTest, ARowWrittenHoldsWhatTheServerStoredAndIsFoundAgain)
{
    const bool mariaDb = scratch->isMySQL();
    ASSERT_EQ(scratch->exec(
                  mariaDb ? QStringLiteral("CREATE TABLE MOMENT (D DATETIME, D3 DATETIME(3), "
                                           "F FLOAT, X DECIMAL(10,2), C CHAR(5), V VARCHAR(10), "
                                           "DT DATE, N INTEGER, LAND VARCHAR(10) DEFAULT 'NL')")
                          : QStringLiteral("CREATE TABLE MOMENT (D TIMESTAMP, D3 TIMESTAMP, "
                                           "F FLOAT, X NUMERIC(10,2), C CHAR(5), V VARCHAR(10), "
                                           "DT DATE, N INTEGER, LAND VARCHAR(10) DEFAULT 'NL')")),
              QString());
    const QDate dag(2026, 3, 7);
    struct Case
    {
        const char *name;
        QTime time;
        QTime keptToSeconds; // what a column of whole seconds keeps
    } cases[] = {
        {"a whole minute", QTime(10, 0), QTime(10, 0)},
        {"seconds and milliseconds", QTime(13, 14, 35, 762), QTime(13, 14, 35)},
        {"a half second", QTime(13, 14, 35, 500), QTime(13, 14, 35)},
        {"the last millisecond of the day", QTime(23, 59, 59, 999), QTime(23, 59, 59)},
    };
    auto ds = openSet(QStringLiteral("select * from MOMENT"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime moment(dag, c.time);
        // MariaDB's DATETIME keeps whole seconds, Firebird's TIMESTAMP ten-thousandths.
        const QDateTime inSeconds(dag, mariaDb ? c.keptToSeconds : c.time);
        const double single = double(0.1f);

        ASSERT_TRUE(ds->append());
        ASSERT_TRUE(ds->fieldByName("D").setValue(moment));
        ASSERT_TRUE(ds->fieldByName("D3").setValue(moment));
        ASSERT_TRUE(ds->fieldByName("F").setValue(0.1));
        ASSERT_TRUE(ds->fieldByName("X").setValue(1.006));
        ASSERT_TRUE(ds->fieldByName("C").setValue(QStringLiteral("ab  ")));
        ASSERT_TRUE(ds->fieldByName("V").setValue(QStringLiteral("Crème ")));
        ASSERT_TRUE(ds->fieldByName("DT").setValue(moment));
        ASSERT_TRUE(ds->fieldByName("N").setValue(7));
        ASSERT_TRUE(ds->fieldByName("LAND").clear());
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();

        // The row holds what the server keeps, worked out here column by column...
        EXPECT_EQ(ds->fieldByName("D").asDateTime(), inSeconds);
        EXPECT_EQ(ds->fieldByName("D3").asDateTime(), moment);
        EXPECT_EQ(float(ds->fieldByName("F").asFloat()), float(single));
        EXPECT_EQ(ds->fieldByName("X").asFloat(), 1.01);
        EXPECT_EQ(ds->fieldByName("C").asString().toStdString(), "ab");
        EXPECT_EQ(ds->fieldByName("V").asString(), QStringLiteral("Crème "))
            << "trailing blank kept";
        EXPECT_EQ(ds->fieldByName("DT").value().toDate(), dag);
        EXPECT_EQ(ds->fieldByName("LAND").asString().toStdString(), "NL");
        // ...and what it does keep.
        const QList<QSqlRecord> rows = stored(QStringLiteral("select * from MOMENT"));
        ASSERT_EQ(rows.size(), 1);
        const QSqlRecord &r = rows.first();
        EXPECT_EQ(r.value("D").toDateTime(), inSeconds);
        EXPECT_EQ(r.value("D3").toDateTime(), moment);
        // MariaDB's text protocol writes a FLOAT with its own few digits.
        EXPECT_EQ(float(r.value("F").toDouble()), 0.1f);
        EXPECT_EQ(ds->fieldByName("F").asFloat(), r.value("F").toDouble())
            << "as the server shows it";
        EXPECT_EQ(r.value("X").toDouble(), 1.01);
        EXPECT_EQ(trimmed(r.value("C")).toStdString(), "ab");
        EXPECT_EQ(r.value("V").toString(), QStringLiteral("Crème "));
        EXPECT_EQ(r.value("LAND").toString().toStdString(), "NL");

        // Changed twice and deleted, the row is found each time.
        ASSERT_TRUE(ds->fieldByName("N").setValue(8));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        ASSERT_TRUE(ds->fieldByName("D").setValue(moment.addSecs(60)));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_EQ(stored(QStringLiteral("select N from MOMENT")).value(0).value(0).toInt(), 8);
        EXPECT_EQ(stored(QStringLiteral("select D from MOMENT")).value(0).value(0).toDateTime(),
                  inSeconds.addSecs(60));
        ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
        EXPECT_TRUE(stored(QStringLiteral("select * from MOMENT")).isEmpty());
    }
}

// A moment in the hour the clocks skip (stored by another program, or by a workstation on UTC)
// reads as the server holds it, and its row, which has no key, can still be changed and deleted.
TEST_P(TableWriterTest, AMomentInTheSkippedHourReadsAsStoredAndItsRowCanBeChanged)
{
    const QByteArray zone = qgetenv("TZ");
    const auto terug = qScopeGuard([&] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    qputenv("TZ", "Europe/Amsterdam");
    tzset();
    ASSERT_FALSE(QDateTime(QDate(2026, 3, 29), QTime(2, 30)).isValid()) << "the hour is skipped";
    ASSERT_EQ(scratch->exec(scratch->isMySQL()
                                ? QStringLiteral("CREATE TABLE MOMENT (D DATETIME, N INTEGER)")
                                : QStringLiteral("CREATE TABLE MOMENT (D TIMESTAMP, N INTEGER)")),
              QString());
    struct Case
    {
        const char *name;
        const char *stored;
        const char *shown;
    } cases[] = {
        {"in the hour the clocks skip", "2026-03-29 02:30:00", "29-03-2026 02:30:00"},
        {"in the hour the clocks repeat", "2026-10-25 02:30:00", "25-10-2026 02:30:00"},
        {"just after the skipped hour", "2026-03-29 03:00:00", "29-03-2026 03:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM MOMENT")), QString());
        ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO MOMENT (D, N) VALUES ('%1', 7)")
                                    .arg(QLatin1String(c.stored))),
                  QString());
        auto ds = openSet(QStringLiteral("select * from MOMENT"));
        ASSERT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->fieldByName("D").asString(), QLatin1String(c.shown));
        EXPECT_FALSE(ds->fieldByName("D").isNull());
        ASSERT_TRUE(ds->fieldByName("N").setValue(8));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        const QList<QSqlRecord> rows = stored(QStringLiteral("select D, N from MOMENT"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().value(1).toInt(), 8);
        const QDateTime d = rows.first().value(0).toDateTime();
        EXPECT_EQ(d.date().toString(Qt::ISODate) + QLatin1Char(' ') + d.time().toString(),
                  QLatin1String(c.stored))
            << "the moment stays as it was";
        ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
        EXPECT_TRUE(stored(QStringLiteral("select * from MOMENT")).isEmpty());
    }
}

// The servers compare texts more loosely than a row is told apart: MariaDB without regard to
// case, both without regard to trailing blanks. A change finds its own row by its exact text and
// touches no other; rows alike in every value are one and the same to the user.
TEST_P(TableWriterTest, RowsTheCollationTakesForOneAreEachFoundByTheirOwnText)
{
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE NOTITIE (TEKST VARCHAR(20), N INTEGER)")),
              QString());
    for (const char *tekst : {"Kraan", "kraan", "kraan ", "Kraan"})
        ASSERT_EQ(
            scratch->exec(
                QStringLiteral("INSERT INTO NOTITIE VALUES ('%1', 1)").arg(QLatin1String(tekst))),
            QString());
    const QString alle = QStringLiteral("select TEKST, N from NOTITIE order by TEKST, N");
    const auto inhoud = [&] {
        std::vector<std::string> out;
        for (const QSqlRecord &r : stored(alle))
            out.push_back((QLatin1Char('[') + r.value(0).toString() + QLatin1String("]=") +
                           r.value(1).toString())
                              .toStdString());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> voor = inhoud();
    auto ds = openSet(QStringLiteral("select * from NOTITIE"));
    const auto gaNaar = [&](const QString &tekst) {
        for (ds->first(); !ds->eof(); ds->next())
            if (ds->fieldByName("TEKST").asString() == tekst)
                return true;
        return false;
    };

    ASSERT_TRUE(gaNaar(QStringLiteral("kraan ")));
    ASSERT_TRUE(ds->fieldByName("N").setValue(2));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(inhoud(),
              std::vector<std::string>({"[Kraan]=1", "[Kraan]=1", "[kraan ]=2", "[kraan]=1"}));
    ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
    EXPECT_EQ(inhoud(), std::vector<std::string>({"[Kraan]=1", "[Kraan]=1", "[kraan]=1"}));
    EXPECT_NE(voor, inhoud());

    // Two rows alike in every value: either one is the row.
    ASSERT_TRUE(gaNaar(QStringLiteral("Kraan")));
    ASSERT_TRUE(ds->fieldByName("N").setValue(3));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(inhoud(), std::vector<std::string>({"[Kraan]=1", "[Kraan]=3", "[kraan]=1"}));
    ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
    EXPECT_EQ(inhoud(), std::vector<std::string>({"[Kraan]=1", "[kraan]=1"}));
}

} // namespace

ZELK_ON_BOTH_SERVERS(TableWriterTest);
