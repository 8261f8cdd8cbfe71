/*
 * Reads and builds rights strings, in which the character at position n (counted from 1) is the
 * digit for area n, and describes the areas the rights dialog edits. Rechten is the program-wide
 * string that the one-argument RechtOp and HeeftRecht read. It starts as thirty '5's, so every
 * position reads full until a login replaces it. Reading past the end of any string gives '0', so
 * a short string hides the areas it does not reach.
 */
#include "core/toegang/rechten.h"

#include <algorithm>
#include <array>

QString Rechten = VolledigeRechten(30);

QChar RechtOp(const QString &rechten, int positie)
{
    // Position 0 or below also gives '0'. For "53", position 2 gives '3' and position 3 gives '0'.
    if (positie < 1 || positie > rechten.size())
        return QLatin1Char('0');
    return rechten.at(positie - 1);
}

QChar RechtOp(int positie)
{
    return RechtOp(Rechten, positie);
}

bool HeeftRecht(int positie, QChar minimaal)
{
    // Characters are compared in code order, so for digits '4' >= '3' holds just as 4 >= 3 does.
    return RechtOp(positie) >= minimaal;
}

QString NieuweRechten()
{
    return QString(MinimaleRechtenLengte, QLatin1Char('0'));
}

QString VulRechtenAan(const QString &rechten)
{
    if (rechten.size() >= MinimaleRechtenLengte)
        return rechten;
    // "55" becomes "55" followed by eighteen '0's; a string of twenty or more is returned
    // unchanged, never cut.
    return rechten + QString(MinimaleRechtenLengte - rechten.size(), QLatin1Char('0'));
}

QString VolledigeRechten(int lengte)
{
    return QString(lengte, QLatin1Char('5'));
}

int NiveauVanCijfer(QChar cijfer, int aantalKeuzes)
{
    if (aantalKeuzes <= 0 || cijfer < QLatin1Char('1'))
        return 0;
    // A character at or above '1' that is no digit counts as the last choice. With four choices,
    // '2' gives 2, and both '7' and 'A' give 3.
    const int waarde = cijfer.isDigit() ? cijfer.digitValue() : aantalKeuzes - 1;
    return std::min(waarde, aantalKeuzes - 1);
}

const TRechtGebied &RechtGebied(int positie)
{
    // Several areas share these choice lists; an area's stored digit is the index into its own
    // list.
    static const QStringList vierKeuzes{QStringLiteral("Verborgen"), QStringLiteral("Alleen lezen"),
                                        QStringLiteral("Details lezen"), QStringLiteral("Volledig")};
    static const QStringList zichtbaar{QStringLiteral("Verborgen"), QStringLiteral("Zichtbaar")};
    static const QStringList beheer{QStringLiteral("Verborgen"), QStringLiteral("Zichtbaar"),
                                    QStringLiteral("Beheer")};
    // The choice "Beheer + ServiceDB" of Projecten is added by the rights dialog itself.
    static const std::array<TRechtGebied, AantalBewerkbareRechten + 1> gebieden{{
        {},
        {QStringLiteral("Leveranciers"), vierKeuzes},
        {QStringLiteral("Klanten"), vierKeuzes},
        {QStringLiteral("Artikel"), vierKeuzes + QStringList{QStringLiteral("Beheer")}},
        {QStringLiteral("Verkoop"), beheer},
        {QStringLiteral("Kassa"), beheer},
        {QStringLiteral("Projecten"), beheer},
        {QStringLiteral("Debiteuren"),
         {QStringLiteral("Verborgen"), QStringLiteral("Alleen lezen"), QStringLiteral("Details lezen"),
          QStringLiteral("Lezen/Schrijven"), QStringLiteral("Beheer")}},
        {QStringLiteral("Acties"), zichtbaar},
        {QStringLiteral("SQL"), zichtbaar},
        {QStringLiteral("Onderhoud"), zichtbaar},
        {QStringLiteral("Rol"), {QStringLiteral("Gebruiker"), QStringLiteral("Applicatiebeheerder")}},
        {QStringLiteral("Log"), zichtbaar},
        {QStringLiteral("Instellingen"), zichtbaar},
        {QStringLiteral("Agenda"), zichtbaar},
        {QStringLiteral("Bestellingen"), beheer},
        {QStringLiteral("Leveringen"), zichtbaar},
        {QStringLiteral("Notities"), beheer},
        {QStringLiteral("Tekst"), zichtbaar},
    }};
    // A position outside 1..18 gets entry 0, so the caller receives an empty label and no choices
    // instead of an out-of-range access.
    return gebieden.at(positie >= 1 && positie <= AantalBewerkbareRechten ? positie : 0);
}
