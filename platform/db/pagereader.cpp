#include "platform/db/pagereader.h"

#include "platform/db/servertimeout.h"
#include "platform/db/sqlpaging.h"
#include "platform/db/tablewriter.h"
#include "platform/db/zelkfield.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>

namespace {

constexpr int mysqlFloatType = 4; // MYSQL_TYPE_FLOAT: read as a rounded text, not as stored

// The rows a page statement reads beyond its count: that rows follow, and where the rows level
// with its last row end, when a few are.
constexpr qint64 LookAhead = 33;

QStringList primaryKeyOf(const QSqlDatabase &db, const QString &table)
{
    const ServerWait wait(db);
    const QSqlIndex key = db.primaryIndex(table);
    QStringList names;
    for (int k = 0; k < key.count(); ++k)
        names << key.fieldName(k);
    return names;
}

// The result column of a name, or -1 when there is none or more than one.
int onlyColumnNamed(const QSqlRecord &record, const QString &name)
{
    int found = -1;
    for (int c = 0; c < record.count(); ++c) {
        if (record.fieldName(c).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found >= 0)
            return -1;
        found = c;
    }
    return found;
}

// A value as the text it is told apart by: numbers by their value whatever type holds them,
// times to the millisecond.
QString identityText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(v.toInt());
    default:
        return v.toString();
    }
}

void addIdentity(QString &identity, const QVariant &value)
{
    const QString text = identityText(value);
    identity += QString::number(text.size()) + QLatin1Char(':') + text;
}

QList<bool> nullsOf(const QList<QVariant> &values)
{
    QList<bool> nullAt;
    for (const QVariant &v : values)
        nullAt << v.isNull();
    return nullAt;
}

} // namespace

bool PageReader::begin(const QSqlDatabase &db, const QString &sql, qint64 firstCount)
{
    m_db = db;
    m_sql = sql;
    m_firstCount = firstCount;
    m_identity.reset();
    m_wholeTableKey.clear();
    m_place.clear();
    m_pageEnd.reset();
    m_more = false;
    m_taken = 0;
    m_count = firstCount;
    const SqlPageOrder order = sqlPageOrderOf(sql);
    if (!order.pageable)
        return false;
    m_table = TableWriter::tableOfSelect(sql);
    m_terms = order.columns;
    m_descending = order.descending;
    m_termTables = order.tables;
    if (m_terms.isEmpty()) {
        // A whole table comes in its primary key's order as InnoDB stores it; a table without one
        // has no order to find a place by: only its first page is read as a page.
        m_terms = primaryKeyOf(db, sqlWholeTable(sql));
        m_wholeTableKey = m_terms;
        if (m_terms.isEmpty())
            return true;
        QStringList quoted;
        for (const QString &name : std::as_const(m_terms))
            quoted << db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
        m_descending = QList<bool>(m_terms.size(), false);
        m_termTables = QStringList(m_terms.size(), QString());
        m_sql = sql + QStringLiteral("\norder by ") + quoted.join(QStringLiteral(", "));
    }
    return true;
}

QString PageReader::firstPage() const
{
    return sqlPage(m_sql, 0, m_firstCount + LookAhead);
}

bool PageReader::placeBy(const QSqlRecord &record)
{
    m_record = record;
    m_sortColumns.clear();
    m_sortNames.clear();
    if (m_terms.isEmpty())
        return false;
    // The next pages read the statement as a derived table: its columns must have names of
    // their own.
    for (int c = 0; c < record.count(); ++c)
        if (onlyColumnNamed(record, record.fieldName(c)) != c)
            return false;
    for (qsizetype t = 0; t < m_terms.size(); ++t) {
        bool number = false;
        const int n = m_terms.at(t).toInt(&number);
        const int c = number ? n - 1 : onlyColumnNamed(record, m_terms.at(t));
        if (c < 0 || c >= record.count() || record.field(c).typeID() == mysqlFloatType)
            return false;
        // A term qualified by a table sorts by that table's column: the result's column of that
        // name may come from another one (a join of two tables with a column NR each).
        const QString table = m_termTables.value(t);
        if (!table.isEmpty() &&
            record.field(c).tableName().compare(table, Qt::CaseInsensitive) != 0)
            return false;
        m_sortColumns << c;
        m_sortNames << record.fieldName(c);
    }
    return true;
}

PageReader::Values PageReader::boundValues(const QList<int> &bound, const Values &values) const
{
    Values out;
    for (int i : bound) {
        QVariant v = values.at(i);
        // A TINYINT comes as a character, which would be bound as a text.
        if (v.typeId() == QMetaType::Char || v.typeId() == QMetaType::SChar ||
            v.typeId() == QMetaType::UChar)
            v = v.toInt();
        out << v;
    }
    return out;
}

PageReader::Statement PageReader::nextPage(bool toTheEnd)
{
    // Rows known by their key may be read again and left out; others are never read again.
    const SqlPageEnd from{nullsOf(m_place), keyed()};
    const qint64 count = toTheEnd ? -1 : m_count;
    const SqlPageFrom page = sqlPageFrom(m_sql, m_sortNames, m_descending, from, std::nullopt,
                                         toTheEnd ? -1 : count + LookAhead);
    return {page.sql, boundValues(page.bound, m_place), count};
}

