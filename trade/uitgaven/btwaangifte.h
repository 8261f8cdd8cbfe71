#pragma once

// The figures of the VAT return over a period: turnover and VAT per rate from the invoice lines
// of the debtor records dated in it, and the expenses with their input VAT. Only records that
// still exist count; temporary debtor records never do.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct BtwOmzet
{
    double percentage = 0;
    double omzet = 0;
    double btw = 0;
};

struct BtwAangifte
{
    BtwOmzet hoog;
    BtwOmzet laag;
    double omzetNul = 0;
    // Lines at any other percentage above 0, one per percentage, lowest first.
    QList<BtwOmzet> overige;
    double uitgavenEx = 0;
    double voorbelasting = 0;

    // Positive: to pay; negative: to receive.
    double TeBetalen() const;
    double Winst() const;
};

// The rates of the settings; nullopt when a statement failed (the runner has reported it).
std::optional<BtwAangifte> BerekenBtwAangifte(QDate van, QDate tot);

// The message of "Bereken".
QString BtwAangifteTekst(const BtwAangifte &aangifte);

// A rate as the VAT dialog names it, without trailing zeros: "21%", "5,5%".
QString BtwPercentageNaam(double percentage);
