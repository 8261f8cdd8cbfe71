#include "platform/db/zelkdataset.h"

#include "platform/db/columnstorage.h"
#include "platform/db/servertimeout.h"
#include "platform/db/sqlpaging.h"
#include "platform/db/sqltrace.h"
#include "platform/db/tablewriter.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkconnection.h"

#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <limits>

namespace {

constexpr int firebirdCharType = 452; // SQL_TEXT: fixed-width CHAR, padded with blanks
constexpr int firebirdBlobType = 520; // SQL_BLOB: its length is that of the blob's id

// Firebird's driver reads a blob into a buffer of 32 KB and hands on the whole buffer: kept for
// every row, the texts of 50.000 invoices would hold more than a gigabyte.
QByteArray compact(QByteArray bytes)
{
    bytes.squeeze();
    return bytes;
}

QString rightTrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

bool sameValue(const QVariant &a, const QVariant &b, ZelkDataset::LocateOptions options)
{
    const bool texts = a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
    if (!options || !texts || a.isNull() || b.isNull())
        return TableWriter::sameValue(a, b);
    const Qt::CaseSensitivity cs =
        options.testFlag(ZelkDataset::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString x = a.toString(), y = b.toString();
    return options.testFlag(ZelkDataset::PartialKey) ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
}

} // namespace

ZelkDataset::ZelkDataset(const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_connectionName(connectionName)
    , m_db(QSqlDatabase::database(connectionName, false))
    , m_nullField(std::make_unique<ZelkField>(this, -1, QString(), QMetaType(), 0))
    , m_editor(*this, *this, m_db)
{
    connect(&ZelkConnections::instance(), &ZelkConnections::aboutToReopen, this,
            &ZelkDataset::connectionReopening);
}

ZelkDataset::~ZelkDataset() = default;

bool ZelkDataset::fail(const QSqlError &error)
{
    const QSqlError server = error; // may be m_sqlError itself, which the next line clears
    fail(server.text());
    m_sqlError = server;
    noteConnectionError(m_connectionName, server);
    return false;
}

bool ZelkDataset::fail(const QString &error)
{
    // Callers tell success from failure by an empty text: a failure always says something, also
    // when the driver lost its reason with the connection.
    m_error = error.trimmed().isEmpty()
                  ? QStringLiteral("De opdracht is mislukt; de server gaf geen reden op.")
                  : error;
    m_sqlError = QSqlError();
    SqlTrace::instance().write(QStringLiteral("Error: ") + m_error);
    return false;
}

void ZelkDataset::setSql(const QString &sql)
{
    close();
    clearLinks();
    m_sql = sql;
    m_parsed = toPositionalSql(sql);
    m_reverseSql.clear();
    m_reverse = {};
    m_pagingRefused = false;
    m_params = QList<QVariant>(m_parsed.names.size());
    m_paramSet = QList<bool>(m_parsed.names.size(), false);
    m_displayFormats.clear();
    m_displayTexts.clear();
    m_displayLabels.clear();
    m_fields.clear();
    m_record.clear();
    onNewRecord = nullptr;
    beforePost = nullptr;
    afterPost = nullptr;
    bookPost = nullptr;
    beforeWrite = nullptr;
    postAsBooking = nullptr;
    beforeDelete = nullptr;
    beforeScroll = nullptr;
    afterScroll = nullptr;
    onFieldChange = nullptr;
}

void ZelkDataset::setReverseSql(const QString &sql)
{
    close();
    const PositionalSql reverse = toPositionalSql(sql);
    // The same rows: the same parameters in the same order.
    const bool usable = !sql.isEmpty() && reverse.names == m_parsed.names;
    m_reverseSql = usable ? sql : QString();
    m_reverse = usable ? reverse : PositionalSql{};
}

int ZelkDataset::paramIndex(const QString &name) const
{
    for (int i = 0; i < m_parsed.names.size(); ++i) {
        if (m_parsed.names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ZelkDataset::setParamValue(int i, const QVariant &value)
{
    if (i < 0 || i >= m_params.size())
        return;
    m_params[i] = value;
    m_paramSet[i] = true;
}

bool ZelkDataset::setParamValue(const QString &name, const QVariant &value)
{
    const int i = paramIndex(name);
    setParamValue(i, value);
    return i >= 0;
}

bool ZelkDataset::bindAndExec(QSqlQuery &query, const PageReader::Statement *page)
{
    // A detail link supplies the values the caller did not bind itself.
    QList<QVariant> values = m_params;
    for (int i = 0; i < values.size(); ++i) {
        if (const ZelkField *f = m_paramSet.at(i) ? nullptr : masterFieldFor(m_parsed.names.at(i)))
            values[i] = f->value();
    }
    m_boundKey = masterKey();
    SqlTrace &trace = SqlTrace::instance();
    const PositionalSql &statement = m_fromEnd ? m_reverse : m_parsed;
    if (trace.isActive())
        trace.write(page ? page->sql : m_fromEnd ? m_reverseSql : m_sql);
    query.setForwardOnly(true);
    m_failedInExecution = false;
    QSqlError notPrepared;
    if (!prepareZelkQuery(query, m_db,
                          m_forAppend ? withoutRows(statement.sql)
                          : page      ? page->sql
                                      : statement.sql,
                          notPrepared))
        return fail(notPrepared);
    const ServerWait wait(m_db);
    for (int position : std::as_const(statement.positions))
        query.addBindValue(values.at(position));
    if (page) {
        for (const QVariant &value : page->values)
            query.addBindValue(value);
    }
    if (!query.exec()) {
        m_failedInExecution = true;
        return fail(query.lastError());
    }
    m_error.clear();
    return true;
}

bool ZelkDataset::openForAppend()
{
    m_forAppend = true;
    const bool opened = open();
    m_forAppend = false;
    return opened;
}

QString ZelkDataset::withoutRows(const QString &sql) const
{
    // Both servers answer these from the statement's description, without reading the table.
    if (m_db.driverName() == QLatin1String("QIBASE"))
        return QStringLiteral("select first 0 * from (") + sql + QStringLiteral("\n) zelk_leeg");
    return QStringLiteral("select * from (") + sql + QStringLiteral("\n) zelk_leeg limit 0");
}

bool ZelkDataset::open()
{
    return openAt(!m_reverseSql.isEmpty());
}

bool ZelkDataset::openAt(bool fromEnd)
{
    if (isOpen())
        close();
    // Until it has been read, a detail is read again when its master moves.
    m_detailUnread = m_master != nullptr;
    m_fromEnd = fromEnd && !m_reverseSql.isEmpty() && !m_forAppend;
    m_wholeOnMore = false;
    m_againOnMore.reset();
    const bool mariaDb = m_db.driverName() == QLatin1String("QMYSQL");
    m_paged = mariaDb && !m_forAppend && !m_pagingRefused && !m_readWhole &&
              m_pager.begin(m_db, (m_fromEnd ? m_reverse : m_parsed).sql, FetchBatch);
    const PageReader::Statement firstPage{m_paged ? m_pager.firstPage() : QString(), {}};
    auto query = std::make_unique<QSqlQuery>(m_db);
    if (!bindAndExec(*query, m_paged ? &firstPage : nullptr))
        return false;
    if (!query->isSelect())
        return fail(QStringLiteral("De opdracht geeft geen resultaat"));
    buildFields(query->record());
    m_incomplete = false;
    m_reopenPending = false;
    m_pending.clear();
    m_pageStatements = 1;
    if (m_paged) {
        const bool placed = m_pager.placeBy(query->record());
        bool whole = false; // a page the server refuses: read as one statement
        RowStore page;
        const bool read = readAll(*query, page);
        closeQuery(query);
        if (!read)
            return false;
        const bool full = int(page.size()) > FetchBatch; // more came than a page: rows follow
        qint64 count = -1;
        if (!placed) {
            page.resize(FetchBatch);
        } else if (!endPage({QString(), {}, FetchBatch}, page, count, !m_fromEnd)) {
            if (!refusedByServer())
                return false;
            m_incomplete = false;
            whole = true;
        }
        if (!whole && m_againOnMore) {
            m_pending = std::move(page);
        } else if (!whole && (placed || !full)) {
            takeFromPage(std::move(page), count, {});
        } else if (!whole && !m_fromEnd) {
            // Rows with no place to find again, longer than a page: the first page is shown at
            // once, and the whole list read as one statement when more is needed.
            m_pager.stop();
            m_pending = std::move(page);
            m_wholeOnMore = true;
        } else {
            // Read as one statement.
            m_paged = false;
            query = std::make_unique<QSqlQuery>(m_db);
            if (!bindAndExec(*query))
                return false;
        }
    }
    if (!m_paged)
        m_cursor = std::move(query);
    RowStore rows;
    while (int(rows.size()) < FetchBatch && readRow(rows)) {
    }
    if (m_incomplete)
        return false;
    m_editor.forgetWriter();
    m_state = State::Browse;
    m_detailUnread = false;
    if (m_fromEnd) {
        rows.reverse();
        const int lastRow = int(rows.size()) - 1;
        resetRows(std::move(rows), lastRow);
        m_eof = true;
        m_bof = m_rows.empty();
    } else {
        resetRows(std::move(rows), 0);
    }
    emit stateChanged();
    return true;
}

bool ZelkDataset::readRow(RowStore &into)
{
    if (m_paged) {
        if (m_pending.empty())
            return false;
        m_pending.moveFrontTo(into);
        return true;
    }
    if (!m_cursor)
        return false;
    const ServerWait wait(m_db);
    if (!m_cursor->next()) {
        const QSqlError error = m_cursor->lastError();
        if (!readAgainAfterLoss(error)) {
            closeCursor();
            stoppedByError(error);
        }
        return false;
    }
    into.append(rowOf(*m_cursor));
    return true;
}

QList<QVariant> ZelkDataset::rowOf(const QSqlQuery &query) const
{
    const int n = m_record.count();
    QList<QVariant> row;
    row.reserve(n);
    for (int c = 0; c < n; ++c) {
        QVariant v = query.value(c);
        if (m_trimColumns.at(c) && !v.isNull())
            v = rightTrimmed(v.toString());
        else if (v.typeId() == QMetaType::QByteArray && !v.isNull()) // a null stays null
            v = compact(v.toByteArray());
        else
            v = momentAsStored(v);
        row << v;
    }
    return row;
}

bool ZelkDataset::readAll(QSqlQuery &query, RowStore &into)
{
    const ServerWait wait(m_db);
    while (query.next())
        into.append(rowOf(query));
    return !stoppedByError(query.lastError());
}

bool ZelkDataset::stoppedByError(const QSqlError &error)
{
    // Rows that stop coming have come to their end, or a read failed: only the error tells.
    if (error.type() == QSqlError::NoError)
        return false;
    m_incomplete = true;
    fail(error);
    return true;
}

void ZelkDataset::closeCursor()
{
    closeQuery(m_cursor);
}

void ZelkDataset::closeQuery(std::unique_ptr<QSqlQuery> &query)
{
    if (!query)
        return;
    // Closing a result is an exchange with the server too; on a lost connection there is
    // nothing left to close.
    if (!zelkConnectionLost(m_connectionName)) {
        const ServerWait wait(m_db);
        query.reset();
    }
    query.reset();
}

// The next page of a list read a page at a time: the rows from the place the last page ended,
// less those the list holds already (read before, or written through the list).
bool ZelkDataset::readPage(const RowStore &handedOut)
{
    const PageReader::Statement next = m_pager.nextPage(m_readingAll);
    RowStore page;
    qint64 count = -1;
    const bool pending = m_reopenPending;
    if (!runPage(next, page) || !endPage(next, page, count))
        return pageFailed(pending);
    ++m_pageStatements;
    takeFromPage(std::move(page), count, handedOut);
    return true;
}

bool ZelkDataset::endPage(const PageReader::Statement &statement, RowStore &page, qint64 &count,
                          bool later)
{
    const PageReader::PageEnd end = m_pager.endOfPage(page, statement, later);
    count = end.count;
    if (!end.again) {
        page.resize(end.rows);
        return true;
    }
    if (later) {
        page.resize(statement.count);
        m_againOnMore = end.again;
        return true;
    }
    page.clear();
    return runPage(*end.again, page);
}

bool ZelkDataset::runPage(const PageReader::Statement &statement, RowStore &page)
{
    auto query = std::make_unique<QSqlQuery>(m_db);
    const bool read = bindAndExec(*query, &statement) && readAll(*query, page);
    closeQuery(query);
    return read;
}

bool ZelkDataset::refusedByServer() const
{
    return m_sqlError.type() == QSqlError::StatementError && !zelkConnectionLost(m_connectionName);
}

void ZelkDataset::takeFromPage(RowStore page, qint64 count, const RowStore &handedOut)
{
    std::vector<const RowStore *> held;
    if (m_pageStatements > 1)
        held = {&m_rows, &m_pending, &handedOut};
    page.keepOnly(m_pager.take(page, held, count));
    m_pending.append(std::move(page));
}

bool ZelkDataset::pageFailed(bool reopenPending)
{
    m_pager.stop();
    // A page the server refused is no reason to show nothing: the list is read whole.
    if (refusedByServer()) {
        m_incomplete = false;
        return pageLost();
    }
    // Cut off: the rows held are not all, and are read again when the connection is opened
    // anew, not by the tries of this very read.
    m_incomplete = true;
    m_reopenPending = reopenPending;
    return false;
}

bool ZelkDataset::pageLost()
{
    // The list is read again, whole this time, so that it cannot happen twice.
    m_pager.stop();
    m_pagingRefused = true;
    m_reopenPending = true;
    return false;
}

void ZelkDataset::connectionReopening(const QString &connectionName)
{
    if (connectionName != m_connectionName || !isOpen())
        return;
    // A result of the old session cannot be read on; one that stopped at the loss is read again,
    // and so is a list read a page at a time: what changed while the server was away is seen.
    if (m_cursor || m_incomplete || (m_paged && m_pager.more()) || m_wholeOnMore || m_againOnMore)
        m_reopenPending = true;
    closeCursor();
}

// The server ended the session between two reads (it was restarted, say) and nothing cut the
// read: the connection is opened again at once, which has every list held on it read its rows
// anew on its next use, this one too. A cut (a server that stopped answering) stays an error, and
// so does a loss inside a transaction, which is its owner's to fail; a list already being read
// again after a loss does not try once more.
bool ZelkDataset::readAgainAfterLoss(const QSqlError &error)
{
    if (m_readingAgain || !noteConnectionError(m_connectionName, error) ||
        serverWaitCut(m_connectionName) || Transaction::isOpenOn(m_connectionName))
        return false;
    return reopenZelkConnection(m_connectionName).isEmpty() && m_reopenPending;
}

bool ZelkDataset::reopenKeepingCurrent(int beyond)
{
    const QList<QVariant> current = m_current >= 0 ? m_rows.values(m_current) : QList<QVariant>();
    std::optional<int> place;
    if (!reopenReadingTo(beyond, place))
        return false;
    if (!place || m_rows.empty())
        return true;
    // The row that was current, the one nearest to where it was (rows before it may have come or
    // gone); else the same place.
    QList<QVariant> values;
    const int found = TableWriter::nearestAlike(
        current, int(m_rows.size()), *place,
        [&](int r) -> const QList<QVariant> & { return values = m_rows.values(r); });
    return setRecNo(found >= 0 ? found : std::clamp(*place, 0, int(m_rows.size()) - 1));
}

void ZelkDataset::fetchUntil(int row) const
{
    auto *self = const_cast<ZelkDataset *>(this);
    const QScopedValueRollback readingAll(self->m_readingAll, row < 0);
    // Every row from the first one read on is there; only everything (-1) reads the earlier ones.
    if (m_fromEnd && row >= 0)
        return;
    while (m_fromEnd ? canFetchEarlier()
                     : canFetchMore() && (row < 0 || row >= int(m_rows.size()))) {
        const qsizetype before = m_rows.size();
        const bool pending = m_reopenPending;
        if (m_fromEnd)
            self->fetchEarlier();
        else
            self->fetchMore();
        // A re-open or a whole read that has to wait (a row is being edited) reads nothing now.
        if (((pending && m_reopenPending) || m_wholeOnMore || m_againOnMore) &&
            m_rows.size() == before)
            return;
    }
}

bool ZelkDataset::takePendingReopen()
{
    if (!m_reopenPending)
        return false;
    if (isEditing())
        return true;
    m_reopenPending = false;
    const QScopedValueRollback again(m_readingAgain, true);
    if (!reopenKeepingCurrent(FetchBatch))
        emit readFailed();
    return true;
}

void ZelkDataset::readWhole(std::unique_ptr<QSqlQuery> running, RowStore rows)
{
    // The rows held stay until the whole result is in: a read that fails leaves the list as it
    // was, incomplete, and the next count tries again.
    const bool begun = running != nullptr;
    auto query = begun ? std::move(running) : std::make_unique<QSqlQuery>(m_db);
    const bool pending = m_reopenPending;
    const bool read = (begun || bindAndExec(*query)) && readAll(*query, rows);
    closeQuery(query);
    if (!read) {
        // Read again once the connection is opened anew, not by the tries of this very read.
        m_incomplete = true;
        m_reopenPending = pending;
        m_pager.stop();
        emit readFailed();
        return;
    }
    if (m_fromEnd)
        rows.reverse();
    closeCursor();
    m_pending.clear();
    m_paged = false;
    m_wholeOnMore = false;
    m_againOnMore.reset();
    m_reopenPending = false;
    m_incomplete = false;
    m_pageStatements = 1;
    if (!m_fromEnd && heldAreTheStartOf(rows)) {
        // Unchanged meanwhile: the rows held stay as they are, the rest comes after them.
        const int first = int(m_rows.size());
        if (first == int(rows.size()))
            return;
        emit rowsAboutToBeFetched(first, int(rows.size()) - 1);
        rows.dropFront(first);
        m_rows.append(std::move(rows));
        emit rowsFetched(first, int(m_rows.size()) - 1);
        return;
    }
    replaceRows(std::move(rows));
}

void ZelkDataset::replaceRows(RowStore rows)
{
    // The row that was current, the one nearest to where it was; else the same place.
    const int place = m_fromEnd ? int(rows.size()) - int(m_rows.size()) + m_current : m_current;
    const QList<QVariant> current = m_current >= 0 ? m_rows.values(m_current) : QList<QVariant>();
    QList<QVariant> values;
    const int found = TableWriter::nearestAlike(
        current, m_current >= 0 ? int(rows.size()) : 0, place,
        [&](int r) -> const QList<QVariant> & { return values = rows.values(r); });
    resetRows(std::move(rows), found >= 0 ? found : place);
}

bool ZelkDataset::readOnWhole()
{
    auto query = std::make_unique<QSqlQuery>(m_db);
    const bool pending = m_reopenPending;
    if (!bindAndExec(*query)) {
        m_incomplete = true;
        m_reopenPending = pending;
        emit readFailed();
        return false;
    }
    RowStore start;
    bool same = true;
    {
        const ServerWait wait(m_db);
        while (same && start.size() < m_rows.size() && query->next()) {
            const QList<QVariant> row = rowOf(*query);
            same = TableWriter::sameRow(m_rows.original(start.size()), row);
            start.append(row);
        }
    }
    if (same && start.size() == m_rows.size()) {
        // The rows held are its first ones: read on in its result.
        m_cursor = std::move(query);
        m_paged = false;
        m_wholeOnMore = false;
        return true;
    }
    // Changed meanwhile: the list comes anew, from the rest of this result.
    readWhole(std::move(query), std::move(start));
    return false;
}

bool ZelkDataset::readAgainOnMore()
{
    const PageReader::Statement again = *std::exchange(m_againOnMore, std::nullopt);
    RowStore page;
    const bool pending = m_reopenPending;
    if (!runPage(again, page)) {
        pageFailed(pending);
        if (m_incomplete)
            emit readFailed();
        return false;
    }
    // Unchanged meanwhile, the rows held are its first ones and the rest come after them; else
    // the list comes anew from it.
    const bool same = heldAreTheStartOf(page);
    if (same)
        page.dropFront(m_rows.size());
    takeFromPage(std::move(page), -1, {});
    ++m_pageStatements;
    if (!same)
        replaceRows(std::exchange(m_pending, {}));
    return same;
}

bool ZelkDataset::heldAreTheStartOf(const RowStore &rows) const
{
    if (rows.size() < m_rows.size())
        return false;
    for (qsizetype r = 0; r < m_rows.size(); ++r)
        if (!TableWriter::sameRow(m_rows.original(r), rows.values(r)))
            return false;
    return true;
}

void ZelkDataset::fetchMore()
{
    if (takePendingReopen() || !rowsRemain() || m_fromEnd)
        return;
    // Not while a row is being edited: the rows may come anew.
    if (m_wholeOnMore && m_pending.empty() && (isEditing() || !readOnWhole()))
        return;
    if (m_againOnMore && m_pending.empty() && (isEditing() || !readAgainOnMore()))
        return;
    RowStore read = readBatch();
    if (read.empty())
        return;
    const int first = int(m_rows.size());
    const int last = first + int(read.size()) - 1;
    emit rowsAboutToBeFetched(first, last);
    m_rows.append(std::move(read));
    emit rowsFetched(first, last);
}

void ZelkDataset::fetchEarlier()
{
    if (!canFetchEarlier() || takePendingReopen())
        return;
    RowStore read = readBatch();
    if (read.empty())
        return;
    read.reverse();
    const int count = int(read.size());
    emit rowsAboutToBeFetched(0, count - 1);
    m_rows.prepend(std::move(read));
    if (m_current >= 0)
        m_current += count;
    emit rowsFetched(0, count - 1);
}

RowStore ZelkDataset::readBatch()
{
    RowStore read;
    while (int(read.size()) < FetchBatch) {
        // A page may hold fewer new rows than a batch, or none (rows the list has already).
        if (m_paged && m_pending.empty() && m_pager.more() && !readPage(read) && !m_incomplete)
            return read; // read again on the next fetch
        if (!readRow(read))
            break;
    }
    if (m_incomplete)
        emit readFailed();
    return read;
}

int ZelkDataset::recordCount() const
{
    // What is counted, printed or added up is one picture of the server's rows: read as one
    // statement. Not while a row is being edited or the connection is lost (the rest is then
    // read on, or the read fails and says so).
    if (isOpen() && !isEditing() && !zelkConnectionLost(m_connectionName) &&
        (m_reopenPending || m_wholeOnMore || m_againOnMore ||
         (m_paged && !m_incomplete && (m_pager.more() || m_pageStatements > 1))))
        const_cast<ZelkDataset *>(this)->readWhole();
    fetchUntil(-1);
    return int(m_rows.size());
}

void ZelkDataset::buildFields(const QSqlRecord &record)
{
    const int n = record.count();
    bool same = int(m_fields.size()) == n;
    for (int c = 0; same && c < n; ++c)
        same = m_fields[c]->name() == record.fieldName(c) &&
               m_fields[c]->type() == record.field(c).metaType();
    m_record = record;
    const bool firebird = m_db.driverName() == QLatin1String("QIBASE");
    m_trimColumns = QList<bool>(n, false);
    for (int c = 0; c < n; ++c)
        m_trimColumns[c] = firebird && (record.field(c).typeID() & ~1) == firebirdCharType;
    if (same)
        return; // keep the field objects the pages and controls hold
    m_fields.clear();
    for (int c = 0; c < n; ++c) {
        const QSqlField f = record.field(c);
        m_fields.push_back(
            std::make_unique<ZelkField>(this, c, f.name(), f.metaType(), charactersOf(f)));
        setIntegerRange(*m_fields.back(), f);
        setDecimalDigits(*m_fields.back(), f);
    }
}

// The range of an integer column, from the server's own type: Firebird gives every SMALLINT and
// INTEGER the same Qt type, MariaDB its unsigned and 24-bit kinds.
void ZelkDataset::setIntegerRange(ZelkField &field, const QSqlField &column) const
{
    constexpr int firebirdShort = 500, firebirdLong = 496, firebirdInt64 = 580;
    constexpr int mysqlInt24 = 9;
    if (!ZelkField::isNumericType(column.metaType()) || field.isFloat())
        return;
    int bits = 64;
    bool unsignedColumn = false;
    if (m_db.driverName() == QLatin1String("QIBASE")) {
        const int native = column.typeID() & ~1;
        bits = native == firebirdShort ? 16 : native == firebirdLong ? 32 : 64;
        if (native != firebirdShort && native != firebirdLong && native != firebirdInt64)
            return;
    } else {
        switch (column.metaType().id()) {
        case QMetaType::UChar:
            unsignedColumn = true;
            [[fallthrough]];
        case QMetaType::Char:
        case QMetaType::SChar:
            bits = 8;
            break;
        case QMetaType::UShort:
            unsignedColumn = true;
            [[fallthrough]];
        case QMetaType::Short:
            bits = 16;
            break;
        case QMetaType::UInt:
            unsignedColumn = true;
            [[fallthrough]];
        case QMetaType::Int:
            bits = column.typeID() == mysqlInt24 ? 24 : 32;
            break;
        case QMetaType::ULongLong:
            unsignedColumn = true;
            break;
        default:
            break;
        }
    }
    if (bits >= 64) {
        field.setIntegerRange(unsignedColumn ? 0 : std::numeric_limits<qint64>::min(),
                              std::numeric_limits<qint64>::max());
    } else if (unsignedColumn) {
        field.setIntegerRange(0, (qint64(1) << bits) - 1);
    } else {
        field.setIntegerRange(-(qint64(1) << (bits - 1)), (qint64(1) << (bits - 1)) - 1);
    }
}

// The digits of a NUMERIC/DECIMAL column, which both drivers hand over as a double. Firebird
// gives the declared precision and the scale; MariaDB the display width, which counts a sign
// and a decimal point beside the digits.
void ZelkDataset::setDecimalDigits(ZelkField &field, const QSqlField &column) const
{
    constexpr int firebirdShort = 500, firebirdLong = 496, firebirdInt64 = 580;
    constexpr int mysqlDecimal = 0, mysqlNewDecimal = 246;
    if (!field.isFloat() || column.length() <= 0 || column.precision() < 0)
        return;
    const int scale = column.precision();
    if (m_db.driverName() == QLatin1String("QIBASE")) {
        const int native = column.typeID() & ~1;
        if (native == firebirdShort || native == firebirdLong || native == firebirdInt64)
            field.setDecimalDigits(column.length(), scale);
    } else if (column.typeID() == mysqlDecimal || column.typeID() == mysqlNewDecimal) {
        field.setDecimalDigits(column.length() - 1 - (scale > 0 ? 1 : 0), scale);
    }
}

// Both drivers give a text column's length in bytes of the connection's character set, four per
// character in utf8mb4 and UTF8; the fields count characters, as a user types them. A text blob
// has no length to keep to.
int ZelkDataset::charactersOf(const QSqlField &field)
{
    constexpr int BytesPerCharacter = 4;
    if ((field.typeID() & ~1) == firebirdBlobType)
        return 0;
    const int length = field.length();
    if (field.metaType().id() != QMetaType::QString || length <= 0)
        return length;
    return length % BytesPerCharacter == 0 ? length / BytesPerCharacter : length;
}

void ZelkDataset::resetRows(RowStore rows, int current)
{
    emit aboutToReset();
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : std::clamp(current, 0, int(m_rows.size()) - 1);
    m_bof = true;
    m_eof = m_rows.empty();
    emit reset();
    emit currentChanged(m_current);
}

void ZelkDataset::close()
{
    m_detailUnread = false;
    if (!isOpen())
        return;
    emit aboutToReset();
    closeCursor();
    m_pending.clear();
    m_pager.stop();
    m_wholeOnMore = false;
    m_againOnMore.reset();
    m_reopenPending = false;
    m_incomplete = false;
    m_fromEnd = false;
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    m_editor.forgetOpenPost();
    emit reset();
    emit stateChanged();
}

bool ZelkDataset::refresh()
{
    std::optional<int> place;
    if (!checkBrowseMode() || !reopenReadingTo(0, place))
        return false;
    // Opened on its first row, or its last one when read from its end.
    const int opensOn = m_fromEnd ? int(m_rows.size()) - 1 : 0;
    if (place && !m_rows.empty() && *place != opensOn)
        setRecNo(std::clamp(*place, 0, int(m_rows.size()) - 1));
    return true;
}

bool ZelkDataset::reopenReadingTo(int beyond, std::optional<int> &place)
{
    const bool fromEnd = m_fromEnd;
    const int row = m_current;
    const int fromLast = int(m_rows.size()) - 1 - row;
    if (!openAt(fromEnd))
        return false;
    place.reset();
    if (beyond < 0)
        fetchUntil(-1);
    if (row < 0)
        return true;
    if (fromEnd) {
        while (int(m_rows.size()) <= fromLast + beyond && canFetchEarlier())
            fetchEarlier();
        place = int(m_rows.size()) - 1 - fromLast;
    } else {
        fetchUntil(row + beyond);
        place = row;
    }
    return true;
}

bool ZelkDataset::execSql()
{
    close();
    QSqlQuery query(m_db);
    return bindAndExec(query);
}

// ---- navigation

bool ZelkDataset::checkBrowseMode()
{
    if (!isEditing())
        return true;
    emit updateRecord();
    if (!isEditing())
        return true;
    if (!m_editor.modified()) {
        cancel();
        return true;
    }
    return post();
}

bool ZelkDataset::dropIfUntouched()
{
    if (m_state != State::Insert)
        return false;
    emit updateRecord();
    if (m_state != State::Insert || m_editor.modified())
        return false;
    cancel();
    return true;
}

bool ZelkDataset::moveTo(int row)
{
    if (m_removing || m_editor.booking())
        return false; // a view reacting to a row leaving moves nothing; nor while a post books
    fetchUntil(row);
    if (!isOpen() || m_rows.empty())
        return false;
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    // Arriving at the first row read, the rows before it come in, so the user can go on.
    if (row == 0 && canFetchEarlier()) {
        const int before = int(m_rows.size());
        fetchEarlier();
        row += int(m_rows.size()) - before;
    }
    if (row == m_current)
        return true;
    if (!checkBrowseMode())
        return false;
    if (beforeScroll)
        beforeScroll();
    m_current = row;
    emit currentChanged(m_current);
    if (afterScroll)
        afterScroll();
    return true;
}

bool ZelkDataset::setRecNo(int row)
{
    if (!moveTo(row))
        return false;
    m_bof = m_eof = false;
    return true;
}

void ZelkDataset::first()
{
    // The start of a list read from its end is read from the start.
    if (canFetchEarlier() && checkBrowseMode())
        openAt(false);
    moveTo(0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void ZelkDataset::last()
{
    // Rows still wait beyond those read: a list that can be read from its end is.
    if (canFetchMore() && !m_reverseSql.isEmpty() && checkBrowseMode())
        openAt(true);
    if (!m_fromEnd)
        fetchUntil(-1);
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void ZelkDataset::next()
{
    fetchUntil(m_current + 1);
    if (m_current + 1 < int(m_rows.size()) && moveTo(m_current + 1)) {
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void ZelkDataset::prior()
{
    if (m_current == 0)
        fetchEarlier();
    if (m_current > 0 && moveTo(m_current - 1)) {
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

bool ZelkDataset::locate(const QString &fieldNames, const QVariantList &values,
                         LocateOptions options)
{
    QList<int> columns;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ZelkField *f = findField(name.trimmed());
        if (!f)
            return false;
        columns << f->index();
    }
    if (columns.isEmpty() || columns.size() != values.size())
        return false;
    const auto matches = [&](int r) {
        for (int k = 0; k < columns.size(); ++k)
            if (!sameValue(m_rows.value(r, columns.at(k)), values.at(k), options))
                return false;
        return true;
    };
    const auto goTo = [this](int r) {
        if (!moveTo(r))
            return false;
        m_bof = m_eof = false;
        return true;
    };
    if (m_fromEnd) {
        // From the last row backwards, reading earlier rows as the search reaches them.
        for (int r = int(m_rows.size()) - 1;; --r) {
            if (r < 0) {
                const int before = int(m_rows.size());
                fetchEarlier();
                r += int(m_rows.size()) - before;
                if (r < 0)
                    return false;
            }
            if (matches(r))
                return goTo(r);
        }
    }
    for (int r = 0;; ++r) {
        fetchUntil(r);
        if (r >= int(m_rows.size()))
            return false;
        if (matches(r))
            return goTo(r);
    }
}

// ---- fields

ZelkField *ZelkDataset::field(int i) const
{
    return i >= 0 && i < int(m_fields.size()) ? m_fields[i].get() : nullptr;
}

ZelkField *ZelkDataset::findField(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

ZelkField &ZelkDataset::fieldByName(const QString &name) const
{
    if (ZelkField *f = findField(name))
        return *f;
    qWarning("ZelkDataset: no field %s", qPrintable(name));
    return *m_nullField;
}

QVariant ZelkDataset::value(int column) const
{
    return valueAt(m_current, column);
}

QVariant ZelkDataset::storedValue(const QString &fieldName) const
{
    const ZelkField *field = findField(fieldName);
    if (!field || m_current < 0 || m_current >= int(m_rows.size()))
        return {};
    return m_rows.storedValue(m_current, field->index());
}

QVariant ZelkDataset::valueAt(int row, int column) const
{
    fetchUntil(row);
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    return m_rows.value(row, column);
}

bool ZelkDataset::setValue(int column, const QVariant &value)
{
    if (column < 0 || column >= int(m_fields.size()))
        return false;
    if (m_removing)
        return fail(QStringLiteral("Het record wordt verwijderd"));
    if (!m_editor.notBooking())
        return false;
    if (!isEditing() && !edit())
        return false;
    QVariant &slot = m_rows[m_current]->values[column];
    if (slot == value && slot.isNull() == value.isNull())
        return true;
    slot = value;
    m_editor.valueChanged();
    emit rowChanged(m_current);
    if (onFieldChange)
        onFieldChange(*m_fields[column]);
    return true;
}

QString ZelkDataset::displayFormat(const QString &fieldName) const
{
    return m_displayFormats.value(fieldName.toUpper());
}

void ZelkDataset::setDisplayFormat(const QString &fieldName, const QString &mask)
{
    m_displayFormats.insert(fieldName.toUpper(), mask);
    if (!m_rows.empty()) {
        emit aboutToReset();
        emit reset();
    }
}

void ZelkDataset::setDisplayText(const QString &fieldName, DisplayTextFunction function)
{
    m_displayTexts.insert(fieldName.toUpper(), std::move(function));
    if (!m_rows.empty()) {
        emit aboutToReset();
        emit reset();
    }
}

void ZelkDataset::setDisplayLabel(const QString &fieldName, const QString &label)
{
    m_displayLabels.insert(fieldName.toUpper(), label);
}

QString ZelkDataset::displayLabel(int column) const
{
    const ZelkField *f = field(column);
    if (!f)
        return {};
    return m_displayLabels.value(f->name().toUpper(), f->name());
}

QString ZelkDataset::displayTextOf(int column, const QVariant &value) const
{
    const ZelkField *f = field(column);
    if (!f)
        return ZelkField::textOf(value);
    const QString name = f->name().toUpper();
    if (const auto text = m_displayTexts.constFind(name); text != m_displayTexts.cend())
        return (*text)(value);
    return ZelkField::displayTextOf(value, m_displayFormats.value(name));
}

// ---- editing (the row's own editing and writing: RowEditor)

void ZelkDataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

ZelkDataset::RowPtr ZelkDataset::currentRow() const
{
    return m_current >= 0 && m_current < int(m_rows.size()) ? m_rows[m_current] : nullptr;
}

bool ZelkDataset::edit()
{
    if (!m_editor.notBooking())
        return false;
    if (isEditing())
        return true;
    if (!isOpen() || m_rows.empty())
        return fail(QStringLiteral("Geen record om te wijzigen"));
    if (!ensureWriter())
        return false;
    m_editor.beginEdit(m_rows[m_current]->values);
    setState(State::Edit);
    return true;
}

bool ZelkDataset::insert()
{
    return insertAt(std::max(m_current, 0));
}

bool ZelkDataset::append()
{
    return insertAt(std::numeric_limits<int>::max());
}

bool ZelkDataset::insertAt(int at)
{
    if (!m_editor.notBooking())
        return false;
    if (!isOpen())
        return fail(QStringLiteral("De gegevens zijn niet geopend"));
    // What is still being typed belongs to the row being left, not to the new one.
    emit updateRecord();
    if (!checkBrowseMode())
        return false;
    // A row appended at the end comes after the rows still on the server.
    if (at >= int(m_rows.size()) && !m_fromEnd)
        fetchUntil(-1);
    if (!ensureWriter())
        return false;
    at = std::clamp(at, 0, int(m_rows.size()));
    auto row = std::make_shared<Row>();
    row->values = m_editor.defaults();
    if (m_master && !m_paramLink) {
        // A new detail row belongs to the master's current row.
        for (int k = 0; k < m_indexFields.size() && k < m_masterFields.size(); ++k) {
            ZelkField *own = findField(m_indexFields.at(k));
            ZelkField *theirs = m_master->findField(m_masterFields.at(k));
            if (own && theirs)
                row->values[own->index()] = theirs->value();
        }
    }
    if (beforeScroll)
        beforeScroll();
    emit rowsAboutToBeInserted(at);
    m_rows.insert(m_rows.begin() + at, row);
    m_current = at;
    m_bof = m_eof = false;
    m_state = State::Insert;
    m_editor.beginInsert();
    emit rowsInserted(at);
    emit stateChanged();
    emit currentChanged(m_current);
    if (onNewRecord)
        m_editor.fillNewRow(onNewRecord);
    if (afterScroll)
        afterScroll();
    return true;
}

bool ZelkDataset::post()
{
    if (!isEditing())
        return true;
    if (!m_editor.notBooking())
        return false;
    emit updateRecord();
    return m_editor.post();
}

void ZelkDataset::cancel()
{
    if (m_editor.booking())
        return; // what the booking finds is what the row becomes
    const bool inserting = m_state == State::Insert;
    m_editor.cancel();
    if (inserting) {
        // The dataset browses before anyone hears of the removal: a view that moves its current
        // row meanwhile (or commits an editor of the dropped row) then moves or edits a browsing
        // dataset and never posts the row being thrown away.
        const int index = m_current;
        const RowPtr row = m_rows[index];
        m_state = State::Browse;
        {
            const QScopedValueRollback removing(m_removing, true);
            emit rowsAboutToBeRemoved(index);
            m_rows.erase(m_rows.begin() + index);
            m_current = std::min(index, int(m_rows.size()) - 1);
            m_eof = m_rows.empty();
            emit rowsRemoved(index);
        }
        emit stateChanged();
        emit currentChanged(m_current);
    }
}

bool ZelkDataset::deleteRecord()
{
    m_editor.beginDelete();
    if (!m_editor.notBooking())
        return false;
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (!isOpen() || m_rows.empty())
        return fail(QStringLiteral("Geen record om te verwijderen"));
    if (!ensureWriter() || !m_editor.mayDelete())
        return false;
    if (m_state == State::Edit)
        cancel();
    // A view may move the current row while it hears of the removal: the deleted row is the
    // one taken here, whatever happens to m_current meanwhile.
    // The next record becomes current, also when it is still on the server; read while the row
    // is still there to find the place by. Reading may have read the list again: the row is
    // then found again, or nothing is deleted.
    const QList<QVariant> original = m_rows[m_current]->original;
    fetchUntil(m_current + 1);
    const int index = m_current;
    const RowPtr row = index >= 0 ? m_rows[index] : nullptr;
    if (!row || row->original != original)
        return fail(QStringLiteral("Het record is niet meer te vinden"));
    if (!m_editor.remove(row->original))
        return false;
    if (beforeScroll)
        beforeScroll();
    {
        const QScopedValueRollback removing(m_removing, true);
        emit rowsAboutToBeRemoved(index);
        m_rows.erase(m_rows.begin() + index);
        emit rowsRemoved(index);
    }
    m_current = std::min(index, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    emit currentChanged(m_current);
    if (afterScroll)
        afterScroll();
    return true;
}

// ---- detail links

void ZelkDataset::clearLinks()
{
    for (const auto &c : std::as_const(m_masterConnections))
        disconnect(c);
    m_masterConnections.clear();
    m_master = nullptr;
    m_paramLink = false;
    m_masterFields.clear();
    m_indexFields.clear();
    m_boundKey.clear();
    m_detailUnread = false;
}

void ZelkDataset::setParamSource(ZelkDataset *master)
{
    clearLinks();
    m_master = master;
    m_paramLink = true;
    m_masterConnections << connect(master, &ZelkDataset::currentChanged, this,
                                   &ZelkDataset::masterMoved);
}

void ZelkDataset::setMasterSource(ZelkDataset *master, const QString &masterFields,
                                  const QString &indexFields)
{
    clearLinks();
    m_master = master;
    m_paramLink = false;
    m_masterFields = masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_indexFields = indexFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_masterConnections << connect(master, &ZelkDataset::currentChanged, this,
                                   &ZelkDataset::masterMoved);
    // A changed key of the master's row (a new master row getting its number) is another master.
    m_masterConnections << connect(master, &ZelkDataset::rowChanged, this, [this] {
        if (masterKey() != m_boundKey)
            masterMoved();
    });
    if (isOpen())
        open();
}

void ZelkDataset::masterMoved()
{
    if (!m_master || (!isOpen() && !m_detailUnread))
        return;
    if (!checkBrowseMode())
        cancel();
    openDetail();
}

bool ZelkDataset::openDetail()
{
    const bool opened = open();
    if (!opened)
        emit readFailed();
    return opened;
}

ZelkField *ZelkDataset::masterFieldFor(const QString &paramName) const
{
    if (!m_master)
        return nullptr;
    if (m_paramLink)
        return m_master->findField(paramName);
    for (int k = 0; k < m_indexFields.size() && k < m_masterFields.size(); ++k) {
        if (m_indexFields.at(k).compare(paramName, Qt::CaseInsensitive) == 0)
            return m_master->findField(m_masterFields.at(k));
    }
    return nullptr;
}

QVariantList ZelkDataset::masterKey() const
{
    QVariantList key;
    if (!m_master || m_paramLink)
        return key;
    for (const QString &name : m_masterFields) {
        const ZelkField *f = m_master->findField(name);
        key << (f ? f->value() : QVariant());
    }
    return key;
}
