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
    bool failed() const override;

private:
    const ZelkDataset &m_dataset;
    int m_rij = 0;
};

// Walks the rows by moving the dataset itself, so that details linked to it follow each row.
class DatasetLoper : public ReportSource
{
public:
    explicit DatasetLoper(ZelkDataset &dataset) : m_dataset(dataset) {}
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    bool failed() const override;

private:
    ZelkDataset &m_dataset;
};
