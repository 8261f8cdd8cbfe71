/*
 * Fills the packing slip from the shared document data with an address that carries no VAT number.
 * Before each preview it points the report at the first tray of its printer.
 */
#include "trade/documenten/dlgpakbon.h"

#include "platform/print/printerlist.h"

TdlgPakbon::TdlgPakbon(QWidget *parent)
    : TdlgDocumentAfdruk(parent)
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
    m_rapport.vul(gegevens(StelAdresIn()));
}

void TdlgPakbon::voorPreview()
{
    const QList<PrinterTray> lades =
        PrinterList::trays(PrinterList::nameForIndex(Rapport().page.printerIndex));
    if (!lades.isEmpty())
        Rapport().page.bin = lades.first().number;
}
