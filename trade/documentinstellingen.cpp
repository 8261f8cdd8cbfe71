/*
 * Collects the current header lines, invoice footer lines, logo and VAT rates into one
 * DocumentInstellingen for document reports.
 */
#include "trade/documentinstellingen.h"

#include "core/bedrijfsinstellingen.h"
#include "core/focuskleur.h"
#include "core/zelkblob.h"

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
