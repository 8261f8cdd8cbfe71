#pragma once

#include "platform/report/report.h"

#include <memory>

class DatasetBron;
class QWidget;
class ReportLabel;
class ZelkDataset;

constexpr int PrintopdrachtKassalijst = 16;

// The list of every cash mutation with its total, printed from the cash page's open list.
class TdlgKassalijst
{
public:
    explicit TdlgKassalijst(const ZelkDataset *kassa);
    ~TdlgKassalijst();
    TdlgKassalijst(const TdlgKassalijst &) = delete;
    TdlgKassalijst &operator=(const TdlgKassalijst &) = delete;

    Report &QuickRep1() { return m_rapport; }
    // The company line: administration number and company name, or the name alone.
    static QString Bedrijfsregel();

private:
    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
    ReportLabel *m_bedrijf = nullptr;
    ReportLabel *m_moment = nullptr;
    ReportLabel *m_door = nullptr;
};

// Asks print job 16's settings when the job says so and previews or prints the list; true only
// when it reached a printer.
bool DrukKassalijst(const ZelkDataset *kassa, QWidget *ouder = nullptr);
