#pragma once

#include "platform/db/datasetrow.h"
#include "platform/db/pagereader.h"
#include "platform/db/roweditor.h"
#include "platform/db/rowstore.h"
#include "platform/db/sqlparameters.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkfield.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The dataset of a query slot: a statement with ":name" parameters whose result rows are cached
// on the client as they are needed: opening reads the first rows only, and moving on, reading a
// row further down, counting, Last and Locate read on as far as they must, so a list of a hundred
// thousand rows opens as fast as a short one. Pages navigate and edit it; an updatable dataset
// writes each posted change back to its table at once (see RowEditor). Errors never throw: the
// operations answer false and lastError() says why.
class ZelkDataset : public QObject, public EditHooks, private RowEditor::Host
{
    Q_OBJECT
public:
    using State = DatasetState;
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit ZelkDataset(const QString &connectionName, QObject *parent = nullptr);
    ~ZelkDataset() override;

    // Statement. Setting a new one closes the dataset and forgets parameter values, display
    // formats, hooks and links: they belonged to the previous user of the dataset.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The statement that reads the same rows in reverse order. A dataset that has one opens on
    // its last row and reads earlier rows as the user moves towards them, still holding the rows
    // in their own order; first() reads the start from the server again. Forgotten with the
    // statement.
    void setReverseSql(const QString &sql);
    bool isReadOnly() const { return m_readOnly; }

    int paramCount() const { return int(m_parsed.names.size()); }
    QString paramName(int i) const { return m_parsed.names.value(i); }
    int paramIndex(const QString &name) const;
    void setParamValue(int i, const QVariant &value);
    bool setParamValue(const QString &name, const QVariant &value);
    QVariant paramValue(int i) const { return m_params.value(i); }

