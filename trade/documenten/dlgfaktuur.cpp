/*
 * Fills the invoice layout from the shared document data and adds the kind, the layout and the VAT
 * rates. Before handing the data to the report, it fills the company-data placeholders in the
 * letterhead and footer.
 */
#include "trade/documenten/dlgfaktuur.h"

#include "core/database/zelkdatabase.h"
#include "trade/documenten/documentinstellingen.h"
#include "trade/artikelen/setleden.h"

#include <algorithm>

TdlgFaktuur::TdlgFaktuur(QWidget *parent)
    : TdlgDocumentAfdruk(parent)
{
    m_rapport.setLeden = SetLedenOmschrijvingen;
}

void TdlgFaktuur::showEvent(QShowEvent *event)
{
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
    // Only the DocumentGegevens part of g is assigned, so the invoice fields set below keep their
    // values.
    static_cast<DocumentGegevens &>(g) = gegevens(StelAdresIn());
    g.soort = Soort;
    g.verzamel = Verzamel;
    g.tarieven = HuidigeDocumentInstellingen().btwTarieven;
    // The invoice fills the company-data placeholders of its letterhead and footer.
    const auto vulIn = [](QString &tekst) {
        // Without a database each line keeps its stored text.
        if (dmZelkDatabase)
            tekst = dmZelkDatabase->VulVeldenIn(tekst);
    };
    std::for_each(g.kopRegels.begin(), g.kopRegels.end(), vulIn);
    std::for_each(g.voetRegels.begin(), g.voetRegels.end(), vulIn);
    m_rapport.vul(g);
}
