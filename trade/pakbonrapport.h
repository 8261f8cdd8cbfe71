#pragma once

#include "platform/report/reportsource.h"
#include "trade/documentrapport.h"

// What a packing slip prints, read from the debtor record and its lines by the dialog.
struct PakbonGegevens
{
    QVariantMap debiteur;      // the DEBIT row; empty when there is none
    QList<QVariantMap> regels; // the FAKTUUR rows in order
    DocumentAdres adres;
    // The caller's order number: printed where the record has no order or project number.
    QString ordernr;
    // A typed customer: the typed order number stands at the order-number position.
    bool getypteKlant = false;
    std::array<QString, 4> kopRegels; // printed as stored, placeholders and all
    std::array<QString, 3> voetRegels;
    QImage logo;
};

// The packing slip: articles and quantities, no prices.
class PakbonRapport : public DocumentRapport
{
public:
    PakbonRapport();
    void vul(const PakbonGegevens &gegevens);

private:
    ListSource m_debiteurRij;
    ListSource m_regels;
    ReportLabel *m_datum = nullptr;
    ReportLabel *m_projectnr = nullptr;
    ReportLabel *m_ordernr = nullptr;
    ReportLabel *QRLabel21 = nullptr; // second description
};
