#pragma once

#include "core/instellingen/bedrijfsinstellingen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Reading what was typed into the VAT and currency dialogs. Everything is read before anything
// is stored, so a value that is no number leaves all settings as they were.

// The four percentages as typed ("21", "6,00") to fractions (0.21, 0.06); nothing, with the
// reason in `fout`, when one of them is no number.
std::optional<std::array<double, AantalBTWTarieven>> LeesBTWInvoer(const QStringList &procenten,
                                                                   QString *fout);

struct TValutaRij
{
    QString code;
    QString koers;
};

struct TValutaTabel
{
    std::array<QString, AantalValuta> codes;
    std::array<double, AantalValuta> koersen{};
};

// The grid rows in order: a row without code is skipped, so the filled rows move up and the
// first becomes the base currency; codes are trimmed and cut to 3 characters. Nothing, with the
// reason in `fout`, when a filled row has no valid rate.
std::optional<TValutaTabel> LeesValutaInvoer(const QList<TValutaRij> &rijen, QString *fout);

// The text a rate of a VAT code shows in its edit ("6,00" for 0.06).
QString BTWPercentageTekst(double tarief);
// The text a currency rate shows in the grid ("%10.5f").
QString KoersTekst(double koers);
