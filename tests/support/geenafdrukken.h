#pragma once

#include "trade/verkoop/verkoopverwerking.h"

// A sale's documents, each taken as printed; nothing reaches a printer.
class GeenAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};