    bool open();
    // Opens with the statement's columns and none of its rows, for a caller that only appends:
    // the cost does not grow with the table.
    bool openForAppend();
    void close();
    // Re-reads the rows and stays on the same row number where possible (counted from the end on
    // a dataset read from its end), reading only as far as that row.
    bool refresh();
    // Runs the statement without a result.
    bool execSql();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const override { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    // A value of the row being edited or inserted was changed; what the new-record hook fills in
    // is not a change.
    bool isModified() const { return m_editor.modified(); }
    QString lastError() const override { return m_error; }
    // The last post was refused by the page's own check (beforePost, or a write hook through
    // refuseWrite), which has said why; not by the server.
    bool postRefused() const { return m_editor.postRefused(); }
    // The last delete was refused by beforeDelete (which has said why), not by the server.
    bool deleteRefused() const { return m_editor.deleteRefused(); }
    // The last post was refused because a column that must hold a value holds none; the error
    // names it by its display label.
    bool valueMissing() const { return m_editor.valueMissing(); }
    // The last post failed on a row that an earlier post had already failed to write, unchanged
    // since: whoever said why the first time need not say it again.
    bool failedAsBefore() const { return m_editor.failedAsBefore(); }
    // A post of the row being edited failed since it was put in edit: the row as held may no
    // longer be what the server holds (changed or removed elsewhere).
    bool postFailedInRow() const { return m_editor.postFailedInRow(); }
    // A post of the row being edited got no answer, and whether it was stored is not known yet;
    // whoever made the post a booking has said so.
    bool postOutcomeOpen() const { return m_editor.postOutcomeOpen(); }
    // Looks the open post up again. Committed: the row stands as the server stored it (still being
    // edited when it was changed since); Refused: the row is still being edited as typed, and the
    // next post stores it; Unknown: still not known. Refused when no post is open.
    CommitOutcome settleOpenPost() { return m_editor.settleOpenPost(); }
    // The server's error of the last failed statement or write (no error when the last failure
    // was not the server's).
    QSqlError lastSqlError() const override { return m_sqlError; }
    // The last failure came from running the statement, not from preparing it: a statement that
    // changes data may have been carried out although no answer came.
    bool failedInExecution() const { return m_failedInExecution; }
    // Reading the rows stopped at an error (lastError() says which): the rows held are not the
    // whole result, and nothing may be shown or printed from them as if they were.
    bool incomplete() const { return m_incomplete; }

    // Navigation; leaving a row posts its pending edit first. Counting reads every row, as one
    // statement: what is counted, printed or added up is one picture of the server's rows.
    int recordCount() const;
    bool isEmpty() const { return m_rows.empty(); }
    // Views that show rows as they scroll into sight: the rows read so far, whether more wait on
    // the server, and reading the next batch (announced by rowsFetched).
    int fetchedCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return (rowsRemain() && !m_fromEnd) || m_reopenPending; }
    // Rows before the first row read wait on the server (a dataset read from its end); moving to
    // the first row read reads them.
    bool canFetchEarlier() const { return m_fromEnd && (rowsRemain() || m_reopenPending); }
    // Reads the batch before the first row read (announced by rowsFetched at row 0); the current
    // row stays the same row, its number grows.
    void fetchEarlier();
    void fetchMore();
    static constexpr int FetchBatch = 256;
    int recNo() const { return m_current; } // 0-based, -1 when empty
    bool setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Fields separated by ";"; moves to the first matching row, or on a dataset read from its end
    // to the matching row nearest the end.
    bool locate(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});

    // Fields, found by name without regard to case.
    int fieldCount() const { return int(m_fields.size()); }
    ZelkField *field(int i) const;
    ZelkField *findField(const QString &name) const;
    // Never null: an unknown name gives a field that reads null and refuses writing.
    ZelkField &fieldByName(const QString &name) const;
    QVariant value(int column) const;
    // The current row's value of a field as the server holds it (as read or last written); null
    // on a row not written yet.
    QVariant storedValue(const QString &fieldName) const;
    QVariant valueAt(int row, int column) const;
    bool setValue(int column, const QVariant &value);
    QString displayFormat(const QString &fieldName) const;
    void setDisplayFormat(const QString &fieldName, const QString &mask);
    // A field's own text for grids and bound controls in place of its display format, e.g. a day
    // number shown as a date. Forgotten with the statement, like the formats.
    using DisplayTextFunction = std::function<QString(const QVariant &)>;
    void setDisplayText(const QString &fieldName, DisplayTextFunction function);
    // The name a user knows a field by (a grid's caption); the field's own name without one.
    void setDisplayLabel(const QString &fieldName, const QString &label);
    QString displayLabel(int column) const override;
    // The text shown for a value of a column: through its display text or display format.
    QString displayTextOf(int column, const QVariant &value) const;

    // Editing.
    bool edit();
    bool insert();
    bool append();
    bool post();
    void cancel();
    bool deleteRecord();
    // Drops a new row that nobody has typed in, after bound controls and grids have written what
    // is still being typed; true when it was dropped.
    bool dropIfUntouched();
    // Ends an edit as leaving its row does: a changed row is posted, a new row nobody typed in is
    // dropped, an unchanged edit is ended. False when the post failed.
    bool checkBrowseMode();

    // Hooks of the page that holds the dataset; those around writing a row (beforePost,
    // afterPost, bookPost, beforeWrite, postAsBooking, beforeDelete) are its EditHooks.
    std::function<void()> onNewRecord;
    // For beforeWrite and bookPost: refuses the post for a reason of the page's own, which the
    // page says itself; the post counts as refused by the page (postRefused). Always false.
    bool refuseWrite(const QString &reason) { return m_editor.refuseWrite(reason); }
    using PostBooking = ::PostBooking;
    std::function<void()> beforeScroll;
    std::function<void()> afterScroll;
    std::function<void(ZelkField &)> onFieldChange;

    // Detail links, both selecting on the server and re-opening when the master moves. A
    // parameter link fills the parameters named after the master's fields from the master's
    // current row; a master-source link fills the parameters named after its index fields from
    // the master's fields (the statement selects `where index = :index`), and a new row gets the
    // master's values in its index fields.
    void setParamSource(ZelkDataset *master);
    void setMasterSource(ZelkDataset *master, const QString &masterFields,
                         const QString &indexFields);
    void clearLinks();
    ZelkDataset *linkedMaster() const { return m_master; }
    // Opens a linked detail on the master's current row. One that can't be read (the server away)
    // says so (readFailed) and is read again when the master next moves.
    bool openDetail();

