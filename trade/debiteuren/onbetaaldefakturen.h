#pragma once

#include "platform/report/report.h"

#include <memory>

class DatasetBron;
class QWidget;
class ZelkDataset;

constexpr int PrintopdrachtOnbetaaldeFakturen = 13;

// One line per unpaid invoice, with the total and the count.
class TdlgOnbetaaldeFakturen
{
public:
    explicit TdlgOnbetaaldeFakturen(const ZelkDataset *debiteuren);
    ~TdlgOnbetaaldeFakturen();
    Report &QuickRep1() { return m_rapport; }

private:
    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
};

// Asks print job 13's settings when the job says so, then previews or prints; true when it
// reached a printer.
bool DrukOnbetaaldeFakturen(QWidget *ouder = nullptr);
