#pragma once

// Company settings kept in the database (the USERINST row of the pseudo-user "Zelk", an INI
// text), held in memory for the whole run under the names every page uses.

#include <QString>

#include <array>

constexpr int AantalBTWTarieven = 4;
constexpr int AantalValuta = 10;

extern std::array<QString, 4> KopRegel;          // letterhead lines of documents
extern std::array<QString, 3> FaktuurVoetRegel;  // invoice footer
extern std::array<QString, 3> OrderVoetRegel;    // purchase-order footer
extern std::array<QString, 2> KassabonVoetRegel; // cash-receipt footer
extern int LogBewaartijd;                        // days the log is kept

// The VAT rate of VAT code 0..3, as a fraction (0.19 for 19 %).
extern std::array<double, AantalBTWTarieven> BTWTarieven;

// Currency codes (at most 3 characters, empty when unused) and their exchange rates, paired by
// index; slot 0 is the base currency.
extern std::array<QString, AantalValuta> Valuta;
extern std::array<double, AantalValuta> Koers;

// 0: purchase price, margin and VAT are entered; 1: purchase price, VAT and the price
// including VAT are entered. Decides which price fields the articles page lets the user type.
extern int PrijsberekeningMethode;

void ZetStandaardBedrijfsinstellingen();

// The company settings from / as an INI text; reading keeps the value in memory for every key
// the text lacks or that does not convert.
void LeesBedrijfsIni(const QString &iniTekst);
QString MaakBedrijfsIni();

void LeesBedrijfsinstellingen();
void BewaarBedrijfsinstellingen();
