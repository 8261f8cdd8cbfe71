#pragma once

#include "platform/db/datasetrow.h"

#include <QList>
#include <QVariant>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

// The rows a dataset holds, in their order. A row as the server holds it is kept packed in one
// block of bytes: as QVariants, four hundred thousand rows of thirty-six columns take more than
// half a gigabyte, packed about a fifth of it. Reading values leaves a row packed; taking the row
// itself (operator[], to edit it) unpacks it for as long as it is held, so that whoever edits a
// row keeps the same row. A value comes back exactly as it went in: its type, null or not, a
// null text or byte array apart from an empty one, every bit of a number, a moment to the
// millisecond with its time spec. A row holding a value of any other kind stays unpacked.
class RowStore
{
public:
    using Row = DatasetRow;
    using RowPtr = DatasetRowPtr;
    // A place among the rows, as `begin() + n`.
    struct Position
    {
        qsizetype at = 0;
        Position operator+(qsizetype n) const { return {at + n}; }
    };

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    void clear() { m_rows.clear(); }
    Position begin() const { return {0}; }
    Position end() const { return {size()}; }

    // The row itself, to edit: unpacked from now on, the same row for as long as it is held.
    RowPtr operator[](qsizetype row) const;
    // A value of a row, as shown and edited; and as the server holds it (null on a row not
    // written yet).
    QVariant value(qsizetype row, int column) const;
    QVariant storedValue(qsizetype row, int column) const;
    QList<QVariant> values(qsizetype row) const;
    // Empty for a row not written yet.
    QList<QVariant> original(qsizetype row) const;
    bool written(qsizetype row) const;
    // Held packed, as read: nobody has taken it to edit.
    bool asRead(qsizetype row) const { return !m_rows[size_t(row)].row; }

    // A row as read from the server.
    void append(const QList<QVariant> &values);
    void push_back(RowPtr row);
    void insert(Position at, RowPtr row);
    void erase(Position at);
    // Moves all rows of `rows` after (before) the rows held.
    void append(RowStore &&rows);
    void prepend(RowStore &&rows);
    // Keeps the first `n` rows; drops the first `n` rows.
    void resize(qsizetype n);
    void dropFront(qsizetype n);
    void reverse();
    // Keeps the rows whose flag is set, in their order.
    void keepOnly(const std::vector<bool> &keep);
    // Moves the first row to the end of `into`.
    void moveFrontTo(RowStore &into);

private:
    struct Entry
    {
        std::unique_ptr<const unsigned char[]> packed; // values and original alike
        RowPtr row;                                    // else the row itself
    };
    static Entry entryOf(RowPtr row);
    static Entry entryOf(const QList<QVariant> &values);
    mutable std::deque<Entry> m_rows; // unpacking a row to take it changes nothing it holds
};
