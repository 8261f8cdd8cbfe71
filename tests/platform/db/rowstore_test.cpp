/*
 * Checks that a RowStore gives back every value exactly as it was given, and that a list on either
 * server holds each value exactly as the server gives it. Values go in through append, singly or
 * as whole stores, and are read back through value, storedValue, values, original and the shared
 * row pointer. A row pointer taken to edit must stay the same object while rows are inserted and
 * erased before it, and an edit through it must change value but not storedValue. On both servers,
 * a ZelkDataset over a table with every column kind must match a prepared independent select, both
 * after opening and after each row is taken to edit and cancelled. shown and exactly make these
 * comparisons strict and their failures readable.
 */
#include "platform/db/rowstore.h"
#include "platform/db/zelkdataset.h"

#include "support/dbtest.h"

#include <QDateTime>
#include <QPoint>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Builds a trace naming the type, whether the variant is null, and whether a text or byte array
// inside it is itself null, followed by the value.
std::string shown(const QVariant &v)
{
    QString text = v.toString();
    // Numbers are printed with 17 significant digits, so two doubles a bit apart, such as 99.99
    // and 99.990000000000009, print differently.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        text = QString::number(v.toDouble(), 'g', 17);
    return QStringLiteral("%1 %2%3 \"%4\"")
        .arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"),
             v.isNull() ? QStringLiteral("null ") : QString(),
             (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
                     (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull())
                 ? QStringLiteral("(null content)")
                 : QString(),
             text)
        .toStdString();
}

// The same value in every respect: type, null or not, a null text apart from an empty one, every
// bit of a number, a moment's time spec.
::testing::AssertionResult exactly(const QVariant &expected, const QVariant &actual)
{
    // Failure message carrying both values in the form shown gives them.
    const auto differ = [&] {
        return ::testing::AssertionFailure()
               << "expected " << shown(expected) << ", got " << shown(actual);
    };
    // Type, nullness and validity are checked first: QVariant() has no type, while nullOf(Int) has
    // a type, so the two never count as alike.
    if (expected.typeId() != actual.typeId() || expected.isNull() != actual.isNull() ||
        expected.isValid() != actual.isValid())
        return differ();
    // Two nulls of the same type agree without their contents being compared.
    if (expected.isNull())
        return ::testing::AssertionSuccess();
    switch (expected.typeId()) {
    case QMetaType::Double: {
        const double a = expected.toDouble(), b = actual.toDouble();
        // Comparing bits rather than with ==: 0.0 and -0.0 are == but differ here, and a NaN,
        // never == to itself, matches the same bits.
        if (std::memcmp(&a, &b, sizeof a) != 0)
            return differ();
        break;
    }
    case QMetaType::Float: {
        // The same bitwise comparison at float width, so a float widened to double and narrowed
        // back must keep all its bits.
        const float a = expected.value<float>(), b = actual.value<float>();
        if (std::memcmp(&a, &b, sizeof a) != 0)
            return differ();
        break;
    }
    case QMetaType::QString:
        // QString's == treats a null text and an empty one as equal, so nullness is compared on
        // its own.
        if (expected.toString().isNull() != actual.toString().isNull() ||
            expected.toString() != actual.toString())
            return differ();
        break;
    case QMetaType::QByteArray:
        // Likewise for byte arrays: QByteArray() and QByteArray("") compare equal with !=.
        if (expected.toByteArray().isNull() != actual.toByteArray().isNull() ||
            expected.toByteArray() != actual.toByteArray())
            return differ();
        break;
    case QMetaType::QDateTime:
        // QDateTime's == compares moments, so the same instant as local time and as UTC would pass
        // without the time spec check.
        if (expected.toDateTime() != actual.toDateTime() ||
            expected.toDateTime().timeSpec() != actual.toDateTime().timeSpec())
            return differ();
        break;
    default:
        // Remaining kinds, including QPoint and the integer widths, use QVariant's own equality.
        if (expected != actual)
            return differ();
    }
    return ::testing::AssertionSuccess();
}

