#pragma once

#include <QList>
#include <QVariant>

#include <memory>

// Where a dataset stands: closed, browsing its rows, or with its current row being edited or
// inserted.
enum class DatasetState { Inactive, Browse, Edit, Insert };

// A row of a dataset: its values as shown and edited, and as the server holds them (as read or
// last written; empty while the row is not on the server yet).
struct DatasetRow
{
    QList<QVariant> values;
    QList<QVariant> original;
};
using DatasetRowPtr = std::shared_ptr<DatasetRow>;
