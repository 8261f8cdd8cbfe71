#pragma once

// The cash receipt of a counter sale: its number, its KASSABON rows and the A5 report.

#include "platform/report/report.h"
#include "platform/text/rounding.h"
#include "trade/verkoop/verkoopregels.h"

#include <QList>

#include <memory>

class QWidget;
class DatasetBron;
class ReportLabel;
class ReportShape;
class ReportImage;

constexpr int PrintopdrachtKassabon = 17;

// The next receipt number: the highest in KASSABON plus one, 1 for an empty table; 0 when no
// query slot is free.
int VolgendKassabonNr();

// Writes one KASSABON row per pending line under receipt number bonNr for this user and
// workstation, and leaves them open in a slot for the report. The slot, or 0 when none was
// free or a row could not be stored.
int SchrijfKassabonRegels(int bonNr, const QList<VerkoopRegel> &regels);

// Totals of a receipt: each line in whole cents (RegelInCenten) at its own percentage, so the
// receipt says what the till charged; lines at the low or high rate (within one point) are shown
// apart, VAT at any other non-zero rate as "overig".
struct KassabonTotalen
{
    double ex = 0;
    double laag = 0;
    double hoog = 0;
    double overig = 0;
    double inc() const { return roundToCents(ex + laag + hoog + overig); }
};
struct KassabonRegel
{
    double btwPerc = 0;
    double totaal = 0;
};
KassabonTotalen BerekenKassabonTotalen(const QList<KassabonRegel> &regels, double laagTarief,
                                       double hoogTarief);

// The receipt report over the KASSABON rows in BonSlot.
class TdlgKassabon
{
public:
    TdlgKassabon();
    ~TdlgKassabon();
    TdlgKassabon(const TdlgKassabon &) = delete;
    TdlgKassabon &operator=(const TdlgKassabon &) = delete;

    int BonNr = 0;
    int BonSlot = -1;
    bool Geprint = false;

    Report &QuickRep1() { return m_rapport; }
    // Lays the receipt out without printing (tests read its texts).
    ReportDocument Opmaken();
    // Previews (with its own Print button) or prints directly; Geprint tells whether a printer
    // accepted the pages.
    void Afdrukken(bool voorbeeld, QWidget *ouder = nullptr);

private:
    void FormCreate();
    void QuickRep1BeforePrint();
    void BouwLayout();

    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
    ReportLabel *m_kop[4] = {};
    ReportShape *m_kader = nullptr;
    ReportImage *m_logo = nullptr;
    ReportLabel *m_voet[2] = {};
    ReportLabel *m_datum = nullptr;
    ReportLabel *m_verkoper = nullptr;
    ReportLabel *m_bonNr = nullptr;
    ReportLabel *m_ex = nullptr;
    ReportLabel *m_btwHoogTekst = nullptr;
    ReportLabel *m_btwHoog = nullptr;
    ReportLabel *m_btwLaagTekst = nullptr;
    ReportLabel *m_btwLaag = nullptr;
    ReportLabel *m_btwOverigTekst = nullptr;
    ReportLabel *m_btwOverig = nullptr;
    ReportLabel *m_inc = nullptr;
};

// The receipt step of a cash sale: asks print job 17's settings first when the job says so,
// numbers the receipt, writes its rows and prints or previews it. True only when it was
// really printed; the rows stay even when it was not.
bool PrintKassaBon(const QList<VerkoopRegel> &regels, QWidget *ouder = nullptr);