PageReader::PageEnd PageReader::endOfPage(const RowStore &page, const Statement &statement,
                                          bool againLater)
{
    const qint64 read = qint64(page.size()), count = statement.count;
    if (count < 0 || read < count + LookAhead)
        return {read, -1, std::nullopt};
    // Rows told apart by their order need no look at the table's key: the page ends after the
    // first row from its count on that is; the rows after it come with the next page.
    const auto apartFromTheNext = [&](qint64 r) {
        return surelyApart(page.original(r), page.original(r + 1));
    };
    for (qint64 r = count - 1; r + 1 < read; ++r)
        if (apartFromTheNext(r))
            return {r + 1, r + 1, std::nullopt};
    if (keyed())
        return {count, count, std::nullopt};
    // Else after the last one before it, unless the page is read again later whole.
    for (qint64 r = count - 2; r >= 0 && !againLater; --r)
        if (apartFromTheNext(r))
            return {r + 1, r + 1, std::nullopt};
    const Values last = page.original(count - 1);
    Values end;
    for (int c : std::as_const(m_sortColumns))
        end << last.value(c);
    m_pageEnd = end;
    std::optional<SqlPageEnd> from;
    if (!m_place.isEmpty())
        from = SqlPageEnd{nullsOf(m_place), false};
    const SqlPageFrom rest =
        sqlPageFrom(m_sql, m_sortNames, m_descending, from, SqlPageEnd{nullsOf(end), true}, -1);
    // `to`'s values are bound by their index after `from`'s.
    Values values = m_place.isEmpty() ? Values(end.size()) : m_place;
    values += end;
    return {0, -1, Statement{rest.sql, boundValues(rest.bound, values), -1}};
}

bool PageReader::surelyApart(const Values &a, const Values &b) const
{
    // Rows are level only when level in every column. Numbers and moments are level only when
    // equal; texts may be level under the collation however they differ (case, accents, trailing
    // blanks), and tell nothing.
    for (int c : std::as_const(m_sortColumns)) {
        const QVariant &x = a.at(c), &y = b.at(c);
        if (x.isNull() != y.isNull())
            return true;
        if (x.isNull())
            continue;
        const QMetaType type = m_record.field(c).metaType();
        if (ZelkField::isWholeNumberType(type) || ZelkField::isDateTimeType(type)) {
            if (x != y)
                return true;
        } else if (type.id() == QMetaType::Double) {
            // A DOUBLE, or a DECIMAL read as one: apart on the server too.
            if (x.toDouble() != y.toDouble())
                return true;
        }
    }
    return false;
}

bool PageReader::keyed()
{
    if (!m_identity)
        findIdentity();
    return m_keyed;
}

void PageReader::findIdentity()
{
    QList<int> key;
    // A whole table's key was asked for its order already.
    const QStringList names = m_table.isEmpty()           ? QStringList()
                              : m_wholeTableKey.isEmpty() ? primaryKeyOf(m_db, m_table)
                                                          : m_wholeTableKey;
    for (const QString &name : names) {
        const int c = onlyColumnNamed(m_record, name);
        // A value computed under the key's name is no key.
        if (c < 0 || m_record.field(c).tableName().isEmpty()) {
            key.clear();
            break;
        }
        key << c;
    }
    m_keyed = !key.isEmpty();
    if (!m_keyed)
        for (int c = 0; c < m_record.count(); ++c)
            key << c;
    m_identity = key;
}

QString PageReader::identityOf(const Values &values) const
{
    QString out;
    for (int c : *m_identity)
        addIdentity(out, values.value(c));
    return out;
}

QString PageReader::identityAt(const RowStore &rows, qsizetype row) const
{
    if (!m_keyed) {
        const Values original = rows.original(row);
        return original.isEmpty() ? QString() : identityOf(original);
    }
    if (!rows.written(row))
        return QString();
    QString out;
    for (int c : *m_identity)
        addIdentity(out, rows.storedValue(row, c));
    return out;
}

std::vector<bool> PageReader::take(const RowStore &page, const std::vector<const RowStore *> &held,
                                   qint64 count)
{
    std::vector<bool> fresh(page.size(), true);
    qint64 skipped = 0;
    if (!held.empty() && !page.empty()) {
        if (!m_identity)
            findIdentity();
        // How many rows of each identity the list holds that the page may show again. Rows
        // without a key, held as read, sorted at or before the place the page starts after: only
        // those written through the list may come again.
        QHash<QString, qint64> holding;
        for (const RowStore *rows : held) {
            for (qsizetype r = 0; r < rows->size(); ++r) {
                if (!m_keyed && rows->asRead(r))
                    continue;
                if (const QString id = identityAt(*rows, r); !id.isNull())
                    ++holding[id];
            }
        }
        for (qsizetype r = 0; r < page.size() && !holding.isEmpty(); ++r) {
            const auto it = holding.find(identityAt(page, r));
            if (it == holding.end())
                continue;
            fresh[size_t(r)] = false;
            ++skipped;
            if (--*it == 0)
                holding.erase(it);
        }
    }
    const qint64 taken = qint64(page.size()) - skipped;
    m_taken += taken;
    m_more = count >= 0 && qint64(page.size()) == count;
    if (m_pageEnd) {
        // Read up to and including the rows level with its end: rows may follow.
        m_place = *m_pageEnd;
        m_pageEnd.reset();
        m_more = true;
    } else if (!page.empty()) {
        const Values last = page.original(page.size() - 1);
        m_place.clear();
        for (int c : std::as_const(m_sortColumns))
            m_place << last.value(c);
    }
    // Pages grow with the rows read, so a long list costs as many statements as doublings; the
    // rows held that the next page shows again (level with the place) come on top. A page of
    // rows held only (more of them level with the place than it had room for) is read again
    // twice as long.
    constexpr qint64 LevelWithThePlace = 64;
    if (taken == 0 && m_more)
        m_count *= 2;
    else
        m_count = std::max(m_count, std::max(m_firstCount, m_taken) + skipped + LevelWithThePlace);
    return fresh;
}
