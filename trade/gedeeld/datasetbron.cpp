/*
 * Two report sources over one dataset. DatasetBron counts rows itself and reads them through
 * valueAt; DatasetLoper moves the dataset's own cursor and reads the current field.
 */
#include "trade/gedeeld/datasetbron.h"

#include "platform/db/zelkdataset.h"

bool DatasetBron::eof() const
{
    return m_rij >= m_dataset.recordCount();
}

QVariant DatasetBron::value(const QString &field) const
{
    const ZelkField *veld = m_dataset.findField(field);
    // An unknown field name, or a row past the end, gives an empty QVariant.
    if (!veld || eof())
        return {};
    return m_dataset.valueAt(m_rij, veld->index());
}

void DatasetLoper::first()
{
    m_dataset.first();
}

void DatasetLoper::next()
{
    m_dataset.next();
}

bool DatasetLoper::eof() const
{
    return m_dataset.isEmpty() || m_dataset.eof();
}

QVariant DatasetLoper::value(const QString &field) const
{
    const ZelkField *veld = m_dataset.findField(field);
    return veld && !eof() ? veld->value() : QVariant();
}

bool DatasetBron::failed() const
{
    // The dataset's incomplete flag is reported as the source's failure.
    return m_dataset.incomplete();
}

bool DatasetLoper::failed() const
{
    return m_dataset.incomplete();
}
