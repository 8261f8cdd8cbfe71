/*
 * Tests RowEditor's post on one row held by a small Host, against a keyless AGENDA table on both
 * server kinds. Each case refills the table, reads the lowercase row into the host, prepares the
 * editor with the same select, types a new text into column 1 and posts with one hook set: none, a
 * check that refuses, a booking that fails, or a booking whose commit outcome is unknown. The post
 * result, the error text, the stored rows and the host's state and values are checked, and then
 * cancel. readRow has to come before beginEdit, and valueChanged after the typed change.
 */
#include "platform/db/roweditor.h"
#include "platform/db/transaction.h"

#include "support/dbtest.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One row of a table, edited through an editor of its own: the row's post, its check and its
// booking work without a dataset or a view.
class OneRow : public RowEditor::Host
{
public:
    DatasetState state() const override { return m_state; }
    void setState(DatasetState state) override { m_state = state; }
    DatasetRowPtr currentRow() const override { return row; }
    void currentRowChanged() override { ++changes; }
    // Both overloads return false so a caller can return the failure at once; the string form also
    // clears the SQL error, so lastSqlError never shows an earlier error.
    bool fail(const QString &error) override
    {
        m_error = error;
        m_sqlError = QSqlError();
        return false;
    }
    bool fail(const QSqlError &error) override
    {
        m_error = error.text();
        m_sqlError = error;
        return false;
    }
    QString lastError() const override { return m_error; }
    QSqlError lastSqlError() const override { return m_sqlError; }
    // Only the text is cleared: m_sqlError keeps the last SQL error.
    void clearError() override { m_error.clear(); }
    QString displayLabel(int column) const override
    {
        return QStringLiteral("kolom %1").arg(column);
    }

    // The editor reads the row through currentRow, so it and the test see the same shared values.
    DatasetRowPtr row = std::make_shared<DatasetRow>();
    int changes = 0;

private:
    DatasetState m_state = DatasetState::Browse;
    QString m_error;
    QSqlError m_sqlError;
};

class RowEditorTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The table has no key, so the row can be found again only by the values it was read with.
        ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE AGENDA (NR INTEGER, OMSCHR "
                                               "VARCHAR(20))")),
                  QString());
    }
    // Two rows the collation takes for one; the second is edited.
    void fill()
    {
        // Runs at the start of each case, so every case starts from the two unchanged rows.
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM AGENDA")), QString());
        ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO AGENDA VALUES (1, 'Overleg')")),
                  QString());
        // Same NR, and texts that differ only in case, so finding the row by its values has to
        // single out this one.
        ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO AGENDA VALUES (1, 'overleg')")),
                  QString());
    }
    // Puts the row "overleg" as read into `host`, and readies `editor` for the select.
    void readRow(OneRow &host, RowEditor &editor)
    {
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(select()));
        // QString comparison is case-sensitive, so "Overleg" is passed over and only the second
        // row is kept.
        while (q.next()) {
            if (q.value(1).toString() == QStringLiteral("overleg"))
                host.row->values = {q.value(0), q.value(1)};
        }
        // Original equals values, so the row starts out unmodified.
        host.row->original = host.row->values;
        ASSERT_EQ(host.row->values.size(), 2);
        ASSERT_TRUE(editor.prepare(false, select(), q.record())) << host.lastError().toStdString();
    }
    static QString select() { return QStringLiteral("select NR, OMSCHR from AGENDA"); }
    std::vector<std::string> stored()
    {
        std::vector<std::string> texts;
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(QStringLiteral("select OMSCHR from AGENDA")));
        while (q.next())
            texts.push_back(q.value(0).toString().toStdString());
        // Sorted so the expected lists do not depend on the order the server returns rows in.
        std::sort(texts.begin(), texts.end());
        return texts;
    }
};

