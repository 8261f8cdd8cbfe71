/*
 * Reads a dataset's fields and cached records for an export; a missing or closed dataset reports
 * zero columns and rows.
 */
#include "platform/export/exportsource.h"

#include "platform/db/zelkdataset.h"

int DatasetExportSource::columnCount() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->fieldCount() : 0;
}

QString DatasetExportSource::columnName(int column) const
{
    // The writers ask only for columns below columnCount, which is zero for a missing or closed
    // dataset.
    const ZelkField *f = m_dataset->field(column);
    return f ? f->name() : QString();
}

QMetaType DatasetExportSource::columnType(int column) const
{
    const ZelkField *f = m_dataset->field(column);
    return f ? f->type() : QMetaType();
}

int DatasetExportSource::rowCount() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
}

QVariant DatasetExportSource::value(int row, int column) const
{
    return m_dataset->valueAt(row, column);
}