QVariant nullOf(QMetaType::Type type)
{
    // A typed variant holding no value, unlike QVariant(), which has no type at all.
    return QVariant(QMetaType(type));
}

// Every kind of value a row may hold, each at its edges.
QList<QVariant> everyKind()
{
    // A lone high surrogate is not valid UTF-16 by itself, so it comes back only if the code units
    // are kept as given.
    const QChar loneSurrogate(0xd800);
    // Covers nulls of each type, null versus empty texts and bytes, each integer width at its
    // limits, signed zero, infinities, NaN, the smallest subnormal, and invalid dates and times.
    return {
        QVariant(),
        nullOf(QMetaType::QString),
        nullOf(QMetaType::QByteArray),
        nullOf(QMetaType::Int),
        nullOf(QMetaType::LongLong),
        nullOf(QMetaType::Double),
        nullOf(QMetaType::QDate),
        nullOf(QMetaType::QTime),
        nullOf(QMetaType::QDateTime),
        nullOf(QMetaType::Bool),
        QVariant(QString()),
        QVariant(QString(QLatin1String(""))),
        QVariant(QStringLiteral("  Café  ")),
        QVariant(QStringLiteral("€ 5,– für Zoë; 漢字")),
        QVariant(QString(loneSurrogate) + QStringLiteral("x")),
        QVariant(QString(300, QLatin1Char('y'))),
        QVariant(QByteArray()),
        QVariant(QByteArray("")),
        QVariant(QByteArray("\x00\xff\x80 a", 5)),
        QVariant(false),
        QVariant(true),
        QVariant(std::numeric_limits<int>::min()),
        QVariant(std::numeric_limits<int>::max()),
        QVariant(std::numeric_limits<uint>::max()),
        QVariant(std::numeric_limits<qlonglong>::min()),
        QVariant(std::numeric_limits<qlonglong>::max()),
        QVariant(std::numeric_limits<qulonglong>::max()),
        QVariant::fromValue(short(-32768)),
        QVariant::fromValue(ushort(65535)),
        QVariant::fromValue(char(-1)),
        QVariant::fromValue((signed char)(-128)),
        QVariant::fromValue((unsigned char)(255)),
        QVariant(0.0),
        QVariant(-0.0),
        QVariant(1.005),
        QVariant(0.285),
        QVariant(-1.005),
        QVariant(99.990000000000009),
        QVariant(1e10),
        QVariant(3622156.25),
        QVariant(-8999999999999999.0),
        QVariant(9007199254740993.0),
        QVariant(1e300),
        QVariant(5e-324),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(-std::numeric_limits<double>::infinity()),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(0.1f),
        QVariant(3622156.25f),
        QVariant(QDate(2026, 2, 28)),
        QVariant(QDate(1, 1, 1)),
        QVariant(QDate()),
        QVariant(QTime(23, 59, 59, 999)),
        QVariant(QTime(0, 0)),
        QVariant(QTime()),
        QVariant(QDateTime(QDate(2026, 3, 29), QTime(2, 30, 0, 1))),
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(13, 14, 15, 678), Qt::UTC)),
        QVariant(QDateTime()),
        // Kinds not packed: the row keeps them as they are.
        QVariant(QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone(3600))),
        QVariant(QPoint(3, 4)),
    };
}

