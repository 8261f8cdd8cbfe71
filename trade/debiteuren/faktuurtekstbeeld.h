#pragma once

// Reading an invoice's text image back into invoice lines, for a reprint whose lines were lost
// and for a collective invoice, whose print layout needs the lines as the image holds them.

#include <QList>
#include <QString>

#include <optional>

// One FAKTUUR row as the image gives it.
struct FaktuurBeeldRegel
{
    QString datum;
    QString artNr;
    QString omschr;
    QString omschr2;
    double aantal = 0;
    double stukpr = 0;
    double korting = 0;
    double btwPerc = 0;
    double totaal = 0;
    double beeldTotaal = 0; // the line total as the image shows it, in whole cents
    double btw = 0;
    double totaalInc = 0;
};

// An ordinary line's VAT and amount with VAT follow from its total ex VAT.
inline void WerkBtwBij(FaktuurBeeldRegel &r)
{
    r.btw = r.btwPerc * r.totaal / 100;
    r.totaalInc = r.totaal + r.btw;
}

// A collective invoice's image starts with "Verzamel".
bool IsVerzamelBeeld(const QString &beeld);

// The lines of the whole image, or nullopt when any line does not read; then fout tells which
// line and why. Blank lines are skipped; a collective image's first line is its mark only.
std::optional<QList<FaktuurBeeldRegel>> LeesFaktuurTekstbeeld(const QString &beeld,
                                                              QString *fout = nullptr);
