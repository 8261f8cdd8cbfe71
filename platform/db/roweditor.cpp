/*
 * Puts a dataset's current row in edit, writes it and undoes failed posts, keeping its state
 * through the dataset's Host interface. beginEdit or beginInsert resets the post flags, and
 * valueChanged marks the row modified unless fillNewRow is running. post first settles a post
 * whose outcome is unknown, then asks beforePost and checks for missing values. It then either
 * runs the write as a booking of its own or writes in one transaction with beforeWrite and
 * bookPost. Before writing it takes an AsTyped snapshot, which restore puts back when a later step
 * fails. posted runs afterPost and clears the failure flags.
 */
#include "platform/db/roweditor.h"

#include <QScopedValueRollback>

#include <optional>

RowEditor::RowEditor(Host &host, const EditHooks &hooks, const QSqlDatabase &db)
    : m_host(host)
    , m_hooks(hooks)
    , m_db(db)
{}

bool RowEditor::prepare(bool readOnly, const QString &sql, const QSqlRecord &record)
{
    if (readOnly)
        return m_host.fail(QStringLiteral("Deze gegevens kunnen alleen worden gelezen"));
    // A writer prepared earlier is kept: the sql and record of later calls are not looked at until
    // forgetWriter.
    if (m_writer.isPrepared())
        return true;
    if (!m_writer.prepare(m_db, sql, record))
        return m_host.fail(m_writer.error());
    return true;
}

bool RowEditor::notBooking()
{
    // Host::fail returns false, so this is false exactly while a booking runs.
    return !m_booking || m_host.fail(QStringLiteral("Het record wordt nog opgeslagen"));
}

void RowEditor::beginEdit(const QList<QVariant> &values)
{
    m_backup = values;
    // beginInsert resets the flags but leaves m_backup as the last beginEdit set it.
    beginInsert();
}

void RowEditor::beginInsert()
{
    m_failedUnchanged = m_postFailedInRow = false;
    m_modified = false;
}

void RowEditor::fillNewRow(const std::function<void()> &fill)
{
    // The rollback puts the earlier value back on leaving, so a nested fill keeps the flag set
    // until the outermost one returns.
    const QScopedValueRollback filling(m_fillingNewRow, true);
    fill();
}

void RowEditor::valueChanged()
{
    // Any set, even while filling, clears this, so a later failure does not count as
    // failedAsBefore.
    m_failedUnchanged = false;
    if (!m_fillingNewRow)
        m_modified = true;
}

RowEditor::AsTyped RowEditor::asTyped(const DatasetRow &row) const
{
    return {row, m_host.state(), m_backup, m_modified};
}

void RowEditor::restore(const AsTyped &typed, DatasetRow &row)
{
    row = typed.row;
    m_backup = typed.backup;
    m_modified = typed.modified;
    m_host.setState(typed.state);
    m_host.currentRowChanged();
}

bool RowEditor::post()
{
    m_failedAsBefore = false;
    m_valueMissing = false;
    m_postRefused = false;
    // An earlier post of this row got no answer: it is written again only once it is known that
    // it was not stored. Settled before beforePost, which then sees the row as the server holds it.
    if (postOutcomeOpen()) {
        // Refused goes on to write the row again; Committed returns below when nothing was typed
        // since.
        if (settleOpenPost() == CommitOutcome::Unknown)
            return failedPost(
                QStringLiteral("Nog niet bekend of de vorige wijziging is opgeslagen"));
        if (m_host.state() != DatasetState::Edit && m_host.state() != DatasetState::Insert)
            return true; // stored, and not changed since
    }
    m_postRefused = m_hooks.beforePost && !m_hooks.beforePost();
    if (m_postRefused)
        return m_host.fail(QStringLiteral("Opslaan geweigerd"));
    const DatasetRowPtr posted = m_host.currentRow();
    DatasetRow &row = *posted;
    // missingValue gives a column index, or -1 when every value needed is present.
    const int missing = m_writer.missingValue(row.values, m_host.state() == DatasetState::Insert);
    m_valueMissing = missing >= 0;
    if (m_valueMissing)
        return failedPost(
            QStringLiteral("Het veld %1 moet worden ingevuld.").arg(m_host.displayLabel(missing)));
    // Inside a transaction already open on this connection, the row is written in that transaction
    // rather than as a booking.
    if (m_hooks.postAsBooking && !Transaction::isOpenOn(m_db.connectionName()))
        return postAsOneBooking(row);
    // The row and its booking are written together or not at all.
    std::optional<Transaction> together;
    if ((m_hooks.bookPost || m_hooks.beforeWrite) &&
        !Transaction::isOpenOn(m_db.connectionName())) {
        together.emplace(m_db);
        if (!together->ok())
            return failedPost(QStringLiteral("De wijziging kon niet worden begonnen"));
    }
    if (!checkedBeforeWrite())
        return failedPost(m_host.lastError());
    // The snapshot is taken before writeRow, which sets original to the values and switches to
    // Browse.
    const AsTyped typed = asTyped(row);
    if (!writeRow(row))
        return failedPost(m_host.lastError(), m_host.lastSqlError());
    // The row is already written in the transaction here; restore puts it back in edit as typed.
    if ((m_hooks.bookPost && !m_hooks.bookPost()) || (together && !together->commit())) {
        const QString why = m_host.lastError().isEmpty()
                                ? QStringLiteral("De boeking bij het record is mislukt")
                                : m_host.lastError();
        together.reset();
        restore(typed, row);
        return failedPost(why);
    }
    return this->posted();
}

