#pragma once

// The processing behind "Verwerk" on the counter-sale page: ask how the sale is paid, then run
// the bookings over the page's pending lines. The page clears or blocks the sale by the outcome.

#include "trade/verkoop/frameverkoop.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Asks the payment method and customer; nullopt when cancelled.
using TBetaalwijzeVraag = std::function<std::optional<VerwerkInvoer>(QWidget *ouder)>;
// Makes the printer of the sale's documents.
using TDocumentenMaker = std::function<std::unique_ptr<VerkoopAfdrukken>(QWidget *ouder)>;

TVerkoopVerwerker MaakVerkoopVerwerker(TBetaalwijzeVraag vraag, TDocumentenMaker documenten);

// With the process-sale dialog and the receipt, invoice and packing-slip prints.
VerwerkUitkomst VerwerkVerkoopVanPagina(TFrameVerkoop &pagina);
