#pragma once

#include "trade/documenten/dlgdocumentafdruk.h"
#include "trade/documenten/pakbonrapport.h"

// Prints the packing slip of one debtor record: articles and quantities, no prices. Callers:
// the counter sale (print job 19) and the project page (9, on a temporary record).
class TdlgPakbon : public TdlgDocumentAfdruk
{
    Q_OBJECT
public:
    explicit TdlgPakbon(QWidget *parent = nullptr);

    PakbonRapport &QuickRep1() { return m_rapport; }

protected:
    DocumentRapport &document() override { return m_rapport; }
    void vulDocument() override;
    void voorPreview() override;

private:
    DocumentAdres StelAdresIn() const;

    PakbonRapport m_rapport;
};
