#pragma once

#include <QString>

#include <cstdint>

// The current user's personal settings, kept as an INI text in the user's USERINST row and
// held in memory for the whole run. Colours are Windows colour values (signed 32-bit).

struct TLaatst
{
    int TabSheet = 1; // tab selected when the program last closed
    QString Leveranciers;
    QString Klant;
    QString Artikel;
    QString Project;
    QString Debiteur;
};

// Whether each page shows its own toolbar.
struct TToolbarInstellingen
{
    bool Artikel = true;
    bool Leverancier = true;
    bool Klanten = true;
    bool Verkoop = true;
    bool Kassa = true;
    bool Projecten = true;
    bool Debiteuren = true;
    bool Leveringen = true;
};

// Widths of the list panels, in percent of the page.
struct TKolbreedte
{
    int Artikel = 40;
    int Klanten = 40;
    int Leveranciers = 40;
    int Projecten = 40;
    int Debiteuren = 40;
    int Leveringen = 40;
    int Rechten = 40;
};

// Heights of panels, in percent of the page.
struct TPaneelhoogte
{
    int Klanten = 50;
    int Leveranciers = 50;
    int Projecten = 50;
    int Bestellingen = 50;
    int Notities = 50;
    int SQL1 = 30;
    int SQL2 = 30;
};

constexpr int AantalBevestigingen = 50;
constexpr std::int32_t KleurKnopvlak = -16777201; // the system colour of button faces

extern int TabsPos;
extern bool Hints;
extern QString basisfont;
extern bool Statusbalk;
extern bool Knoppenbalk;
extern QString Bevestigingen; // one "1"/"0" per confirmation question
extern std::int32_t SelectBG;
extern std::int32_t SelPanelColor;
extern std::int32_t UnSelPanelColor;
extern std::int32_t SelPanelFontColor;
extern std::int32_t UnSelPanelFontColor;
extern TLaatst Laatst;
extern TToolbarInstellingen Toolbar;
extern TKolbreedte Kolbreedte;
extern TPaneelhoogte Paneelhoogte;
extern bool SQLZandloper;

// The personal settings and grid layouts to their built-in defaults (ZetStandaardInstellingen
// of the settings unit calls this with the other defaults; the screen scale lives there).
void ZetStandaardGebruikersinstellingen();

// The personal settings from / as an INI text. Reading keeps the value in memory for every key
// the text lacks or that does not convert.
void LeesGebruikersIni(const QString &iniTekst);
QString MaakGebruikersIni();

// Reads / writes the current user's USERINST row (Loginnaam).
void LeesGebruikersinstellingen();
void BewaarGebruikersinstellingen();
