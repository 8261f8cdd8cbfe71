#pragma once

#include <QString>

#include <array>

// The company settings, kept as an INI text in the USERINST row of the pseudo-user "Zelk" and
// held in memory for the whole run.

constexpr int AantalBTWTarieven = 4;
constexpr int AantalValuta = 10;

extern std::array<QString, 4> KopRegel;           // letterhead lines of documents
extern std::array<QString, 3> FaktuurVoetRegel;   // invoice footer
extern std::array<QString, 3> OrderVoetRegel;     // purchase-order footer
extern std::array<QString, 2> KassabonVoetRegel;  // cash-receipt footer
extern int LogBewaartijd;                         // days the log is kept
extern std::array<double, AantalBTWTarieven> BTWTarieven; // rate per VAT code, as a fraction
extern int PrijsberekeningMethode;                // 0 margin given, 1 price incl. VAT given
extern std::array<QString, AantalValuta> Valuta;  // currency codes; slot 0 the base currency
extern std::array<double, AantalValuta> Koers;    // exchange rates, paired with Valuta

void ZetStandaardBedrijfsinstellingen();

// The company settings from / as an INI text; reading keeps the value in memory for every key
// the text lacks or that does not convert.
void LeesBedrijfsIni(const QString &iniTekst);
QString MaakBedrijfsIni();

void LeesBedrijfsinstellingen();
void BewaarBedrijfsinstellingen();
