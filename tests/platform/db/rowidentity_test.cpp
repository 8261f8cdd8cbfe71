#include "platform/db/tablewriter.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"

#include "support/dbtest.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

// An untidy table without a key, as the shop's notes and agenda are: rows filled in by other
// programs, alike in all but one column. Every row is found by all its columns, compared exactly.
class LookAlikeRowsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_EQ(scratch->exec(scratch->isMySQL()
                                    ? QStringLiteral("CREATE TABLE GELIJK (N INTEGER, "
                                                     "T VARCHAR(20), C CHAR(6), F FLOAT, "
                                                     "D DOUBLE, X DECIMAL(10,2), B LONGBLOB, "
                                                     "L TEXT)")
                                    : QStringLiteral("CREATE TABLE GELIJK (N INTEGER, "
                                                     "T VARCHAR(20), C CHAR(6), F FLOAT, "
                                                     "D DOUBLE PRECISION, X NUMERIC(10,2), "
                                                     "B BLOB, L BLOB SUB_TYPE TEXT)")),
                  QString());
    }
    static QStringList columns()
    {
        return {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("F"),
                QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("L")};
    }
    static constexpr int fixedText = 2; // C
    // A row written by another program: every value bound as it is.
    void insertRow(const QVariantList &row)
    {
        QSqlQuery q(scratch->db());
        // Firebird's driver binds a decimal through a double: given as a text.
        ASSERT_TRUE(
            q.prepare(QStringLiteral("INSERT INTO GELIJK (N, T, C, F, D, X, B, L) "
                                     "VALUES (?, ?, ?, ?, ?, %1, ?, ?)")
                          .arg(scratch->isMySQL() ? QStringLiteral("?")
                                                  : QStringLiteral("CAST(? AS VARCHAR(20))"))));
        for (const QVariant &v : row)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // One value as a text that tells every value apart.
    static std::string canonical(const QVariant &v, bool fixed)
    {
        // Long values by their length and digest: a failure shows them short.
        const auto digest = [](const QByteArray &bytes) {
            return std::to_string(bytes.size()) + ":" +
                   QCryptographicHash::hash(bytes, QCryptographicHash::Md5)
                       .toHex()
                       .left(12)
                       .toStdString();
        };
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
            (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()))
            return "NULL";
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            return v.toByteArray().size() > 32 ? "bytes " + digest(v.toByteArray())
                                               : "0x" + v.toByteArray().toHex().toStdString();
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', 17).toStdString();
        default: {
            QString s = v.toString();
            if (fixed) // a Firebird CHAR comes padded
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
            return s.size() > 32 ? "text " + digest(s.toUtf8()) : "[" + s.toStdString() + "]";
        }
        }
    }
    // A text blob as Firebird's driver reads it, bytes; as MariaDB's, a text.
    static std::string canonicalLong(const QVariant &v)
    {
        return v.typeId() == QMetaType::QByteArray && !v.isNull()
                   ? canonical(QString::fromUtf8(v.toByteArray()), false)
                   : canonical(v, false);
    }
    static std::string canonicalRow(const std::function<QVariant(int)> &value)
    {
        std::string out;
        for (int k = 0; k < int(columns().size()); ++k)
            out += (k == 7 ? canonicalLong(value(k)) : canonical(value(k), k == fixedText)) + "|";
        return out;
    }
    // The table as an independent select reads it, in no particular order.
    std::multiset<std::string> table()
    {
        std::multiset<std::string> out;
        QSqlQuery q(scratch->db());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT N, T, C, F, D, X, B, L FROM GELIJK")))
            << q.lastError().text().toStdString();
        while (q.next())
            out.insert(canonicalRow([&](int k) { return q.value(k); }));
        return out;
    }
    static std::string held(ZelkDataset &ds)
    {
        return canonicalRow([&](int k) { return ds.fieldByName(columns().at(k)).value(); });
    }
    static bool goTo(ZelkDataset &ds, const std::string &row)
    {
        for (ds.first(); !ds.eof(); ds.next())
            if (held(ds) == row)
                return true;
        return false;
    }
    std::unique_ptr<ZelkDataset> openList(const QString &connectionName = {})
    {
        auto ds = std::make_unique<ZelkDataset>(connectionName.isEmpty() ? scratch->connectionName()
                                                                         : connectionName);
        ds->setSql(QStringLiteral("select N, T, C, F, D, X, B, L from GELIJK"));
        ds->setReadOnly(false);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    static bool isText(const QVariant &v)
    {
        return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    }
    static const QString &gone()
    {
        static const QString text =
            QStringLiteral("gewijzigd of verwijderd door een andere gebruiker");
        return text;
    }
};

