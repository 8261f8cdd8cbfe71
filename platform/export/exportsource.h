#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

class ZelkDataset;

// What an export reads: named columns with a value type, and rows of values.
class ExportSource
{
public:
    virtual ~ExportSource() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QMetaType columnType(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

// The rows of a dataset as they are cached, without moving its current record.
class DatasetExportSource : public ExportSource
{
public:
    explicit DatasetExportSource(const ZelkDataset *dataset)
        : m_dataset(dataset)
    {}
    int columnCount() const override;
    QString columnName(int column) const override;
    QMetaType columnType(int column) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    const ZelkDataset *m_dataset;
};
