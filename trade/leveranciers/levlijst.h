#pragma once

#include "platform/report/report.h"

#include <memory>

class DatasetBron;
class QWidget;
class ZelkDataset;

constexpr int PrintopdrachtLeverancierslijst = 1;

// The suppliers' phone list: code, name, address, place, phone, mobile number and contact, in
// rows alternately white and silver.
class TdlgLevLijst
{
public:
    explicit TdlgLevLijst(const ZelkDataset *leveranciers);
    ~TdlgLevLijst();
    TdlgLevLijst(const TdlgLevLijst &) = delete;
    TdlgLevLijst &operator=(const TdlgLevLijst &) = delete;

    Report &QuickRep1() { return m_rapport; }

private:
    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
};

// Prints the list of every supplier under print job 1; true only when it reached a printer.
bool DrukLeverancierslijst(QWidget *ouder = nullptr);
