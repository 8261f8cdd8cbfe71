#pragma once

// The settings held in memory that the counter-sale and cash pages read, under the names of
// what they mean to these pages.

#include "core/instellingen/bevestigingen.h" // the confirmations the pages consult

#include <QImage>
#include <QString>

// VAT rate of VAT code 0..3 as a fraction (0.19 for 19 %); 0 for any other code.
double BTWTarief(int code);
// A purchase price in a purchase currency, converted to the base currency.
double KostprijsInBasisvaluta(const QString &valuta, double inkoop);

// Letterhead line 1..4 and cash-receipt footer line 1..2 as stored (placeholders unfilled).
QString Kopregel(int nr);
QString KassabonVoetregel(int nr);
QImage Bedrijfslogo();

// The rights digits of the two pages: '0' hidden, '1' visible, '2' management.
QChar RechtVerkoop();
QChar RechtKassa();
