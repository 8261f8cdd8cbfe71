/*
 * Holds the tab table and the rules that decide which tabs a user sees and whether developer mode
 * is on.
 */
#include "core/venster/tabbladen.h"

#include "core/instellingen/zelkinstellingen.h"

#include <cmath>

const std::array<TTabblad, AantalTabbladen> Tabbladen = {{
    {"Klanten", 2, false, true},
    {"Leveranciers", 1, false, true},
    {"Artikel", 3, false, true},
    {"Verkoop", 4, false, true},
    {"Kassa", 5, false, true},
    {"Projecten", 6, false, true},
    {"Debiteuren", 7, false, true},
    {"Bestellingen", 15, false, false},
    {"Leveringen", 16, false, true},
    {"Uitgaven", 0, false, false},
    {"Acties", 8, true, false},
    {"Log", 12, false, false},
    {"Agenda", 0, false, false},
    {"Notities", 17, false, false},
    {"SQL", 9, false, false},
    {"Tekst", 18, true, true},
    {"Flow", -1, true, false},
}};

bool RechtBovenNul(const QString &rechten, int positie)
{
    // Example: rights "0052" at position 3 give '5', so true; position 0, a position past the end,
    // or a '0' digit gives false.
    return positie >= 1 && positie <= rechten.size() && rechten.at(positie - 1) > QLatin1Char('0');
}

bool TabZichtbaar(int tab, const QString &rechten, bool ontwikkelmodus)
{
    if (tab < 0 || tab >= AantalTabbladen)
        return false;
    const TTabblad &t = Tabbladen[tab];
    // Developer tabs show in developer mode regardless of rights; Flow, with position -1, shows
    // only then, since RechtBovenNul rejects -1.
    if (t.ontwikkelaar && ontwikkelmodus)
        return true;
    if (t.rechtPositie == 0)
        return true;
    return RechtBovenNul(rechten, t.rechtPositie);
}

bool OntwikkelmodusGevraagd(const QStringList &argumenten)
{
    const QString woord = QStringLiteral("zup");
    // Index 0 is the program name, so only the next two arguments are looked at.
    return (argumenten.size() > 1 && argumenten.at(1) == woord)
           || (argumenten.size() > 2 && argumenten.at(2) == woord);
}

bool OntwikkelmodusToegestaan(const QStringList &argumenten, const QString &rechten)
{
    return OntwikkelmodusGevraagd(argumenten) && RechtBovenNul(rechten, RechtRol);
}

int OntwerpBreedteVoor(int schaalFactor)
{
    // Example: scale 125 gives 1024 / 1.25 = 819.2, so 819; scale 50 gives 2048.
    if (schaalFactor <= 0)
        schaalFactor = StandaardSchaalFactor;
    // Halves go to the even number, as the rest of the program rounds.
    return static_cast<int>(std::nearbyint(1024.0 / (schaalFactor / 100.0)));
}
