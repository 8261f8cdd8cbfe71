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

namespace {

QString unquoteIdentifier(const QString &name)
{
    if (name.size() >= 2 &&
        (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('`'))))
        return name.mid(1, name.size() - 2);
    return name;
}

// A default as the catalogue writes it: a quoted text, a number or NULL. Expressions such as
// CURRENT_TIMESTAMP give null: the server fills them in.
QVariant literalDefault(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("default"), Qt::CaseInsensitive))
        text = text.mid(7).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return {};
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    text.toDouble(&ok);
    return ok ? QVariant(text) : QVariant();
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
    m_defaults = QList<QVariant>(m_names.size());
    m_notNull = QList<bool>(m_names.size(), false);
    m_serverFills = QList<bool>(m_names.size(), false);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (m_mysql) {
        q.prepare(QStringLiteral(
            "SELECT COLUMN_NAME, COLUMN_DEFAULT, IS_NULLABLE = 'NO', "
            "COLUMN_DEFAULT IS NOT NULL OR EXTRA LIKE '%auto_increment%' "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"));
    } else {
        q.prepare(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$DEFAULT_SOURCE, "
            "F.RDB$DEFAULT_SOURCE), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
            "IIF(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) IS NULL, 0, 1) "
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
        // As the column's own type, so that a new row shows and formats like a read one.
        QVariant value = literalDefault(q.value(1).toString());
        QVariant typed = value;
        // A MariaDB TINYINT has a character's type in Qt, and a character is bound as a text.
        const int id = m_types.at(i).id();
        const bool tiny = id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar;
        if (!value.isNull() && typed.convert(tiny ? QMetaType(QMetaType::Int) : m_types.at(i)))
            value = typed;
        m_defaults[i] = value;
        m_notNull[i] = q.value(2).toInt() != 0;
        m_serverFills[i] = q.value(3).toInt() != 0;
    }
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

QString TableWriter::whereClause(const QList<QVariant> &original, QList<QVariant> &binds) const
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
    QString where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    // Without a key two rows can be alike: touch only one of them.
    if (m_keyColumns.isEmpty())
        where += m_mysql ? QStringLiteral(" LIMIT 1") : QStringLiteral(" ROWS 1");
    return where;
}

bool TableWriter::run(const QString &sql, const QList<QVariant> &binds, bool exactlyOne,
                      QVariant *insertId)
{
    SqlTrace::instance().write(sql);
    const auto failed = [this](const QString &error, const QSqlError &sqlError = {}) {
        m_error = error;
        m_sqlError = sqlError;
        noteConnectionError(m_db.connectionName(), sqlError);
        SqlTrace::instance().write(QStringLiteral("Error: ") + m_error);
        return false;
    };
    QSqlQuery q(m_db);
    if (QSqlError notPrepared; !prepareZelkQuery(q, m_db, sql, notPrepared))
        return failed(notPrepared.text(), notPrepared);
    const ServerWait wait(m_db);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        return failed(q.lastError().text(), q.lastError());
    if (exactlyOne && q.numRowsAffected() != 1)
        return failed(QStringLiteral(
            "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"));
    if (insertId)
        *insertId = q.lastInsertId();
    m_error.clear();
    m_sqlError = QSqlError();
    return true;
}

bool TableWriter::update(const QList<QVariant> &original, const QList<QVariant> &values)
{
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
    QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(), sets.join(QStringLiteral(", ")));
    sql += whereClause(original, binds);
    return run(sql, binds, true);
}

bool TableWriter::insert(QList<QVariant> &values)
{
    QStringList names, marks;
    QList<QVariant> binds;
    for (int i : m_columns) {
        if (!values.at(i).isNull()) {
            names << quoted(m_names.at(i));
            marks << QStringLiteral("?");
            binds << values.at(i);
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
    if (m_keyColumns.size() == 1 && values.at(m_keyColumns.first()).isNull() && id.isValid())
        values[m_keyColumns.first()] = id;
    return true;
}

bool TableWriter::remove(const QList<QVariant> &original)
{
    QList<QVariant> binds;
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(quotedTable()) + whereClause(original, binds);
    return run(sql, binds, true);
}
