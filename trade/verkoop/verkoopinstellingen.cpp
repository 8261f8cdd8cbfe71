/*
 * Reads in-memory settings for the counter pages: VAT rates, currency conversion, header and
 * footer lines, logo and rights.
 */
#include "trade/verkoop/verkoopinstellingen.h"

#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/algemeen/prijsberekening.h"
#include "core/toegang/rechten.h"
#include "core/database/zelkblob.h"

double BTWTarief(int code)
{
    // A code outside 0 to AantalBTWTarieven minus 1 answers 0 instead of reading past the table.
    return code >= 0 && code < AantalBTWTarieven ? BTWTarieven[size_t(code)] : 0.0;
}

double KostprijsInBasisvaluta(const QString &valuta, double inkoop)
{
    return RekenValutaOm(valuta, inkoop);
}

QString Kopregel(int nr)
{
    return nr >= 1 && nr <= int(KopRegel.size()) ? KopRegel[size_t(nr - 1)] : QString();
}

QString KassabonVoetregel(int nr)
{
    return nr >= 1 && nr <= int(KassabonVoetRegel.size()) ? KassabonVoetRegel[size_t(nr - 1)]
                                                           : QString();
}

QImage Bedrijfslogo() { return LogoBitmap; }

QChar RechtVerkoop() { return RechtOp(RechtPositie::Verkoop); }
QChar RechtKassa() { return RechtOp(RechtPositie::Kassa); }
