/*
 * Fills the packing-slip dialog with an address without a VAT number and the letterhead and footer
 * as stored. Before each preview it picks the first tray of the report's printer.
 */
#include "trade/dlgpakbon.h"

#include "platform/print/printerlist.h"
#include "trade/documentinstellingen.h"

TdlgPakbon::TdlgPakbon(QWidget *parent) : TdlgDocumentAfdruk(parent)
{
    setWindowTitle(QStringLiteral("Pakbon afdrukken"));
}

DocumentAdres TdlgPakbon::StelAdresIn() const
{
    if (Klantnr <= 0)
        return GetyptAdres(Naam, Tav, Adres, Postcode, Plaats, {});
    return m_klant.isEmpty() ? DocumentAdres{} : KlantAdres(m_klant, false);
}

void TdlgPakbon::vulDocument()
{
    PakbonGegevens g;
    g.debiteur = m_debiteur;
    g.regels = m_regels;
    g.adres = StelAdresIn();
    g.ordernr = Ordernr;
    g.getypteKlant = Klantnr <= 0;
    const DocumentInstellingen instellingen = HuidigeDocumentInstellingen();
    g.kopRegels = instellingen.kopRegels; // the packing slip prints the letterhead as stored
    g.voetRegels = instellingen.faktuurVoetRegels;
    g.logo = instellingen.logo;
    m_rapport.vul(g);
}

void TdlgPakbon::voorPreview()
{
    const QList<PrinterTray> lades = PrinterList::trays(PrinterList::nameForIndex(Rapport().page.printerIndex));
    // When the printer reports no trays, the bin stays as it was.
    if (!lades.isEmpty())
        Rapport().page.bin = lades.first().number;
}
