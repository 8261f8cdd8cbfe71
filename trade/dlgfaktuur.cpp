/*
 * Fills the invoice dialog's layout from the record its base dialog has read. It sets the window
 * title from the document kind and takes the address from the typed fields or the customer row. It
 * passes the letterhead and footer with their company-data placeholders filled in. showEvent sets
 * the title before the base class prepares the report.
 */
#include "trade/dlgfaktuur.h"

#include "core/zelkdatabase.h"
#include "trade/documentinstellingen.h"
#include "trade/setleden.h"

#include <algorithm>

TdlgFaktuur::TdlgFaktuur(QWidget *parent) : TdlgDocumentAfdruk(parent)
{
    m_rapport.setLeden = SetLedenOmschrijvingen;
}

void TdlgFaktuur::showEvent(QShowEvent *event)
{
    // The title is set before the base show event, which may run the preparation that fills the
    // report.
    StelCaptionIn();
    TdlgDocumentAfdruk::showEvent(event);
}

void TdlgFaktuur::StelCaptionIn()
{
    setWindowTitle(FaktuurVensterTitel(Soort, windowTitle()));
}

DocumentAdres TdlgFaktuur::StelAdresIn() const
{
    if (Klantnr <= 0)
        return GetyptAdres(Naam, Tav, Adres, Postcode, Plaats, BTWNr);
    // A customer number without a customer row leaves the block empty.
    return m_klant.isEmpty() ? DocumentAdres{} : KlantAdres(m_klant, true);
}

void TdlgFaktuur::vulDocument()
{
    StelCaptionIn();
    FaktuurGegevens g;
    g.soort = Soort;
    g.verzamel = Verzamel;
    g.debiteur = m_debiteur;
    g.regels = m_regels;
    g.adres = StelAdresIn();
    g.ordernr = Ordernr;
    g.getypteKlant = Klantnr <= 0;
    const DocumentInstellingen instellingen = HuidigeDocumentInstellingen();
    g.tarieven = instellingen.btwTarieven;
    // The invoice fills the company-data placeholders of the letterhead and the footer.
    const auto vulIn = [](const QString &tekst) {
        // Without a database each line prints as stored.
        return dmZelkDatabase ? dmZelkDatabase->VulVeldenIn(tekst) : tekst;
    };
    std::transform(instellingen.kopRegels.cbegin(), instellingen.kopRegels.cend(),
                   g.kopRegels.begin(), vulIn);
    std::transform(instellingen.faktuurVoetRegels.cbegin(), instellingen.faktuurVoetRegels.cend(),
                   g.voetRegels.begin(), vulIn);
    g.logo = instellingen.logo;
    m_rapport.vul(g);
}
