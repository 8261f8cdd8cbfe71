#pragma once

#include "platform/report/report.h"

#include <memory>

class DatasetBron;
class QWidget;
class ReportLabel;
class ZelkDataset;

constexpr int PrintopdrachtBalanslijst = 4;

// The stock balance list: per group the pieces in stock and their purchase value, with the total
// value; rows alternate silver and white, starting silver on every print.
class TdlgBalanslijst
{
public:
    explicit TdlgBalanslijst(const ZelkDataset *groepen);
    ~TdlgBalanslijst();
    TdlgBalanslijst(const TdlgBalanslijst &) = delete;
    TdlgBalanslijst &operator=(const TdlgBalanslijst &) = delete;

    Report &QuickRep1() { return m_rapport; }

private:
    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
    ReportLabel *m_bedrijf = nullptr;
    ReportLabel *m_moment = nullptr;
    ReportLabel *m_door = nullptr;
};

// The page's action: reads the groups (entry 49), asks print job 4's settings when the job says
// so, then previews or prints. True only when the list reached a printer.
bool BalansLijstAfdrukken(QWidget *ouder = nullptr);