// Each value in turn sits in the middle column, so reading it back has to pass over the value
// before it.
TEST(RowStoreTest, EveryKindOfValueComesBackExactly)
{
    for (const QVariant &v : everyKind()) {
        SCOPED_TRACE(shown(v));
        RowStore rows;
        // Between other values, so that finding it passes over them.
        rows.append({QVariant(1), v, QVariant(QStringLiteral("na"))});
        EXPECT_TRUE(exactly(v, rows.value(0, 1)));
        EXPECT_TRUE(exactly(QVariant(QStringLiteral("na")), rows.value(0, 2)));
        // storedValue and original read the copy of the values as written; for a row only
        // appended, it must equal the values themselves.
        EXPECT_TRUE(exactly(v, rows.storedValue(0, 1)));
        EXPECT_TRUE(exactly(v, rows.values(0).at(1)));
        EXPECT_TRUE(exactly(v, rows.original(0).at(1)));
        // The row pointer exposes the same values and original lists that the accessors read.
        const RowStore::RowPtr row = rows[0];
        EXPECT_TRUE(exactly(v, row->values.at(1)));
        EXPECT_TRUE(exactly(v, row->original.at(1)));
    }
    // All of them in one row, moved between stores.
    const QList<QVariant> all = everyKind();
    RowStore first, second;
    first.append(all);
    // Appending a whole store moves its rows, so the second store holds exactly one row carrying
    // all the values.
    second.append(std::move(first));
    ASSERT_EQ(second.size(), 1);
    for (qsizetype c = 0; c < all.size(); ++c)
        EXPECT_TRUE(exactly(all.at(c), second.value(0, int(c)))) << "column " << c;
}

TEST(RowStoreTest, ARowTakenToEditStaysTheSameRow)
{
    RowStore rows;
    rows.append({QVariant(1), QVariant(QStringLiteral("a"))});
    rows.append({QVariant(2), QVariant(QStringLiteral("b"))});
    // RowPtr is shared, so a write through it edits the store's row: value reads "B" while
    // storedValue keeps "b".
    const RowStore::RowPtr row = rows[1];
    row->values[1] = QStringLiteral("B");
    EXPECT_EQ(rows[1], row);
    EXPECT_EQ(rows.value(1, 1).toString(), QStringLiteral("B"));
    EXPECT_EQ(rows.storedValue(1, 1).toString(), QStringLiteral("b"));
    // A row not written yet has no stored values.
    auto fresh = std::make_shared<DatasetRow>();
    fresh->values = {QVariant(3), QVariant()};
    // Inserting and erasing shift indices, yet the pointer taken earlier still points to the same
    // row, now at index 2 and then back at 1.
    rows.insert(rows.begin() + 1, fresh);
    EXPECT_EQ(rows[1], fresh);
    EXPECT_TRUE(rows.original(1).isEmpty());
    EXPECT_EQ(rows[2], row);
    rows.erase(rows.begin() + 1);
    EXPECT_EQ(rows[1], row);
}

// Every kind of column on both servers: what a list holds of a row, read whole or a page at a
// time and taken to edit, is what an independent select of the same statement reads.
class RowStoreServerTest : public DatabaseTest
{
};

