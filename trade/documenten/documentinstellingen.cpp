/*
 * Copies the company's letterhead, footer, logo and VAT rates held in memory into one value for
 * the dialogs, and forwards the focus-colour call.
 */
#include "trade/documenten/documentinstellingen.h"

#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/database/zelkblob.h"

DocumentInstellingen HuidigeDocumentInstellingen()
{
    DocumentInstellingen d;
    d.kopRegels = KopRegel;
    d.faktuurVoetRegels = FaktuurVoetRegel;
    d.logo = LogoBitmap;
    d.btwTarieven = BTWTarieven;
    return d;
}

void ZetDocumentFocusKleur(QWidget *control)
{
    ZetFocusKleur(control);
}
