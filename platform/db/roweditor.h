#pragma once

#include "platform/db/datasetrow.h"
#include "platform/db/tablewriter.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>

// A post run as a booking: what became of it and, when no answer came to its commit, how to
// find that out later (Unknown while the server can't say).
struct PostBooking
{
    CommitOutcome outcome = CommitOutcome::Refused;
    std::function<CommitOutcome()> lookUp;
};

// Hooks of the page that holds a dataset, around writing its rows. beforePost and beforeDelete
// refuse by returning false.
struct EditHooks
{
    std::function<bool()> beforePost;
    std::function<void()> afterPost;
    // A booking that belongs to a posted row (the stock a project line takes): it runs once the
    // row is written, in one transaction with that write. False undoes both: the post fails and
    // the row is being edited as it was before it.
    std::function<bool()> bookPost;
    // A check that belongs to the write of a row (the record the row belongs to still exists): it
    // runs inside the write's transaction before the row is written. False refuses the post and
    // nothing is written; a hook that refuses says why through refuseWrite.
    std::function<bool()> beforeWrite;
    // Makes each post a booking: given the write of the row (with bookPost), it runs it in a
    // transaction of its own that can tell afterwards whether it was committed. Committed: the
    // post stands. Refused: nothing was stored and the row is being edited as typed. Unknown: the
    // row stays as typed and is not written again until lookUp has said what became of it (the
    // next post asks first, or settleOpenPost).
    std::function<PostBooking(const std::function<bool()> &write)> postAsBooking;
    std::function<bool()> beforeDelete;
};

// The editing of a dataset's current row: put in edit or inserted, posted through the table
// writer (in one transaction with the page's check and booking, or as a booking of its own),
// cancelled or deleted. It keeps what belongs to the row being edited: its values before the
// edit, whether it was changed, how its last post went and a post whose outcome is not known.
// The dataset holds the rows and tells the views; the editor reaches it through Host.
class RowEditor
{
public:
    // What the editor needs of the dataset whose row it edits.
    class Host
    {
    public:
        virtual DatasetState state() const = 0;
        // Tells the views when the state changes.
        virtual void setState(DatasetState state) = 0;
        virtual DatasetRowPtr currentRow() const = 0;
        // The current row's values changed: tells the views.
        virtual void currentRowChanged() = 0;
        // The dataset's error, which the hooks read and set too (refuseWrite): always false.
        virtual bool fail(const QString &error) = 0;
        virtual bool fail(const QSqlError &error) = 0;
        virtual QString lastError() const = 0;
        virtual QSqlError lastSqlError() const = 0;
        // Forgets the error's text, not the server's error: a hook that fails without a word
        // is then told from one that has said why.
        virtual void clearError() = 0;
        // The name a user knows a column by, for a value that must be filled in.
        virtual QString displayLabel(int column) const = 0;

    protected:
        ~Host() = default;
    };

    RowEditor(Host &host, const EditHooks &hooks, const QSqlDatabase &db);

    // Learns how the rows of `sql` are written; false (with the reason as the host's error) when
    // they can't be. Forgotten with forgetWriter, when the dataset opens again.
    bool prepare(bool readOnly, const QString &sql, const QSqlRecord &record);
    void forgetWriter() { m_writer = TableWriter(); }
    // Column defaults of a new row.
    QList<QVariant> defaults() const { return m_writer.defaults(); }

    // A post is running as a booking: nothing moves or changes meanwhile.
    bool booking() const { return m_booking; }
    // False, with the host's error saying so, while a post is running as a booking.
    bool notBooking();

    // The current row is put in edit (with its values before the edit) or is a new row.
    void beginEdit(const QList<QVariant> &values);
    void beginInsert();
    // The new-record hook fills the new row: what it fills in is not a change.
    void fillNewRow(const std::function<void()> &fill);
    // A value of the row being edited was set.
    void valueChanged();
    bool modified() const { return m_modified; }

    // Writes the row being edited (the dataset has had what is still being typed written into
    // it); true once it stands as the server stored it.
    bool post();
    CommitOutcome settleOpenPost();
    bool postOutcomeOpen() const { return bool(m_openPost.lookUp); }
    // Whoever made the post a booking still finds out what became of it.
    void forgetOpenPost() { m_openPost = {}; }
    // Ends the edit: an edited row gets its values before the edit back; a new row is the
    // dataset's to drop.
    void cancel();
    bool refuseWrite(const QString &reason);

    // Deleting the current row: beforeDelete may refuse (deleteRefused); the row is then found on
    // the server by what it holds there and removed.
    void beginDelete() { m_deleteRefused = false; }
    bool mayDelete();
    bool remove(const QList<QVariant> &original);

    bool postRefused() const { return m_postRefused; }
    bool deleteRefused() const { return m_deleteRefused; }
    bool valueMissing() const { return m_valueMissing; }
    bool failedAsBefore() const { return m_failedAsBefore; }
    bool postFailedInRow() const { return m_postFailedInRow; }

private:
    // The row being edited as typed, for a post that did not stand.
    struct AsTyped
    {
        DatasetRow row;
        DatasetState state;
        QList<QVariant> backup;
        bool modified;
    };
    AsTyped asTyped(const DatasetRow &row) const;
    // The row is being edited again as typed.
    void restore(const AsTyped &typed, DatasetRow &row);
    bool failedPost(const QString &error, const QSqlError &sqlError = {});
    // Writes the row being edited and browses it as stored; false (and still editing) when the
    // server refused it.
    bool writeRow(DatasetRow &row);
    // Runs beforeWrite; false (with the reason as the error) when it refused.
    bool checkedBeforeWrite();
    bool postAsOneBooking(DatasetRow &row);
    bool posted();

    Host &m_host;
    const EditHooks &m_hooks;
    QSqlDatabase m_db;
    TableWriter m_writer;
    bool m_postRefused = false;
    bool m_deleteRefused = false;
    bool m_modified = false;
    bool m_valueMissing = false;
    bool m_fillingNewRow = false;   // the new-record hook is filling the row
    bool m_failedUnchanged = false; // the row being edited failed to post and is unchanged since
    bool m_failedAsBefore = false;
    bool m_postFailedInRow = false;
    QList<QVariant> m_backup; // values of the row being edited, for cancel
    // The post whose outcome is not known: the row, its values as typed and as written.
    struct OpenPost
    {
        std::function<CommitOutcome()> lookUp;
        DatasetRowPtr row;
        QList<QVariant> typed, stored;
    };
    OpenPost m_openPost;
    bool m_booking = false; // a post is running as a booking: nothing moves meanwhile
};
