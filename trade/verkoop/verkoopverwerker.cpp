#include "trade/verkoop/verkoopverwerker.h"

#include "trade/verkoop/dlgverwerkverkoop.h"
#include "trade/documenten/verkoopdocumenten.h"

#include <QCoreApplication>

TVerkoopVerwerker MaakVerkoopVerwerker(TBetaalwijzeVraag vraag, TDocumentenMaker documenten)
{
    return [vraag = std::move(vraag), documenten = std::move(documenten)](TFrameVerkoop &pagina) {
        const std::optional<VerwerkInvoer> invoer = vraag(&pagina);
        if (!invoer)
            return VerwerkUitkomst::NietGestart;
        // The screen repaints before the long run.
        QCoreApplication::processEvents();
        const std::unique_ptr<VerkoopAfdrukken> afdrukken = documenten(&pagina);
        const int fouten = VerwerkVerkoop(pagina.VerkoopRegels(), *invoer, *afdrukken);
        if (fouten < 0)
            return VerwerkUitkomst::NietGestart;
        return fouten == 0 ? VerwerkUitkomst::Geslaagd : VerwerkUitkomst::Mislukt;
    };
}

VerwerkUitkomst VerwerkVerkoopVanPagina(TFrameVerkoop &pagina)
{
    static const TVerkoopVerwerker standaard =
        MaakVerkoopVerwerker(VraagBetaalwijze, [](QWidget *ouder) {
            return std::make_unique<TVerkoopDocumenten>(ouder);
        });
    return standaard(pagina);
}
