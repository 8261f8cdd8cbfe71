#pragma once

#include "trade/documenten/faktuurtotalen.h"

#include <QImage>
#include <QString>

#include <array>

class QWidget;

// The company settings that the sales documents print: letterhead, invoice footer, logo and
// VAT rates. Read through here so the dialogs have one place that knows where the settings
// held in memory live.
struct DocumentInstellingen
{
    std::array<QString, 4> kopRegels;
    std::array<QString, 3> faktuurVoetRegels;
    QImage logo;
    FaktuurTarieven btwTarieven{};
};

DocumentInstellingen HuidigeDocumentInstellingen();

// Gives an input control the user's focus colour while it has the focus.
void ZetDocumentFocusKleur(QWidget *control);
