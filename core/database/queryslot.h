#pragma once

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <QStringList>

// A slot of the pool holding one catalogue statement, given back when the holder goes, so an
// early return never loses one of the twenty slots.
class QuerySlot
{
public:
    explicit QuerySlot(int nr, QStringList parameters = {})
        : m_slot(dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(nr, std::move(parameters)) : 0)
    {}
    ~QuerySlot()
    {
        if (m_slot > 0)
            dmZelkDatabase->Sluitquery(m_slot);
    }
    QuerySlot(const QuerySlot &) = delete;
    QuerySlot &operator=(const QuerySlot &) = delete;

    bool ok() const { return m_slot > 0; }
    int nummer() const { return m_slot; }
    ZelkDataset &ds() const { return *dmZelkDatabase->Dataset(m_slot); }
    // The first column of the first row; an invalid value when the statement failed or found
    // no row (a sum over no rows is a row holding null).
    QVariant eersteWaarde() const
    {
        return ok() && !ds().isEmpty() ? ds().valueAt(0, 0) : QVariant();
    }

private:
    int m_slot;
};
