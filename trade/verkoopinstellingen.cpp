/*
 * Reads and sets the sale settings, held in one function-local static store that is created on
 * first use and shared by every caller. Positions into the text settings count from 1. A position
 * outside the range falls back to a default: 0.0, false, an empty string or '0'.
 */
#include "trade/verkoopinstellingen.h"

#include "core/bedrijfsinstellingen.h"
#include "core/prijsberekening.h"

VerkoopInstellingenOpslag &VerkoopInstellingen()
{
    static VerkoopInstellingenOpslag opslag;
    return opslag;
}

double BTWTarief(int code)
{
    // A code outside 0 to AantalBTWTarieven − 1 gives the rate 0.
    return code >= 0 && code < AantalBTWTarieven ? BTWTarieven[code] : 0.0;
}

double KostprijsInBasisvaluta(const QString &valuta, double inkoop)
{
    return RekenValutaOm(valuta, inkoop);
}

bool BevestigingGevraagd(int positie)
{
    const QString &b = VerkoopInstellingen().bevestigingen;
    // Position p reads character p − 1. The string "101" asks for confirmation at positions 1 and
    // 3.
    return positie >= 1 && positie <= b.size() && b.at(positie - 1) == QLatin1Char('1');
}

QString Kopregel(int nr)
{
    return nr >= 1 && nr <= 4 ? VerkoopInstellingen().kopregels[nr - 1] : QString();
}

QString KassabonVoetregel(int nr)
{
    return nr >= 1 && nr <= 2 ? VerkoopInstellingen().kassabonVoetregels[nr - 1] : QString();
}

QImage Bedrijfslogo() { return VerkoopInstellingen().logo; }

namespace {
QChar RechtOpPositie(int positie)
{
    const QString &r = VerkoopInstellingen().rechten;
    // A rights string shorter than the position reads as '0'. RechtVerkoop reads character 4 and
    // RechtKassa character 5.
    return positie <= r.size() ? r.at(positie - 1) : QLatin1Char('0');
}
} // namespace

QChar RechtVerkoop() { return RechtOpPositie(4); }
QChar RechtKassa() { return RechtOpPositie(5); }

bool ToolbarVerkoopAan() { return VerkoopInstellingen().toolbarVerkoop; }
void ZetToolbarVerkoop(bool aan) { VerkoopInstellingen().toolbarVerkoop = aan; }
bool ToolbarKassaAan() { return VerkoopInstellingen().toolbarKassa; }
void ZetToolbarKassa(bool aan) { VerkoopInstellingen().toolbarKassa = aan; }
