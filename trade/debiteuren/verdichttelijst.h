#pragma once

#include "platform/report/report.h"

#include <array>
#include <memory>

class DatasetLoper;
class QWidget;
class ReportLabel;

constexpr int PrintopdrachtVerdichtteLijst = 14;

// Every invoice with its customer, its lines and its totals, the invoices in alternating white
// and silver blocks.
class Tdlgverdichttefaktuurlijst
{
public:
    // Opens the invoices and their lines; when either does not open, the report prints only
    // its header and its closing line.
    Tdlgverdichttefaktuurlijst();
    ~Tdlgverdichttefaktuurlijst();
    Tdlgverdichttefaktuurlijst(const Tdlgverdichttefaktuurlijst &) = delete;
    Tdlgverdichttefaktuurlijst &operator=(const Tdlgverdichttefaktuurlijst &) = delete;

    Report &QuickRep1() { return m_rapport; }
    // The print job whose settings the report takes.
    int RapportNr = PrintopdrachtVerdichtteLijst;

private:
    void openData();
    void bouwKop();
    void bouwFaktuur();
    void bouwRegels();
    void QRBand2BeforePrint(ReportBand &band);
    void vulKlant();

    class RegelBron;

    Report m_rapport;
    int m_lijstSlot = -1;
    int m_regelSlot = -1;
    std::unique_ptr<DatasetLoper> m_fakturen;
    std::unique_ptr<DatasetLoper> m_regelLoper;
    std::unique_ptr<RegelBron> m_regels;
    ReportLabel *m_betaald = nullptr;
    std::array<ReportLabel *, 4> m_klant{}; // name, attention line, address, postcode and place
    QColor m_kleur = Qt::white;
};

// Asks print job 14's settings when the job says so, then previews or prints; true when it
// reached a printer.
bool DrukVerdichtteLijst(QWidget *ouder = nullptr);