signals:
    void aboutToReset();
    void reset(); // opened, closed, re-read or re-filtered
    void rowsAboutToBeInserted(int row);
    void rowsInserted(int row);
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched(int first, int last); // read from the server, added at the end
    void rowsAboutToBeRemoved(int row);
    void rowsRemoved(int row);
    void rowChanged(int row);     // values of a row changed
    void currentChanged(int row); // moved to another row
    void stateChanged();
    // At the start of a post or an insert: bound controls and grids write what is still being
    // typed into the row it belongs to.
    void updateRecord();
    // Reading rows failed after the dataset had opened (see incomplete()), or a detail could not
    // be read for its master's row (openDetail).
    void readFailed();

private:
    friend class ZelkField; // a field refuses a typed value through the dataset's error
    static int charactersOf(const QSqlField &field);
    void setIntegerRange(ZelkField &field, const QSqlField &column) const;
    void setDecimalDigits(ZelkField &field, const QSqlField &column) const;
    using Row = DatasetRow;
    using RowPtr = DatasetRowPtr;

    bool fail(const QString &error) override;
    bool fail(const QSqlError &error) override;
    // The editor's view of the dataset (RowEditor::Host).
    void setState(State state) override;
    RowPtr currentRow() const override;
    void currentRowChanged() override { emit rowChanged(m_current); }
    void clearError() override { m_error.clear(); }
    bool ensureWriter() { return m_editor.prepare(m_readOnly, m_sql, m_record); }
    bool bindAndExec(class QSqlQuery &query, const PageReader::Statement *page = nullptr);
    QString withoutRows(const QString &sql) const;
    bool moveTo(int row);
    bool insertAt(int at);
    void buildFields(const QSqlRecord &record);
    void masterMoved();
    ZelkField *masterFieldFor(const QString &paramName) const;
    QVariantList masterKey() const;
    void resetRows(RowStore rows, int current);
    // Reads rows until `row` (an index into the rows shown) exists or the result is exhausted;
    // -1 reads everything. Const callers (counting, reading a value) read through this too.
    void fetchUntil(int row) const;
    bool openAt(bool fromEnd);
    // Opens the statement again and reads as far as the current row's place (counted from the
    // end on a list read from its end) and `beyond` rows further; `place` is that place's row
    // number, none when the list was empty.
    bool reopenReadingTo(int beyond, std::optional<int> &place);
    bool readRow(RowStore &into);
    QList<QVariant> rowOf(const class QSqlQuery &query) const;
    RowStore readBatch(); // the next rows of the open result, up to FetchBatch
    bool rowsRemain() const
    {
        return m_cursor != nullptr || !m_pending.empty() || (m_paged && m_pager.more()) ||
               m_wholeOnMore || m_againOnMore;
    }
    // `handedOut`: rows of the batch being read, not among the rows yet.
    bool readPage(const RowStore &handedOut);
    bool runPage(const PageReader::Statement &statement, RowStore &page);
    // Ends a page read by `statement` where the reader says (see PageReader::endOfPage), reading
    // it again where it must, or `later`: then its rows up to its count are shown at once, not
    // taken yet, and it is read again when more are needed. `count` is what its rows are taken by.
    bool endPage(const PageReader::Statement &statement, RowStore &page, qint64 &count,
                 bool later = false);
    // The last statement failed as the server refused it, not as the connection went.
    bool refusedByServer() const;
    void takeFromPage(RowStore page, qint64 count, const RowStore &handedOut);
    bool readAll(class QSqlQuery &query, RowStore &into);
    bool stoppedByError(const QSqlError &error);
    bool takePendingReopen();
    // Reads the statement's whole result (or the rest of `running`, of which `rows` were read)
    // and holds it in place of the rows held.
    void readWhole(std::unique_ptr<class QSqlQuery> running = {}, RowStore rows = {});
    // The rest of a list of which only the first page was read: the statement is run whole, and
    // read on after the rows held where they are its first rows (true); else read whole anew.
    bool readOnWhole();
    // The rows held, as read, are the first of `rows`.
    bool heldAreTheStartOf(const RowStore &rows) const;
    // The first page read again as it was left for later (see endPage): true when the rows held
    // are its start and the rest follow them; else the list comes anew from it.
    bool readAgainOnMore();
    // Holds `rows` in place of the rows held, on the row that was current where it is found.
    void replaceRows(RowStore rows);
    // A page statement failed: refused by the server, the list is read whole; else it is cut
    // off (with the re-open that was pending before it). Always false.
    bool pageFailed(bool reopenPending);
    bool pageLost();
    void closeCursor();
    void closeQuery(std::unique_ptr<class QSqlQuery> &query);
    void connectionReopening(const QString &connectionName);
    // Opens the statement again on the current row, reading `beyond` rows past it (-1: all).
    bool reopenKeepingCurrent(int beyond);
    bool readAgainAfterLoss(const QSqlError &error);

    QString m_connectionName;
    QSqlDatabase m_db; // the connection is opened before its datasets are made
    QString m_sql;
    PositionalSql m_parsed;
    QString m_reverseSql;
    PositionalSql m_reverse;
    bool m_fromEnd = false; // the open result reads the rows from the last one backwards
    QList<QVariant> m_params;
    QList<bool> m_paramSet;
    bool m_readOnly = true;
    bool m_forAppend = false; // the next open reads no rows
    State m_state = State::Inactive;
    QString m_error;
    bool m_removing = false; // a row is leaving: views hearing of it move and edit nothing
    QSqlError m_sqlError;
    bool m_failedInExecution = false;
    bool m_incomplete = false;
    // The connection was opened again while rows remained on the server: the next read opens the
    // statement again and finds the current row.
    bool m_reopenPending = false;
    bool m_readingAgain = false; // opening the statement again after a loss

    // The open result while rows remain to be read; null once every row is in.
    std::unique_ptr<class QSqlQuery> m_cursor;
    // Read a page at a time instead (MariaDB, see PageReader), with the rows of the last page not
    // handed out yet and the number of statements the rows held came from.
    bool m_paged = false;
    PageReader m_pager;
    int m_pageStatements = 0;
    bool m_readingAll = false;    // the next page reads to the end
    bool m_readWhole = false;     // the next open reads the statement as it is, not a page
    bool m_pagingRefused = false; // the server refused a page once: read this statement whole
    bool m_wholeOnMore = false;   // only the first page was read: the rest comes with the whole
    // The first page's statement read up to the rows level with its last one, left for when more
    // are needed (see endPage).
    std::optional<PageReader::Statement> m_againOnMore;
    RowStore m_pending;
    RowStore m_rows; // the rows read so far
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    QSqlRecord m_record;
    std::vector<std::unique_ptr<ZelkField>> m_fields;
    std::unique_ptr<ZelkField> m_nullField;
    QHash<QString, QString> m_displayFormats;           // by upper-case field name
    QHash<QString, DisplayTextFunction> m_displayTexts; // by upper-case field name
    QHash<QString, QString> m_displayLabels;            // by upper-case field name
    QList<bool> m_trimColumns;                          // Firebird CHAR columns
    RowEditor m_editor; // the current row's editing and its writing to the table

    QPointer<ZelkDataset> m_master;
    bool m_paramLink = false;
    QStringList m_masterFields;
    QStringList m_indexFields;
    QVariantList m_boundKey; // the master-source key the rows were selected by
    // The detail's last read for its master failed: a detail left closed by it would never be
    // read again, the master's moves passing by a closed detail.
    bool m_detailUnread = false;
    QList<QMetaObject::Connection> m_masterConnections;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZelkDataset::LocateOptions)