bool RowEditor::checkedBeforeWrite()
{
    if (!m_hooks.beforeWrite)
        return true;
    m_host.clearError();
    if (m_hooks.beforeWrite())
        return true;
    if (m_host.lastError().isEmpty())
        m_host.fail(QStringLiteral("De wijziging is niet opgeslagen"));
    return false;
}

bool RowEditor::writeRow(DatasetRow &row)
{
    // An update finds the row by its original values.
    const bool ok = m_host.state() == DatasetState::Insert
                        ? m_writer.insert(row.values)
                        : m_writer.update(row.original, row.values);
    if (!ok)
        return m_writer.sqlError().isValid() ? m_host.fail(m_writer.sqlError())
                                             : m_host.fail(m_writer.error());
    m_modified = false;
    // A later update then finds the row by the values just written.
    row.original = row.values; // as the server stored it
    m_host.clearError();
    m_host.setState(DatasetState::Browse);
    m_host.currentRowChanged();
    return true;
}

bool RowEditor::posted()
{
    m_failedUnchanged = m_failedAsBefore = m_postFailedInRow = false;
    if (m_hooks.afterPost)
        m_hooks.afterPost();
    return true;
}

bool RowEditor::postAsOneBooking(DatasetRow &row)
{
    const AsTyped typed = asTyped(row);
    PostBooking booking;
    {
        // The booking waits on the server while the program handles events: nobody may move
        // away from the row, or post it again, before it is known what became of it.
        const QScopedValueRollback busy(m_booking, true);
        bool tried = false;
        // postAsBooking may call the write more than once; each call after the first restores the
        // row, because the previous writeRow left it in Browse with a new original.
        booking = m_hooks.postAsBooking([&] {
            // A transaction tried again starts from the row as typed.
            if (std::exchange(tried, true))
                restore(typed, row);
            return checkedBeforeWrite() && writeRow(row) &&
                   (!m_hooks.bookPost || m_hooks.bookPost());
        });
    }
    if (booking.outcome == CommitOutcome::Committed)
        return posted();
    // Captured before restore: the values last written, which lookUp may confirm as stored.
    const QList<QVariant> stored = row.values;
    const QString why = m_host.lastError();
    const QSqlError sqlError = m_host.lastSqlError();
    restore(typed, row);
    if (booking.outcome == CommitOutcome::Unknown && booking.lookUp) {
        // The row pointer is kept so that settleOpenPost applies the outcome only while that row
        // is still current.
        m_openPost = {booking.lookUp, m_host.currentRow(), typed.row.values, stored};
        return failedPost(QStringLiteral("Niet bekend of de wijziging is opgeslagen: de server gaf "
                                         "geen antwoord"));
    }
    return failedPost(why.isEmpty() ? QStringLiteral("De boeking bij het record is mislukt") : why,
                      sqlError);
}

CommitOutcome RowEditor::settleOpenPost()
{
    if (!postOutcomeOpen())
        return CommitOutcome::Refused;
    // lookUp is not asked while a booking is still running.
    if (m_booking)
        return CommitOutcome::Unknown;
    const CommitOutcome outcome = m_openPost.lookUp();
    if (outcome == CommitOutcome::Unknown)
        return outcome;
    // Any known outcome clears the open post, so lookUp is asked once; after Refused the next post
    // writes the row again.
    const OpenPost open = std::exchange(m_openPost, {});
    const DatasetState state = m_host.state();
    if (outcome != CommitOutcome::Committed ||
        (state != DatasetState::Edit && state != DatasetState::Insert) ||
        m_host.currentRow() != open.row)
        return outcome;
    // The row as the server stored it; what was typed since is still to be written.
    DatasetRow &row = *open.row;
    row.original = open.stored;
    m_backup = open.stored;
    // Typed {1,"a"} and stored {1,"a"} gives Browse; typed {1,"b"} since then stays in Edit, with
    // original {1,"a"} for the next update.
    if (row.values != open.typed) {
        m_modified = true;
        m_host.setState(DatasetState::Edit);
        return outcome;
    }
    row.values = open.stored;
    m_modified = false;
    m_host.setState(DatasetState::Browse);
    m_host.currentRowChanged();
    posted();
    return outcome;
}

bool RowEditor::failedPost(const QString &error, const QSqlError &sqlError)
{
    // True when the row fails twice with no valueChanged between the failures.
    m_failedAsBefore = m_failedUnchanged;
    m_failedUnchanged = m_postFailedInRow = true;
    return sqlError.isValid() ? m_host.fail(sqlError) : m_host.fail(error);
}

void RowEditor::cancel()
{
    // The open post's lookUp is no longer asked by this editor.
    m_openPost = {};
    m_modified = false;
    const DatasetState state = m_host.state();
    if (state == DatasetState::Edit || state == DatasetState::Insert)
        m_failedUnchanged = false;
    // An Insert row is left to the dataset to drop; its state is not changed here.
    if (state == DatasetState::Edit) {
        m_host.currentRow()->values = m_backup;
        m_host.setState(DatasetState::Browse);
        m_host.currentRowChanged();
    }
}

bool RowEditor::refuseWrite(const QString &reason)
{
    m_host.fail(reason);
    m_postRefused = true;
    return false;
}

bool RowEditor::mayDelete()
{
    m_deleteRefused = m_hooks.beforeDelete && !m_hooks.beforeDelete();
    // fail returns false, so a refusal makes this false.
    return !m_deleteRefused || m_host.fail(QStringLiteral("Verwijderen geweigerd"));
}

bool RowEditor::remove(const QList<QVariant> &original)
{
    return m_writer.remove(original) || m_host.fail(m_writer.error());
}
