#pragma once

// Printing what project invoicing made: the invoice or the document without a number through
// the invoice print dialog (print job 7), and the project's packing slip (print job 9), which
// prints from a temporary record removed again once its dialog has closed.

#include "projects/facturering/projectfacturering.h"
#include "trade/documenten/dlgdocumentafdruk.h"

#include <functional>

class QWidget;

constexpr int PrintopdrachtProjectFaktuur = 7;
constexpr int PrintopdrachtProjectPakbon = 9;

// Shows a print dialog, its inputs set, and says whether the document reached a printer. The
// default shows it modally; tests put their own in its place.
using ToonAfdrukDialoog = std::function<bool(TdlgDocumentAfdruk &)>;
inline const ToonAfdrukDialoog ToonModaal = &TdlgDocumentAfdruk::ToonModaal;

// Prints the document just made: the invoice (faktNr above 0) or the temporary record of a pro
// forma, quotation or order confirmation (soort as the invoicing dialog counts). A refused
// printer prompt prints nothing and, for an invoice, says where it can be printed later.
bool DrukProjectDocument(const ProjectFaktuur &faktuur, int soort, bool verzamel,
                         QWidget *ouder = nullptr, const ToonAfdrukDialoog &toon = ToonModaal);

// The packing slip of the project's open lines (klantNr as the page shows it). Changes nothing
// of the project, its lines, the sales list or the stock. True when it was printed.
bool DrukProjectPakbon(int projectNr, const QString &klantNr, QWidget *ouder = nullptr,
                       const ToonAfdrukDialoog &toon = ToonModaal);