// Two rows alike in all but one column: the second one written is changed and deleted through a
// list and is the one that changes, whichever column tells them apart (the last one included).
TEST_P(LookAlikeRowsTest, EachRowIsChangedAndDeletedAsItsOwn)
{
    const QString lang(6000, QLatin1Char('x'));
    const QByteArray blob(70000, '\x01');
    const QVariantList basis = {1,    QStringLiteral("Overleg"), QStringLiteral("ab"),      0.5,
                                0.25, QStringLiteral("1.50"),    QByteArray("\x00\x01", 2), lang};
    struct Case
    {
        const char *name;
        int column;
        QVariant first, second;
    };
    const Case cases[] = {
        {"a long text differing in its last character", 7, lang,
         QString(lang).replace(5999, 1, QStringLiteral("y"))},
        {"a blob differing in its last byte", 6, blob, QByteArray(blob).replace(69999, 1, "\x02")},
        {"case", 1, QStringLiteral("Overleg"), QStringLiteral("overleg")},
        {"accents", 1, QStringLiteral("Creme"), QStringLiteral("Crème")},
        {"a trailing blank", 1, QStringLiteral("kraan"), QStringLiteral("kraan ")},
        {"a leading blank in a fixed-width text", 2, QStringLiteral("ab"), QStringLiteral(" ab")},
        {"null and empty", 1, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("")},
        {"an empty and a null long text", 7, QStringLiteral(""), QVariant()},
        {"single-precision 0.1 and 1.7", 3, 0.1, 1.7},
        {"single-precision 123.456 and 3622156.17", 3, 123.456, 3622156.17},
        {"a double with every digit", 4, 2.95 / 1.09, 2.95 / 1.09 + 1e-15},
        {"decimals", 5, QStringLiteral("99.99"), QStringLiteral("99.98")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM GELIJK")), QString());
        QVariantList a = basis, b = basis;
        a[c.column] = c.first;
        b[c.column] = c.second;
        insertRow(a);
        insertRow(b);
        const std::multiset<std::string> voor = table();
        ASSERT_EQ(voor.size(), 2u);
        auto ds = openList();
        ASSERT_EQ(ds->recordCount(), 2);
        ds->last();
        const std::string tweede = held(*ds);
        ASSERT_EQ(voor.count(tweede), 1u) << tweede.substr(0, 300) << " is held as it is stored";
        ds->first();
        const std::string eerste = held(*ds);
        ASSERT_NE(eerste, tweede);

        // The second row is the look-alike a match without its column would find after the first.
        ASSERT_TRUE(goTo(*ds, tweede));
        ASSERT_TRUE(ds->fieldByName(QStringLiteral("N")).setValue(2));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        std::multiset<std::string> na = table();
        EXPECT_EQ(na.count(eerste), 1u) << "the look-alike is untouched";
        EXPECT_EQ(na.count(held(*ds)), 1u) << "the row holds what the server stored";
        // Changed again, and then deleted: found by what it holds.
        ASSERT_TRUE(ds->fieldByName(QStringLiteral("N")).setValue(3));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        ASSERT_TRUE(ds->deleteRecord()) << ds->lastError().toStdString();
        EXPECT_EQ(table(), std::multiset<std::string>({eerste}));
    }
}

// What a row holds after a post is what the server holds: a null text set from a null is null, a
// decimal is rounded as the server rounds it (halves away from zero, on its decimal digits), a
// single-precision number is what the server shows; and the next change finds the row.
TEST_P(LookAlikeRowsTest, ARowPostedHoldsWhatTheServerHolds)
{
    struct Case
    {
        const char *name;
        const char *column;
        QVariant value;
    };
    const Case cases[] = {
        {"a text set from a null", "T", QVariant(QString())},
        {"a long text set from a null", "L", QVariant(QString())},
        {"a blob set from a null", "B", QVariant(QByteArray())},
        {"1.005 rounds up", "X", 1.005},
        {"0.285 rounds up", "X", 0.285},
        {"-1.005 rounds away from zero", "X", -1.005},
        {"a decimal given as a text", "X", QStringLiteral("12.345")},
        {"a single-precision number beyond six digits", "F", 3622156.17},
        {"single-precision 0.1", "F", 0.1},
        {"a double of every digit", "D", 2.95 / 1.09},
        {"a fixed-width text with blanks both sides", "C", QStringLiteral("  ab  ")},
        {"a long text with blanks both sides", "L", QStringLiteral(" lang ")},
    };
    auto ds = openList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM GELIJK")), QString());
        for (const char *t : {"Overleg", "overleg"})
            insertRow({7, QString::fromUtf8(t), QStringLiteral("x"), 1.0, 1.0, QStringLiteral("1"),
                       QByteArray("b"), QStringLiteral("l")});
        ASSERT_TRUE(ds->refresh());
        ds->first();
        const QString column = QString::fromLatin1(c.column);
        ASSERT_TRUE(ds->fieldByName(column).setValue(c.value));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_EQ(table().count(held(*ds)), 1u) << held(*ds).substr(0, 300);
        if (isText(c.value) && column != QLatin1String("X")) {
            const QVariant kept = ds->fieldByName(column).value();
            const bool fixed = column == QLatin1String("C");
            EXPECT_EQ(column == QLatin1String("L") ? canonicalLong(kept) : canonical(kept, fixed),
                      canonical(c.value, fixed))
                << "kept as written";
        }
        ASSERT_TRUE(ds->fieldByName(QStringLiteral("N")).setValue(8));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_EQ(table().count(held(*ds)), 1u) << "changed again";
        // A list opened afresh reads the row as the first list holds it.
        auto vers = openList();
        EXPECT_TRUE(goTo(*vers, held(*ds)));
    }
    const struct
    {
        QVariant given;
        double stored;
    } rounding[] = {{1.005, 1.01}, {0.285, 0.29}, {-1.005, -1.01}, {0.125, 0.13}, {2.675, 2.68}};
    for (const auto &r : rounding) {
        SCOPED_TRACE(r.given.toString().toStdString());
        ASSERT_TRUE(ds->fieldByName(QStringLiteral("X")).setValue(r.given));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_EQ(ds->fieldByName(QStringLiteral("X")).asFloat(), r.stored);
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT X FROM GELIJK WHERE N = 8")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toDouble(), r.stored);
    }
}

