#pragma once

#include "trade/verkoop/verkoopverwerking.h"

class QWidget;

// The documents of a counter sale as the clerk gets them: the receipt through its print job, the
// invoice (print job 18) and the packing slip (19) through their print dialogs, which offer
// preview and print themselves.
class TVerkoopDocumenten : public VerkoopAfdrukken
{
public:
    explicit TVerkoopDocumenten(QWidget *ouder = nullptr)
        : m_ouder(ouder)
    {}

    bool PrintKassaBon(const QList<VerkoopRegel> &regels) override;
    bool PrintFactuur(int faktNr, const VerwerkInvoer &invoer) override;
    bool PrintPakbon(int faktNr, const VerwerkInvoer &invoer) override;

private:
    QWidget *m_ouder;
};
