#pragma once

#include "platform/report/reportsource.h"

class ZelkDataset;

// Lets a report walk the rows of a query slot's dataset without moving the dataset itself, so a
// grid bound to the same slot keeps its current row.
class DatasetBron : public ReportSource
{
public:
    explicit DatasetBron(const ZelkDataset &dataset) : m_dataset(dataset) {}
    void first() override { m_rij = 0; }
    void next() override { ++m_rij; }
    bool eof() const override;
    QVariant value(const QString &field) const override;

private:
    const ZelkDataset &m_dataset;
    int m_rij = 0;
};
