#include "platform/db/tablewriter.h"

#include "platform/db/servertimeout.h"
#include "platform/db/sqltrace.h"
#include "platform/db/zelkconnection.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>

#include <optional>

namespace {

QString unquoteIdentifier(const QString &name)
{
    if (name.size() >= 2 &&
        (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('`'))))
        return name.mid(1, name.size() - 2);
    return name;
}

// A default as the catalogue writes it: a quoted text, a number or NULL. An expression such as
// CURRENT_TIMESTAMP gives none: only the server knows its value.
std::optional<QVariant> literalDefault(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("default"), Qt::CaseInsensitive))
        text = text.mid(7).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    text.toDouble(&ok);
    if (ok)
        return QVariant(text);
    return std::nullopt;
}

// A Firebird row's RDB$DB_KEY as a text the driver reads and binds unchanged (it reads the eight
// bytes as a text of UTF-8 and loses them), and the term that finds the row by it.
const QLatin1String rowKeyText("UUID_TO_CHAR(RDB$DB_KEY || X'0000000000000000')");
const QLatin1String
    rowKeyTerm("RDB$DB_KEY = CAST(LEFT(CHAR_TO_UUID(?), 8) AS CHAR(8) CHARACTER SET OCTETS)");

} // namespace

QString TableWriter::tableOfSelect(const QString &sql)
{
    static const QRegularExpression from(
        QStringLiteral(
            R"(^\s*select\s.+?\sfrom\s+(.+?)(\s+(where|order|group|having|limit|rows|plan|for|union)\b.*)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = from.match(sql);
    if (!m.hasMatch())
        return {};
    const QString source = m.captured(1).trimmed();
    static const QRegularExpression single(
        QStringLiteral(R"(^([A-Za-z_][\w$]*|"[^"]+"|`[^`]+`)(\s+(as\s+)?[A-Za-z_]\w*)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch t = single.match(source);
    if (!t.hasMatch() || source.contains(QLatin1String(" join "), Qt::CaseInsensitive))
        return {};
    return t.captured(1);
}

QString TableWriter::quoted(const QString &identifier) const
{
    return m_db.driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString TableWriter::quotedTable() const
{
    return m_db.driver()->escapeIdentifier(m_table, QSqlDriver::TableName);
}

int TableWriter::columnOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TableWriter::prepare(const QSqlDatabase &db, const QString &selectSql,
                          const QSqlRecord &result)
{
    m_db = db;
    m_mysql = db.driverName() == QLatin1String("QMYSQL");
    m_prepared = false;
    const QString written = tableOfSelect(selectSql);
    if (written.isEmpty()) {
        m_error = QStringLiteral("Deze gegevens kunnen niet worden gewijzigd (geen enkele tabel)");
        return false;
    }
    const bool wasQuoted = written != unquoteIdentifier(written);
    m_table = unquoteIdentifier(written);
    if (!m_mysql && !wasQuoted)
        m_table = m_table.toUpper();

    const QSqlRecord columns = db.record(m_table);
    if (columns.isEmpty()) {
        m_error = QStringLiteral("Tabel %1 niet gevonden").arg(m_table);
        return false;
    }
    const int n = result.count();
    m_names = QStringList(n, QString());
    m_types.clear();
    m_columns.clear();
    for (int i = 0; i < n; ++i) {
        m_types << result.field(i).metaType();
        for (int c = 0; c < columns.count(); ++c) {
            if (columns.fieldName(c).compare(result.fieldName(i), Qt::CaseInsensitive) == 0) {
                m_names[i] = columns.fieldName(c);
                m_columns << i;
                break;
            }
        }
    }
    m_keyColumns.clear();
    const QSqlIndex key = db.primaryIndex(m_table);
    for (int k = 0; k < key.count(); ++k) {
        const int i = columnOf(key.fieldName(k));
        if (i < 0) {
            m_keyColumns.clear(); // the select lacks part of the key: match on all columns
            break;
        }
        m_keyColumns << i;
    }
    loadDefaults();
    m_prepared = true;
    m_error.clear();
    return true;
}

void TableWriter::loadDefaults()
{
    const int n = int(m_names.size());
    m_defaults = QList<QVariant>(n);
    m_notNull = QList<bool>(n, false);
    m_serverFills = QList<bool>(n, false);
    m_defaultKnown = QList<bool>(n, true);
    m_storage = QList<ColumnStorage>(n);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (m_mysql) {
        q.prepare(QStringLiteral(
            "SELECT COLUMN_NAME, COLUMN_DEFAULT, IS_NULLABLE = 'NO', "
            "COLUMN_DEFAULT IS NOT NULL OR EXTRA LIKE '%auto_increment%', "
            "DATA_TYPE, DATETIME_PRECISION, NUMERIC_SCALE "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"));
    } else {
        q.prepare(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$DEFAULT_SOURCE, "
            "F.RDB$DEFAULT_SOURCE), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
            "IIF(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) IS NULL, 0, 1), "
            "F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
            "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ?"));
    }
    q.addBindValue(m_table);
    if (!q.exec()) {
        SqlTrace::instance().write(QStringLiteral("Error: ") + q.lastError().text());
        return;
    }
    while (q.next()) {
        const int i = columnOf(q.value(0).toString().trimmed());
        if (i < 0)
            continue;
        m_storage[i] = m_mysql
                           ? ColumnStorage::ofMariaDb(q.value(4).toString(), q.value(5), q.value(6))
                           : ColumnStorage::ofFirebird(q.value(4).toInt(), q.value(5).toInt());
        // As the column's own type, so that a new row shows and formats like a read one.
        const std::optional<QVariant> value = literalDefault(q.value(1).toString());
        m_defaultKnown[i] = value.has_value();
        m_defaults[i] = value ? kept(i, *value) : QVariant();
        m_notNull[i] = q.value(2).toInt() != 0;
        m_serverFills[i] = q.value(3).toInt() != 0;
    }
}

// A MariaDB TINYINT has a character's type in Qt, and a character is bound as a text: such a
// column holds an int.
QVariant TableWriter::kept(int column, const QVariant &value) const
{
    const QMetaType type = m_types.at(column);
    const int id = type.id();
    const bool tiny = id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar;
    return m_storage.at(column).kept(value, tiny ? QMetaType(QMetaType::Int) : type);
}

// A value as the dataset reads it: a fixed-width text without its padding, nothing else changed
// (a MariaDB FLOAT is the number the server shows, not the single-precision one it holds).
QVariant TableWriter::asRead(int column, const QVariant &value) const
{
    if (m_storage.at(column).kind() == ColumnStorage::Kind::FixedText)
        return kept(column, value);
    return momentAsStored(value);
}

void TableWriter::keep(QList<QVariant> &values) const
{
    for (int i : m_columns)
        values[i] = kept(i, values.at(i));
}

// The value the server gave for a column (read as the dataset reads it: a fixed-width text
// without its padding) is the value the row holds: exactly, not as the server's comparison
// sees it (case, accents, blanks, every byte of a long text or a blob).
bool TableWriter::sameStored(int column, const QVariant &stored, const QVariant &held) const
{
    if (stored.isNull() || held.isNull())
        return stored.isNull() && held.isNull();
    const QVariant a = kept(column, stored), b = kept(column, held);
    if (a.isNull() || b.isNull()) // both empty
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

int TableWriter::missingValue(const QList<QVariant> &values, bool inserting) const
{
    for (int i : m_columns) {
        if (i < m_notNull.size() && m_notNull.at(i) && values.value(i).isNull() &&
            !(inserting && m_serverFills.at(i)))
            return i;
    }
    return -1;
}

// A value of a row as read, to bind: the driver reads an empty text as a null string, which it
// would bind as NULL.
QVariant TableWriter::held(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull())
        return QByteArray("");
    return value;
}

// ---- finding a row again
//
// A table with a key: by the key. Without one, on MariaDB by a term per column that holds for
// exactly the rows whose column holds the value as read: texts byte for byte (BINARY), decimals
// as decimals, inexact numbers through the text the server shows them with (a FLOAT 3622156.25
// is read as 3622160). On Firebird the server narrows the rows down by the columns it compares
// no more loosely than a superset (whole numbers, texts, dates), the rows it finds are compared
// here column by column as the dataset reads them, and the row is then written by its RDB$DB_KEY
// (together with the same terms, so that a row changed meanwhile is not touched).

bool TableWriter::sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

bool TableWriter::sameRow(const QList<QVariant> &a, const QList<QVariant> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype c = 0; c < a.size(); ++c)
        if (!sameValue(a.at(c), b.at(c)))
            return false;
    return true;
}

int TableWriter::nearestAlike(const QList<QVariant> &row, int count, int place,
                              const std::function<const QList<QVariant> &(int)> &rowAt)
{
    int found = -1;
    for (int r = 0; r < count; ++r) {
        if (sameRow(rowAt(r), row) && (found < 0 || std::abs(r - place) < std::abs(found - place)))
            found = r;
    }
    return found;
}

TableWriter::Where TableWriter::keyTerms(const QList<QVariant> &row) const
{
    Where where;
    QStringList terms;
    for (int i : m_keyColumns) {
        if (row.at(i).isNull()) {
            terms << quoted(m_names.at(i)) + QStringLiteral(" IS NULL");
        } else {
            terms << quoted(m_names.at(i)) + QStringLiteral(" = ") + marker(i);
            where.binds << bound(i, held(row.at(i)));
        }
    }
    where.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return where;
}

QString TableWriter::exactTerm(int column, const QVariant &givenValue, bool asRead,
                               QList<QVariant> &binds) const
{
    const QString name = quoted(m_names.at(column));
    if (givenValue.isNull())
        return name + QStringLiteral(" IS NULL");
    const QVariant value = held(givenValue);
    const ColumnStorage &storage = m_storage.at(column);
    switch (storage.kind()) {
    case ColumnStorage::Kind::FixedText:
    case ColumnStorage::Kind::Text:
        // The collation's term lets the server use an index; the binary one tells "Overleg"
        // from "overleg" and "a" from "a ".
        binds << value << value;
        return QStringLiteral("(%1 = ? AND BINARY %1 = ?)").arg(name);
    case ColumnStorage::Kind::Single:
    case ColumnStorage::Kind::Double:
        binds << value.toDouble();
        if (asRead)
            return QStringLiteral("CAST(CAST(%1 AS CHAR) AS DOUBLE) = ?").arg(name);
        return storage.kind() == ColumnStorage::Kind::Single
                   ? name + QStringLiteral(" = CAST(? AS FLOAT)")
                   : name + QStringLiteral(" = ?");
    case ColumnStorage::Kind::Scaled:
        binds << storage.decimalText(value);
        return QStringLiteral("%1 = CAST(? AS DECIMAL(65,%2))")
            .arg(name)
            .arg(std::min(storage.digits(), 30));
    default:
        binds << value;
        return name + QStringLiteral(" = ?");
    }
}

// `held`: per result column, whether the value was read, just bound in a write, or is not known
// (a default only the server knows); none: every value was read.
TableWriter::Where TableWriter::exactTerms(const QList<QVariant> &row,
                                           const QList<Held> &held) const
{
    Where where;
    QStringList terms;
    for (int i : m_columns) {
        const Held how = held.value(i, Held::Read);
        if (how != Held::Unknown)
            terms << exactTerm(i, row.at(i), how == Held::Read, where.binds);
    }
    where.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return where;
}

TableWriter::Where TableWriter::looseTerms(const QList<QVariant> &row) const
{
    Where where;
    QStringList terms;
    for (int i : m_columns) {
        const QString name = quoted(m_names.at(i));
        if (row.at(i).isNull()) {
            terms << name + QStringLiteral(" IS NULL");
            continue;
        }
        switch (m_storage.at(i).kind()) {
        case ColumnStorage::Kind::FixedText:
        case ColumnStorage::Kind::Text:
        case ColumnStorage::Kind::Whole:
        case ColumnStorage::Kind::Day:
            terms << name + QStringLiteral(" = ?");
            where.binds << held(row.at(i));
            break;
        default:
            break; // compared here, as read
        }
    }
    if (!terms.isEmpty())
        where.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return where;
}

// The RDB$DB_KEY of a row alike in every column to the row held; none when no such row exists.
std::optional<QVariant> TableWriter::rowKeyOf(const QList<QVariant> &held)
{
    const Where where = looseTerms(held);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const ServerWait wait(m_db);
    if (!execute(q,
                 QStringLiteral("SELECT ") + rowKeyText + QStringLiteral(", ") +
                     selectColumns().mid(7) + where.sql,
                 where.binds))
        return std::nullopt;
    while (q.next()) {
        bool same = true;
        for (int k = 0; same && k < m_columns.size(); ++k)
            same = sameStored(m_columns.at(k), q.value(k + 1), held.at(m_columns.at(k)));
        if (same)
            return q.value(0).toString().trimmed();
    }
    if (q.lastError().isValid())
        failed(q.lastError().text(), q.lastError());
    else
        rowGone();
    return std::nullopt;
}

// The terms that touch the row held alone, or one alike to it in every column; none (with the
// reason) when it is not there.
std::optional<TableWriter::Where> TableWriter::findRow(const QList<QVariant> &held)
{
    if (!m_keyColumns.isEmpty())
        return keyTerms(held);
    if (m_mysql) {
        Where where = exactTerms(held, {});
        where.sql += QStringLiteral(" LIMIT 1");
        return where;
    }
    const std::optional<QVariant> key = rowKeyOf(held);
    if (!key)
        return std::nullopt;
    Where where = looseTerms(held);
    where.sql =
        (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : where.sql + QStringLiteral(" AND ")) +
        rowKeyTerm;
    where.binds << *key;
    return where;
}

bool TableWriter::rowGone()
{
    return failed(QStringLiteral("Het record is intussen gewijzigd of verwijderd door een andere "
                                 "gebruiker. De wijziging is niet opgeslagen: lees de gegevens "
                                 "opnieuw in en breng de wijziging zo nodig opnieuw aan."));
}

// Firebird binds a value for a NUMERIC through a double and cuts it; as a text the server
// converts it exactly.
QString TableWriter::marker(int column) const
{
    if (!m_mysql && m_storage.at(column).kind() == ColumnStorage::Kind::Scaled)
        return QStringLiteral("CAST(? AS VARCHAR(64))");
    return QStringLiteral("?");
}

QVariant TableWriter::bound(int column, const QVariant &value) const
{
    if (ColumnStorage::isNull(value))
        return QVariant(m_types.at(column));
    if (m_storage.at(column).kind() == ColumnStorage::Kind::Scaled)
        return m_storage.at(column).decimalText(value);
    return value;
}

QString TableWriter::selectColumns() const
{
    QStringList names;
    for (int i : m_columns)
        names << quoted(m_names.at(i));
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quotedTable());
}

// The row as the server holds it now, found by `where`; what was kept stays where the row can't
// be read (the write itself stands).
void TableWriter::readBack(const Where &where, QList<QVariant> &values)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const ServerWait wait(m_db);
    const QString error = m_error;
    const QSqlError sqlError = m_sqlError;
    if (execute(q, selectColumns() + where.sql, where.binds) && q.next()) {
        for (int k = 0; k < m_columns.size(); ++k)
            values[m_columns.at(k)] = asRead(m_columns.at(k), q.value(k));
    } else {
        SqlTrace::instance().write(
            QStringLiteral("Error: het geschreven record is niet teruggelezen"));
    }
    m_error = error;
    m_sqlError = sqlError;
}

bool TableWriter::failed(const QString &error, const QSqlError &sqlError)
{
    m_error = error;
    m_sqlError = sqlError;
    noteConnectionError(m_db.connectionName(), sqlError);
    SqlTrace::instance().write(QStringLiteral("Error: ") + m_error);
    return false;
}

bool TableWriter::execute(QSqlQuery &q, const QString &sql, const QList<QVariant> &binds)
{
    SqlTrace::instance().write(sql);
    if (QSqlError notPrepared; !prepareZelkQuery(q, m_db, sql, notPrepared))
        return failed(notPrepared.text(), notPrepared);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        return failed(q.lastError().text(), q.lastError());
    return true;
}

bool TableWriter::run(const QString &sql, const QList<QVariant> &binds, bool exactlyOne,
                      QVariant *insertId, QVariant *returned)
{
    QSqlQuery q(m_db);
    const ServerWait wait(m_db);
    if (!execute(q, sql, binds))
        return false;
    if (exactlyOne && q.numRowsAffected() != 1)
        return rowGone();
    if (insertId)
        *insertId = q.lastInsertId();
    if (returned && q.next())
        *returned = q.value(0);
    m_error.clear();
    m_sqlError = QSqlError();
    return true;
}

bool TableWriter::update(const QList<QVariant> &original, QList<QVariant> &values)
{
    keep(values);
    QStringList sets;
    QList<QVariant> binds;
    QList<Held> written(values.size(), Held::Read);
    for (int i : m_columns) {
        const bool changed =
            ColumnStorage::isNull(original.at(i)) != ColumnStorage::isNull(values.at(i)) ||
            !sameStored(i, original.at(i), values.at(i));
        if (changed) {
            sets << quoted(m_names.at(i)) + QStringLiteral(" = ") + marker(i);
            binds << bound(i, values.at(i));
            written[i] = Held::Written;
        } else {
            values[i] = original.at(i); // as read, and found again so
        }
    }
    if (sets.isEmpty())
        return true;
    const std::optional<Where> where = findRow(original);
    if (!where)
        return false;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(), sets.join(QStringLiteral(", "))) +
        where->sql;
    if (!run(sql, binds + where->binds, true))
        return false;
    if (!m_keyColumns.isEmpty()) {
        readBack(keyTerms(values), values);
    } else if (m_mysql) {
        Where again = exactTerms(values, written);
        again.sql += QStringLiteral(" LIMIT 1");
        readBack(again, values);
    } else {
        readBack({QStringLiteral(" WHERE ") + rowKeyTerm, {where->binds.constLast()}}, values);
    }
    return true;
}

bool TableWriter::insert(QList<QVariant> &values)
{
    keep(values);
    QStringList names, marks;
    QList<QVariant> binds;
    QList<bool> omitted(values.size(), false);
    for (int i : m_columns) {
        if (!ColumnStorage::isNull(values.at(i))) {
            names << quoted(m_names.at(i));
            marks << marker(i);
            binds << bound(i, values.at(i));
        } else {
            omitted[i] = true;
        }
    }
    QString sql;
    if (!names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedTable(), names.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    } else {
        sql = QStringLiteral("INSERT INTO %1 ").arg(quotedTable()) +
              (m_mysql ? QStringLiteral("() VALUES ()") : QStringLiteral("DEFAULT VALUES"));
    }
    const bool byRowKey = !m_mysql && m_keyColumns.isEmpty();
    if (byRowKey)
        sql += QStringLiteral(" RETURNING ") + rowKeyText;
    QVariant id, rowKey;
    if (!run(sql, binds, false, &id, byRowKey ? &rowKey : nullptr))
        return false;
    const QList<Held> held = fillServerValues(values, omitted, id);
    if (!m_keyColumns.isEmpty()) {
        const bool keyKnown = std::all_of(m_keyColumns.cbegin(), m_keyColumns.cend(),
                                          [&](int i) { return held.at(i) != Held::Unknown; });
        if (keyKnown)
            readBack(keyTerms(values), values);
    } else if (m_mysql) {
        Where again = exactTerms(values, held);
        again.sql += QStringLiteral(" LIMIT 1");
        readBack(again, values);
    } else if (rowKey.isValid()) {
        readBack({QStringLiteral(" WHERE ") + rowKeyTerm, {rowKey.toString().trimmed()}}, values);
    }
    return true;
}

// A column left out of an insert holds what the server put there: the counter's key, the
// column's default; an expression's value is not known until the row is read back.
QList<TableWriter::Held> TableWriter::fillServerValues(QList<QVariant> &values,
                                                       const QList<bool> &omitted,
                                                       const QVariant &id)
{
    QList<Held> held(values.size(), Held::Written);
    for (int i : m_columns) {
        if (!omitted.at(i) || !m_serverFills.at(i))
            continue;
        if (m_keyColumns.size() == 1 && i == m_keyColumns.first() && id.isValid())
            values[i] = kept(i, id);
        else if (m_defaultKnown.at(i))
            values[i] = m_defaults.at(i);
        else
            held[i] = Held::Unknown;
    }
    return held;
}

bool TableWriter::remove(const QList<QVariant> &original)
{
    const std::optional<Where> where = findRow(original);
    if (!where)
        return false;
    return run(QStringLiteral("DELETE FROM %1").arg(quotedTable()) + where->sql, where->binds,
               true);
}
