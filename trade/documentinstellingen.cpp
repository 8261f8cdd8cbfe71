#include "trade/documentinstellingen.h"

// The settings held in memory are not in this build yet: documents print without letterhead,
// footer and logo, at the rates below, until they are.
DocumentInstellingen HuidigeDocumentInstellingen()
{
    DocumentInstellingen d;
    d.btwTarieven = {0, 0.09, 0.21, 0};
    return d;
}

void ZetDocumentFocusKleur(QWidget *)
{
}
