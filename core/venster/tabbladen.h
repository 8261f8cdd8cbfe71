#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The seventeen tabs of the main window, in tab order, and who may see them.
struct TTabblad
{
    const char *titel;
    int rechtPositie;      // position in the rights string that must be above '0'; 0 = always
    bool ontwikkelaar;     // also shown in developer mode (only shown then when rechtPositie < 0)
    bool menu;             // the page's menu is merged into the main menu
};

constexpr int AantalTabbladen = 17;
constexpr int TabKlanten = 0;
constexpr int TabLeveranciers = 1;
constexpr int TabArtikelen = 2;
constexpr int TabVerkoop = 3;
constexpr int TabKassa = 4;
constexpr int TabProjecten = 5;
constexpr int TabDebiteuren = 6;
constexpr int TabBestellingen = 7;
constexpr int TabLeveringen = 8;
constexpr int TabUitgaven = 9;
constexpr int TabActies = 10;
constexpr int TabLog = 11;
constexpr int TabAgenda = 12;
constexpr int TabNotities = 13;
constexpr int TabSQL = 14;
constexpr int TabTekst = 15;
constexpr int TabFlow = 16;
constexpr int TabStandaard = 1; // Leveranciers, the first tab when none was remembered

extern const std::array<TTabblad, AantalTabbladen> Tabbladen;

// True when the digit at rights position `positie` (1-based) is above '0'.
bool RechtBovenNul(const QString &rechten, int positie);
constexpr int RechtRol = 11; // administrator role: update, debug monitor, developer mode

bool TabZichtbaar(int tab, const QString &rechten, bool ontwikkelmodus);

// Developer mode is asked for by the word "zup" as the first or second argument after the
// program name, and granted only to administrators so it can't open the week close to anyone.
bool OntwikkelmodusGevraagd(const QStringList &argumenten);
bool OntwikkelmodusToegestaan(const QStringList &argumenten, const QString &rechten);

// The screen width the pages are laid out for at a scale in percent; 0 or less counts as 100.
int OntwerpBreedteVoor(int schaalFactor);
