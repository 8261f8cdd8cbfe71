#include "trade/verkoop/verkoopverwerker.h"

#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "trade/documenten/verkoopdocumenten.h"
#include "trade/verkoop/dlgverwerkverkoop.h"

#include <QCoreApplication>

TVerkoopVerwerker MaakVerkoopVerwerker(TBetaalwijzeVraag vraag, TDocumentenMaker documenten)
{
    return [vraag = std::move(vraag), documenten = std::move(documenten)](TFrameVerkoop &pagina) {
        const std::optional<VerwerkInvoer> invoer = vraag(&pagina);
        if (!invoer)
            return VerwerkUitkomst::NietGestart;
        // The screen repaints before the long run.
        LaatWachtendeBerichtenToe();
        // Blocked before the first booking and freed only when the pending lines are gone: a
        // crash, a failed step or a failed clean-up can never let the sale be booked again.
        if (!BlokkeerVerwerken()) {
            DeblokkeerVerwerken();
            meldingen().toon(QStringLiteral("De verkoop kan niet worden verwerkt: ") +
                                 VerwerkBlokPad() + QStringLiteral(" kan niet worden geschreven."),
                             MeldingSoort::Fout);
            return VerwerkUitkomst::NietGestart;
        }
        const std::unique_ptr<VerkoopAfdrukken> afdrukken = documenten(&pagina);
        const int fouten = VerwerkVerkoop(pagina.VerkoopRegels(), *invoer, *afdrukken);
        if (fouten < 0) {
            DeblokkeerVerwerken(); // nothing was booked
            return VerwerkUitkomst::NietGestart;
        }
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
