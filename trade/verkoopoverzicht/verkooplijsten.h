#pragma once

// The reports of the sales list (print job 20) and the counter-sale page's actions on it.

#include "platform/report/report.h"
#include "platform/report/reportsource.h"
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include <memory>

class DatasetBron;
class QWidget;

constexpr int PrintopdrachtVerkooplijsten = 20;

// Every sales row with the totals split into debtor, cash and PIN; sales value, purchase value
// and profit only in developer mode.
class TdlgVolledigeVerkooplijst
{
public:
    TdlgVolledigeVerkooplijst(const ZelkDataset *verkoop, bool ontwikkelmodus);
    ~TdlgVolledigeVerkooplijst();
    Report &QuickRep1() { return m_rapport; }
    const VerkooplijstTotalen &Totalen() const { return m_totalen; }

private:
    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
    VerkooplijstTotalen m_totalen;
};

// Turnover and profit per article group.
class TdlgOmzetWinstGroep
{
public:
    explicit TdlgOmzetWinstGroep(const ZelkDataset *groepen);
    ~TdlgOmzetWinstGroep();
    Report &QuickRep1() { return m_rapport; }

private:
    Report m_rapport;
    std::unique_ptr<ListSource> m_bron;
};

// The actions; each answers whether it did its work.
bool DrukVolledigeVerkooplijst(QWidget *ouder = nullptr);
bool DrukOmzetEnWinst(QWidget *ouder = nullptr);
// Asks first when the user's confirmation flag says so.
bool NulstellenVerkooplijst(QWidget *ouder = nullptr);
