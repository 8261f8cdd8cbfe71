#pragma once

#include <QString>
#include <QStringList>

// The rights string: one digit per area; "0" hides an area, higher digits grant more. Pages
// compare the digit of their position as a character with their own thresholds.

namespace RechtPositie {
constexpr int Leveranciers = 1;
constexpr int Klanten = 2;
constexpr int Artikel = 3;
constexpr int Verkoop = 4;
constexpr int Kassa = 5;
constexpr int Projecten = 6;
constexpr int Debiteuren = 7;
constexpr int Acties = 8;
constexpr int SQL = 9;
constexpr int Onderhoud = 10;
constexpr int Rol = 11;
constexpr int Log = 12;
constexpr int Instellingen = 13;
constexpr int Agenda = 14;
constexpr int Bestellingen = 15;
constexpr int Leveringen = 16;
constexpr int Notities = 17;
constexpr int Tekst = 18;
} // namespace RechtPositie

constexpr int AantalBewerkbareRechten = 18; // positions the rights dialog edits
constexpr int MinimaleRechtenLengte = 20;   // the USERS column holds 20

// The current user's rights; full rights until somebody logs in.
extern QString Rechten;

// The digit at a position (counted from 1) of a rights string; a position beyond its end is '0'.
QChar RechtOp(const QString &rechten, int positie);
// The same for the current user.
QChar RechtOp(int positie);
// True when the current user's digit at the position is at least the given digit.
bool HeeftRecht(int positie, QChar minimaal);

// The rights of a new user: twenty zeros.
QString NieuweRechten();
// A rights string made at least twenty long by appending zeros.
QString VulRechtenAan(const QString &rechten);
// Full rights: n times "5".
QString VolledigeRechten(int lengte);

// Label of an area and the choices its drop-down list offers (the stored digit is the index).
struct TRechtGebied
{
    QString label;
    QStringList keuzes;
};
// The choice (0 .. aantalKeuzes - 1) a stored digit grants: pages compare digits with their
// thresholds, so a digit beyond the last choice grants what the last choice grants, and a
// character below "1" hides the area.
int NiveauVanCijfer(QChar cijfer, int aantalKeuzes);
// Areas 1..18; index 0 is unused.
const TRechtGebied &RechtGebied(int positie);
