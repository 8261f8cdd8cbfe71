#pragma once

#include "trade/documenten/dlgdocumentafdruk.h"
#include "trade/documenten/faktuurrapport.h"

// Prints one invoice, pro forma invoice, quotation or order confirmation (Soort 1 to 4) from
// its debtor record, in the normal or the collective layout (Verzamel). Callers: the counter
// sale (print job 18), the debtors page (12) and project invoicing (7).
class TdlgFaktuur : public TdlgDocumentAfdruk
{
    Q_OBJECT
public:
    explicit TdlgFaktuur(QWidget *parent = nullptr);

    FaktuurRapport &QuickRep1() { return m_rapport; }

protected:
    DocumentRapport &document() override { return m_rapport; }
    void vulDocument() override;
    void showEvent(QShowEvent *event) override;

private:
    void StelCaptionIn();
    DocumentAdres StelAdresIn() const;

    FaktuurRapport m_rapport;
};