// Rows alike in every column are interchangeable: changing one changes one of them. A row changed
// or removed by another workstation is not found, and the user is told so.
TEST_P(LookAlikeRowsTest, ARowChangedElsewhereIsNotFoundAndTwinsAreInterchangeable)
{
    const QVariantList row = {
        1,   QStringLiteral("Overleg"), QStringLiteral("x"), 0.1,
        0.1, QStringLiteral("99.99"),   QByteArray("b"),     QStringLiteral("lang")};
    insertRow(row);
    insertRow(row);
    auto ds = openList();
    ds->first();
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("N")).setValue(2));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    std::multiset<std::string> na = table();
    EXPECT_EQ(na.size(), 2u);
    EXPECT_EQ(na.count(held(*ds)), 1u);

    // Another list changes the other twin.
    auto elders = openList();
    ds->last();
    const std::string ander = held(*ds);
    ASSERT_TRUE(goTo(*elders, ander));
    ASSERT_TRUE(elders->fieldByName(QStringLiteral("L")).setValue(QStringLiteral("Lang")));
    ASSERT_TRUE(elders->post()) << elders->lastError().toStdString();
    const std::multiset<std::string> voor = table();
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("N")).setValue(5));
    EXPECT_FALSE(ds->post());
    EXPECT_NE(ds->lastError().indexOf(gone()), -1) << ds->lastError().toStdString();
    ds->cancel();
    EXPECT_FALSE(ds->deleteRecord());
    EXPECT_NE(ds->lastError().indexOf(gone()), -1) << ds->lastError().toStdString();
    EXPECT_EQ(table(), voor);
}

