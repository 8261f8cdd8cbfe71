/*
 * Passes each counter-sale document to its printing code: the receipt goes to the receipt printing
 * function, while the invoice and packing slip go to their own dialogs through toon. Every dialog
 * gets the stored parent window, and each function returns whether something reached a printer.
 */
#include "trade/documenten/verkoopdocumenten.h"

#include "trade/documenten/dlgfaktuur.h"
#include "trade/documenten/dlgpakbon.h"
#include "trade/documenten/documentteksten.h"
#include "trade/kassa/kassabon.h"

namespace {
constexpr int PrintopdrachtFaktuur = 18;
constexpr int PrintopdrachtPakbon = 19;

// Shows a document dialog for the invoice just written; true once it reached a printer.
bool toon(TdlgDocumentAfdruk &dlg, int rapportNr, int faktNr, const VerwerkInvoer &invoer)
{
    dlg.ZetDocument(rapportNr, faktNr, invoer.klantNr, SoortFaktuur, false);
    // The address is copied from the sale's input, as entered at the counter.
    dlg.Naam = invoer.naam;
    dlg.Tav = invoer.tav;
    dlg.Adres = invoer.adres;
    dlg.Postcode = invoer.postcode;
    dlg.Plaats = invoer.plaats;
    dlg.Land = invoer.land;
    dlg.Tel = invoer.tel;
    dlg.BTWNr = invoer.btwNr;
    dlg.Ordernr = invoer.ordernr;
    return dlg.ToonModaal();
}
} // namespace

bool TVerkoopDocumenten::PrintKassaBon(const QList<VerkoopRegel> &regels)
{
    // The :: picks the free function; without it the call would resolve to this member and
    // recurse.
    return ::PrintKassaBon(regels, m_ouder);
}

bool TVerkoopDocumenten::PrintFactuur(int faktNr, const VerwerkInvoer &invoer)
{
    TdlgFaktuur dlg(m_ouder);
    return toon(dlg, PrintopdrachtFaktuur, faktNr, invoer);
}

bool TVerkoopDocumenten::PrintPakbon(int faktNr, const VerwerkInvoer &invoer)
{
    TdlgPakbon dlg(m_ouder);
    return toon(dlg, PrintopdrachtPakbon, faktNr, invoer);
}