TEST_P(RowEditorTest, APostWithItsCheckAndBookingStandsOrLeavesTheRowAsTyped)
{
    enum class Hook { None, CheckRefuses, BookingFails, BookingKnownLater };
    struct Case
    {
        const char *name;
        Hook hook;
        bool posted;
        std::vector<std::string> stored;
        const char *error;
    };
    const std::vector<std::string> unchanged{"Overleg", "overleg"};
    // The trailing space in "Vergadering " has to survive both the stored row and the re-read
    // values.
    const Case cases[] = {
        {"written, and held as stored", Hook::None, true, {"Overleg", "Vergadering "}, ""},
        {"the check inside the transaction refuses: nothing written", Hook::CheckRefuses, false,
         unchanged, "Het project bestaat niet meer"},
        {"the booking fails: the write is undone", Hook::BookingFails, false, unchanged,
         "De boeking bij het record is mislukt"},
        {"a booking whose commit got no answer is settled later",
         Hook::BookingKnownLater,
         false,
         {"Overleg", "Vergadering "},
         "Niet bekend of de wijziging is opgeslagen: de server gaf geen antwoord"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        OneRow host;
        EditHooks hooks;
        RowEditor editor(host, hooks, scratch->db());
        readRow(host, editor);
        bool checkedInTransaction = false;
        switch (c.hook) {
        case Hook::None:
            break;
        case Hook::CheckRefuses:
            hooks.beforeWrite = [&] {
                // Records whether a transaction is open on the scratch connection while the check
                // runs; asserted below.
                checkedInTransaction = Transaction::isOpenOn(scratch->connectionName());
                return editor.refuseWrite(QStringLiteral("Het project bestaat niet meer"));
            };
            break;
        case Hook::BookingFails:
            hooks.bookPost = [] { return false; };
            break;
        case Hook::BookingKnownLater:
            // The write is committed in its own transaction but reported Unknown, so post returns
            // false while the table already holds the new text; a failed write or commit reports
            // Refused. The settle callback later answers Committed.
            hooks.postAsBooking = [&](const std::function<bool()> &write) {
                Transaction booking(scratch->db());
                const bool written = write() && booking.commit();
                return PostBooking{written ? CommitOutcome::Unknown : CommitOutcome::Refused,
                                   [] { return CommitOutcome::Committed; }};
            };
            break;
        }
        // Copied before the edit, so it can be compared with original and with the row after
        // cancel.
        const QList<QVariant> before = host.row->values;
        editor.beginEdit(before);
        host.setState(DatasetState::Edit);
        host.row->values[1] = QStringLiteral("Vergadering ");
        // Tells the editor the row changed; modified() is checked after a failed post.
        editor.valueChanged();
        const QList<QVariant> typed = host.row->values;

        EXPECT_EQ(editor.post(), c.posted) << host.lastError().toStdString();
        EXPECT_EQ(host.lastError().toStdString(), c.error);
        EXPECT_EQ(stored(), c.stored);
        if (c.posted) {
            EXPECT_EQ(host.state(), DatasetState::Browse);
            EXPECT_FALSE(editor.modified());
            EXPECT_EQ(host.row->original, host.row->values) << "as the server stored it";
            EXPECT_EQ(host.row->values.at(1).toString(), QStringLiteral("Vergadering "));
            continue;
        }
        // Still being edited as typed, found again as read when it is posted once more.
        EXPECT_EQ(host.state(), DatasetState::Edit);
        EXPECT_TRUE(editor.modified());
        EXPECT_EQ(host.row->values, typed);
        EXPECT_EQ(host.row->original, before);
        EXPECT_TRUE(editor.postFailedInRow());
        EXPECT_EQ(editor.postRefused(), c.hook == Hook::CheckRefuses);
        if (c.hook == Hook::CheckRefuses) {
            EXPECT_TRUE(checkedInTransaction);
        }
        if (c.hook == Hook::BookingKnownLater) {
            ASSERT_TRUE(editor.postOutcomeOpen());
            // Settling with Committed moves the host to Browse and takes the typed values as the
            // original.
            EXPECT_EQ(editor.settleOpenPost(), CommitOutcome::Committed);
            EXPECT_FALSE(editor.postOutcomeOpen());
            EXPECT_EQ(host.state(), DatasetState::Browse) << "stored, and not changed since";
            EXPECT_EQ(host.row->original, host.row->values);
        }
        // Taken back: the row holds what it held before the edit.
        editor.cancel();
        // That row was already settled as stored, so cancel has no earlier values to restore.
        if (c.hook != Hook::BookingKnownLater) {
            EXPECT_EQ(host.state(), DatasetState::Browse);
            EXPECT_EQ(host.row->values, before);
        }
    }
}

} // namespace

ZELK_ON_BOTH_SERVERS(RowEditorTest);