TEST_P(RowStoreServerTest, AListHoldsEveryValueAsTheServerGivesIt)
{
    ASSERT_EQ(scratch->exec(
                  scratch->isMySQL()
                      ? QStringLiteral("CREATE TABLE SOORTEN (NR INTEGER, T VARCHAR(40), "
                                       "B LONGBLOB, L TEXT, X DECIMAL(12,3), F FLOAT, D DOUBLE, "
                                       "DT DATETIME(3), TI TIME(3), DA DATE, BI BIGINT, "
                                       "SI SMALLINT, TY TINYINT)")
                      : QStringLiteral("CREATE TABLE SOORTEN (NR INTEGER, T VARCHAR(40), B BLOB, "
                                       "L BLOB SUB_TYPE TEXT, X NUMERIC(12,3), F FLOAT, "
                                       "D DOUBLE PRECISION, DT TIMESTAMP, TI TIME, DA DATE, "
                                       "BI BIGINT, SI SMALLINT, TY SMALLINT)")),
              QString());
    const QVariant null;
    struct Case
    {
        // NR is not part of the case; it is bound separately before these twelve values.
        QVariantList row; // T, B, L, X (as text), F, D, DT, TI, DA, BI, SI, TY
    };
    const QString longText = QString(400, QChar(0x00e9)) + QStringLiteral(" – einde ");
    const Case cases[] = {
        {{null, null, null, null, null, null, null, null, null, null, null, null}},
        {{QStringLiteral(""), QByteArray(""), QStringLiteral(""), QStringLiteral("0"), 0.0, 0.0,
          QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QTime(0, 0), QDate(2026, 1, 1), 0, 0, 0}},
        {{QStringLiteral("Café ß € 漢字"), QByteArray("\x00\xff\x80 b", 5), longText,
          QStringLiteral("1.005"), 0.1, 0.1 + 0.2,
          QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15, 678)), QTime(23, 59, 59, 999),
          QDate(2026, 2, 28), Q_INT64_C(9007199254740993), -32768, -128}},
        {{QStringLiteral("  blanks voor en na  "), QByteArray(3000, '\x01'), QStringLiteral("x"),
          QStringLiteral("-1234.500"), 3622156.25, 1e300,
          QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1)), QTime(12, 0, 0, 5), QDate(1753, 1, 1),
          std::numeric_limits<qlonglong>::min(), 32767, 127}},
        {{QStringLiteral("99.99"), QByteArray("a"), null, QStringLiteral("99.990"), 1.7,
          99.990000000000009, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
          QTime(8, 30, 0, 100), QDate(2000, 2, 29), std::numeric_limits<qlonglong>::max(), -1, -1}},
    };
    QSqlQuery insert(scratch->db());
    // Firebird's driver binds a decimal through a double: given as a text.
    ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO SOORTEN (NR, T, B, L, X, F, D, DT, TI, "
                                              "DA, BI, SI, TY) VALUES (?, ?, ?, ?, CAST(? AS "
                                              "%1), ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(scratch->isMySQL() ? QStringLiteral("DECIMAL(12,3)")
                                                           : QStringLiteral("VARCHAR(20)"))));
    // Each insert binds ++nr as NR, so the rows are numbered 1 to 5 and nr ends as the expected
    // row count.
    int nr = 0;
    for (const Case &c : cases) {
        insert.addBindValue(++nr);
        for (const QVariant &v : c.row)
            insert.addBindValue(v);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
    const QString sql = QStringLiteral("select * from SOORTEN order by NR");
    // The server's values, read by a forward-only prepared select, are the reference for every
    // cell.
    QList<QList<QVariant>> expected;
    QSqlQuery q(scratch->db());
    q.setForwardOnly(true);
    // Prepared, as the list runs it: the drivers type some values by the way they are asked.
    ASSERT_TRUE(q.prepare(sql) && q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
        QList<QVariant> row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.value(c);
        expected << row;
    }
    ASSERT_EQ(expected.size(), nr);
    // Compares every cell of the list with the reference through exactly, and names the row and
    // column of any difference.
    const auto sameAsTheServer = [&](ZelkDataset &ds, const char *how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(ds.recordCount(), nr);
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < ds.fieldCount(); ++c)
                EXPECT_TRUE(exactly(expected[r][c], ds.valueAt(r, c)))
                    << "row " << r + 1 << ", " << ds.field(c)->name().toStdString();
    };
    ZelkDataset ds(scratch->connectionName());
    ds.setSql(sql);
    ds.setReadOnly(false);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    sameAsTheServer(ds, "read");
    // Each row taken to edit, and left as it was.
    for (int r = 0; r < nr; ++r) {
        ASSERT_TRUE(ds.setRecNo(r));
        ASSERT_TRUE(ds.edit()) << ds.lastError().toStdString();
        ds.cancel();
    }
    sameAsTheServer(ds, "taken to edit");
}

// Runs the server test once on each of the two servers.
ZELK_ON_BOTH_SERVERS(RowStoreServerTest);

} // namespace