// A list and another workstation change, delete and add rows of an untidy table without a key at
// random; after every step the table an independent select reads is what the steps made of it,
// and each row the list wrote is held as the server stored it.
TEST_P(LookAlikeRowsTest, RandomChangesThroughAListAndElsewhereMatchAnIndependentSelect)
{
    const QString lang(5000, QLatin1Char('z'));
    const QByteArray blob(40000, '\x07');
    const QVariant geenTekst{QMetaType(QMetaType::QString)};
    const QList<QVariantList> pool = {
        {1, 2, 3},
        {QStringLiteral("Overleg"), QStringLiteral("overleg"), QStringLiteral("Crème"),
         QStringLiteral("Creme"), QStringLiteral("a"), QStringLiteral("a "), QStringLiteral(" a"),
         QStringLiteral(""), geenTekst},
        {QStringLiteral("ab"), QStringLiteral(" ab"), QStringLiteral("AB"), geenTekst},
        {0.1, 1.7, 123.456, 3622156.17, QVariant()},
        {2.95 / 1.09, 0.1, 1e10, QVariant()},
        {QStringLiteral("99.99"), QStringLiteral("1.005"), QStringLiteral("-0.29"), QVariant()},
        {QByteArray("\x00\x01", 2), QByteArray("\x00\x02", 2), blob,
         QByteArray(blob).replace(39999, 1, "\x08"), QVariant()},
        {lang, QString(lang).replace(4999, 1, QStringLiteral("Z")), QStringLiteral(""), geenTekst},
    };
    const unsigned seed = 20261214;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int n) {
        return int(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
    const int n = int(columns().size());
    const auto anyValue = [&](int column) {
        return pool.at(column).at(pick(int(pool.at(column).size())));
    };

    // Rows alike in all but one column, and twins.
    QVariantList row;
    for (int k = 0; k < n; ++k)
        row << anyValue(k);
    for (int r = 0; r < 8; ++r) {
        insertRow(row);
        if (pick(4) == 0)
            continue; // the next is its twin
        const int column = pick(n);
        row[column] = anyValue(column);
    }

    const ZelkConnectionParams params{scratch->protocol(), scratch->host(), scratch->port(),
                                      scratch->database(), scratch->user(), scratch->password()};
    const QString tweede = QStringLiteral("rowidentity_elders");
    ASSERT_EQ(openZelkConnection(params, tweede), QString());
    const auto sluit = qScopeGuard([&] { closeZelkConnection(tweede); });
    auto ds = openList();
    auto elders = openList(tweede);

    for (int step = 0; step < 80; ++step) {
        const int op = pick(10);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        const std::multiset<std::string> voor = table();
        std::multiset<std::string> verwacht = voor;
        if (op < 2) { // another workstation changes a row it has just read
            ASSERT_TRUE(elders->refresh());
            if (elders->isEmpty())
                continue;
            ASSERT_TRUE(elders->setRecNo(pick(elders->recordCount())));
            const std::string was = held(*elders);
            const int column = pick(n);
            ASSERT_TRUE(elders->fieldByName(columns().at(column)).setValue(anyValue(column)));
            ASSERT_TRUE(elders->post()) << elders->lastError().toStdString();
            verwacht.erase(verwacht.find(was));
            verwacht.insert(held(*elders));
            ASSERT_EQ(table(), verwacht);
            continue;
        }
        if (op == 2) { // the list reads the table again
            ASSERT_TRUE(ds->refresh());
            continue;
        }
        if (op == 3) { // the list adds a row
            ASSERT_TRUE(ds->append());
            for (int k = 0; k < n; ++k)
                ASSERT_TRUE(ds->fieldByName(columns().at(k)).setValue(anyValue(k)));
            ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
            verwacht.insert(held(*ds));
            ASSERT_EQ(table(), verwacht);
            continue;
        }
        if (ds->isEmpty())
            continue;
        ASSERT_TRUE(ds->setRecNo(pick(ds->recordCount())));
        const std::string was = held(*ds);
        const bool daar = voor.count(was) > 0;
        if (op < 6) { // the list deletes a row
            ASSERT_EQ(ds->deleteRecord(), daar) << ds->lastError().toStdString();
            if (daar)
                verwacht.erase(verwacht.find(was));
            else
                EXPECT_NE(ds->lastError().indexOf(gone()), -1) << ds->lastError().toStdString();
            ASSERT_EQ(table(), verwacht);
            continue;
        }
        // The list changes a row.
        const int column = pick(n);
        const QVariant value = anyValue(column);
        ASSERT_TRUE(ds->fieldByName(columns().at(column)).setValue(value));
        const bool posted = ds->post();
        if (!daar) {
            // Refused, unless there was nothing to write: a value the column already held.
            if (!posted) {
                EXPECT_NE(ds->lastError().indexOf(gone()), -1) << ds->lastError().toStdString();
                ds->cancel();
            }
            ASSERT_EQ(table(), verwacht);
            continue;
        }
        ASSERT_TRUE(posted) << ds->lastError().toStdString();
        verwacht.erase(verwacht.find(was));
        verwacht.insert(held(*ds));
        ASSERT_EQ(table(), verwacht) << "one row changed, held as stored";
        if (isText(value) && column != 5) {
            const QVariant kept = ds->fieldByName(columns().at(column)).value();
            EXPECT_EQ(column == 7 ? canonicalLong(kept) : canonical(kept, column == fixedText),
                      canonical(value, column == fixedText));
        }
    }
}

// A row read anew is the row held when every value is as it was read: the case, the blanks and
// every byte count, a null is no empty value, and the drivers' kinds of whole number are one.
TEST(RowFoundAgainTest, RowsAreAlikeOnlyWhenEveryValueIsAsRead)
{
    const QVariant nullText{QMetaType(QMetaType::QString)};
    const QVariant nullNumber{QMetaType(QMetaType::Int)};
    const QByteArray blob(70000, '\x01');
    QByteArray otherBlob = blob;
    otherBlob[69999] = '\x02';
    struct Case
    {
        const char *name;
        QVariantList a, b;
        bool alike;
    };
    const Case cases[] = {
        {"the same text", {1, QStringLiteral("Overleg")}, {1, QStringLiteral("Overleg")}, true},
        {"\"Overleg\" is not \"overleg\"",
         {1, QStringLiteral("Overleg")},
         {1, QStringLiteral("overleg")},
         false},
        {"a trailing blank counts", {QStringLiteral("a")}, {QStringLiteral("a ")}, false},
        {"a leading blank counts", {QStringLiteral(" a")}, {QStringLiteral("a")}, false},
        {"accents count", {QStringLiteral("café")}, {QStringLiteral("cafe")}, false},
        {"a null text is not an empty one", {nullText}, {QStringLiteral("")}, false},
        {"nulls of any kind are alike", {nullText}, {nullNumber}, true},
        {"a null number is not zero", {nullNumber}, {0}, false},
        {"whole numbers of two kinds", {3}, {qlonglong(3)}, true},
        {"an inexact number as read", {0.1}, {0.1}, true},
        {"inexact numbers a bit apart", {99.99}, {99.990000000000009}, false},
        {"blobs alike in every byte", {blob}, {blob}, true},
        {"blobs apart in their last byte", {blob}, {otherBlob}, false},
        {"the last column tells apart",
         {1, QStringLiteral("x"), 2},
         {1, QStringLiteral("x"), 3},
         false},
        {"rows of other widths",
         {1, QStringLiteral("x")},
         {1, QStringLiteral("x"), nullText},
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TableWriter::sameRow(c.a, c.b), c.alike) << c.name;
        EXPECT_EQ(TableWriter::sameRow(c.b, c.a), c.alike) << c.name << " (the other way)";
    }
}

// Of the rows read anew, the one alike to the row held nearest to where it was: twins are
// interchangeable, and the nearer one keeps the user's place.
TEST(RowFoundAgainTest, TheNearestTwinIsTheRowFoundAgain)
{
    const QVariantList a{1, QStringLiteral("Overleg")}, b{1, QStringLiteral("overleg")},
        c{2, QStringLiteral("Overleg ")};
    const std::vector<QVariantList> rows{a, b, a, c, a};
    const auto rowAt = [&](int r) -> const QList<QVariant> & { return rows[size_t(r)]; };
    struct Case
    {
        const char *name;
        QVariantList row;
        int place, found;
    };
    const Case cases[] = {
        {"the row at its own place", a, 4, 4},
        {"the first of two as near", a, 3, 2},
        {"a place before the first row", a, -5, 0},
        {"a place beyond the last row", a, 99, 4},
        {"one of a kind", b, 4, 1},
        {"only the exact text", c, 0, 3},
        {"gone", QVariantList{3, QStringLiteral("Overleg")}, 2, -1},
    };
    for (const Case &k : cases)
        EXPECT_EQ(TableWriter::nearestAlike(k.row, int(rows.size()), k.place, rowAt), k.found)
            << k.name;
    EXPECT_EQ(TableWriter::nearestAlike(a, 0, 0, rowAt), -1) << "no rows";
}

} // namespace

ZELK_ON_BOTH_SERVERS(LookAlikeRowsTest);
