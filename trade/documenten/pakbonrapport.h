#pragma once

#include "platform/report/reportsource.h"
#include "trade/documenten/documentrapport.h"

// The packing slip: articles and quantities, no prices.
class PakbonRapport : public DocumentRapport
{
public:
    PakbonRapport();
    // The letterhead prints as given: the packing slip fills no placeholders.
    void vul(const DocumentGegevens &gegevens);

private:
    ListSource m_debiteurRij;
    ListSource m_regels;
    ReportLabel *m_datum = nullptr;
    ReportLabel *m_projectnr = nullptr;
    ReportLabel *m_ordernr = nullptr;
    ReportLabel *QRLabel21 = nullptr; // second description
};
