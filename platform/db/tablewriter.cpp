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
    m_comparable = QList<bool>(n, false);
    m_types.clear();
    m_columns.clear();
    for (int i = 0; i < n; ++i) {
        m_types << result.field(i).metaType();
        for (int c = 0; c < columns.count(); ++c) {
            if (columns.fieldName(c).compare(result.fieldName(i), Qt::CaseInsensitive) == 0) {
                m_names[i] = columns.fieldName(c);
                m_columns << i;
                const QSqlField f = columns.field(c);
                // Blobs and long texts cannot be compared reliably in a where clause.
                m_comparable[i] = f.metaType().id() != QMetaType::QByteArray &&
                                  (f.length() <= 0 || f.length() <= 4000);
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
        m_storage[i] = m_mysql ? ColumnStorage::ofMariaDb(q.value(4).toString(), q.value(5),
                                                          q.value(6))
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

void TableWriter::keep(QList<QVariant> &values) const
{
    for (int i : m_columns)
        values[i] = kept(i, values.at(i));
}

// The value the server gave for a column (read as the dataset reads it: a fixed-width text
// without its padding) is the value the row holds: exactly, not as the server's comparison
// sees it (case, accents, trailing blanks).
bool TableWriter::sameStored(int column, const QVariant &stored, const QVariant &held) const
{
    if (stored.isNull() || held.isNull())
        return stored.isNull() && held.isNull();
    return QVariant::compare(kept(column, stored), held) == QPartialOrdering::Equivalent;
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

QString TableWriter::matchTerms(const QList<QVariant> &original, QList<QVariant> &binds) const
{
    QStringList terms;
    const QList<int> &match = m_keyColumns.isEmpty() ? m_columns : m_keyColumns;
    for (int i : match) {
        if (!m_keyColumns.isEmpty() || m_comparable.at(i)) {
            if (original.at(i).isNull()) {
                terms << quoted(m_names.at(i)) + QStringLiteral(" IS NULL");
            } else {
                terms << quoted(m_names.at(i)) + QStringLiteral(" = ?");
                binds << original.at(i);
            }
        }
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

QString TableWriter::whereClause(const QList<QVariant> &original, QList<QVariant> &binds) const
{
    QString where = matchTerms(original, binds);
    // Without a key two rows can be alike: touch only one of them.
    if (m_keyColumns.isEmpty())
        where += m_mysql ? QStringLiteral(" LIMIT 1") : QStringLiteral(" ROWS 1");
    return where;
}

QString TableWriter::selectColumns() const
{
    QStringList names;
    for (int i : m_columns)
        names << quoted(m_names.at(i));
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quotedTable());
}

// Without a key a row is found by its values, and the server compares more loosely than the row
// itself (case and accents on MariaDB, trailing blanks on both, long texts not at all): every row
// the where clause finds must be this very row, alike in every column, or the change could touch
// another one.
bool TableWriter::findsOnlyThisRow(const QList<QVariant> &original)
{
    QList<QVariant> binds;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const ServerWait wait(m_db);
    if (!execute(q, selectColumns() + matchTerms(original, binds), binds))
        return false;
    int alike = 0, others = 0;
    while (q.next()) {
        bool same = true;
        for (int k = 0; same && k < m_columns.size(); ++k)
            same = sameStored(m_columns.at(k), q.value(k), original.at(m_columns.at(k)));
        ++(same ? alike : others);
    }
    if (q.lastError().isValid())
        return failed(q.lastError().text(), q.lastError());
    if (alike == 0)
        return failed(QStringLiteral(
            "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"));
    if (others > 0)
        return failed(QStringLiteral("Het record is niet te onderscheiden van een ander record "
                                     "in %1 en kan daarom niet worden gewijzigd")
                          .arg(m_table));
    return true;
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
                      QVariant *insertId)
{
    QSqlQuery q(m_db);
    const ServerWait wait(m_db);
    if (!execute(q, sql, binds))
        return false;
    if (exactlyOne && q.numRowsAffected() != 1)
        return failed(QStringLiteral(
            "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"));
    if (insertId)
        *insertId = q.lastInsertId();
    m_error.clear();
    m_sqlError = QSqlError();
    return true;
}

bool TableWriter::update(const QList<QVariant> &original, QList<QVariant> &values)
{
    keep(values);
    QStringList sets;
    QList<QVariant> binds;
    for (int i : m_columns) {
        const bool changed =
            original.at(i).isNull() != values.at(i).isNull() || original.at(i) != values.at(i);
        if (changed) {
            sets << quoted(m_names.at(i)) + QStringLiteral(" = ?");
            binds << (values.at(i).isNull() ? QVariant(m_types.at(i)) : values.at(i));
        }
    }
    if (sets.isEmpty())
        return true;
    if (m_keyColumns.isEmpty() && !findsOnlyThisRow(original))
        return false;
    QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(), sets.join(QStringLiteral(", ")));
    sql += whereClause(original, binds);
    return run(sql, binds, true);
}

bool TableWriter::insert(QList<QVariant> &values)
{
    keep(values);
    QStringList names, marks;
    QList<QVariant> binds;
    QList<bool> omitted(values.size(), false);
    for (int i : m_columns) {
        if (!values.at(i).isNull()) {
            names << quoted(m_names.at(i));
            marks << QStringLiteral("?");
            binds << values.at(i);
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
    QVariant id;
    if (!run(sql, binds, false, &id))
        return false;
    fillServerValues(values, omitted, id);
    return true;
}

// A column left out of an insert holds what the server put there: the counter's key, the
// column's default; an expression's value is read back where the row has a key to find it by.
void TableWriter::fillServerValues(QList<QVariant> &values, const QList<bool> &omitted,
                                   const QVariant &id)
{
    bool unknown = false;
    for (int i : m_columns) {
        if (!omitted.at(i) || !m_serverFills.at(i))
            continue;
        if (m_keyColumns.size() == 1 && i == m_keyColumns.first() && id.isValid())
            values[i] = kept(i, id);
        else if (m_defaultKnown.at(i))
            values[i] = m_defaults.at(i);
        else
            unknown = true;
    }
    if (unknown && !m_keyColumns.isEmpty())
        readBack(values);
}

bool TableWriter::readBack(QList<QVariant> &values)
{
    QList<QVariant> binds;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const ServerWait wait(m_db);
    if (!execute(q, selectColumns() + matchTerms(values, binds), binds) || !q.next())
        return false;
    for (int k = 0; k < m_columns.size(); ++k)
        values[m_columns.at(k)] = kept(m_columns.at(k), q.value(k));
    return true;
}

bool TableWriter::remove(const QList<QVariant> &original)
{
    if (m_keyColumns.isEmpty() && !findsOnlyThisRow(original))
        return false;
    QList<QVariant> binds;
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(quotedTable()) + whereClause(original, binds);
    return run(sql, binds, true);
}
