#pragma once

// The frame of the simple printed lists: company line, title, user and date on every page, a
// column header and one detail line per row.

#include "platform/report/report.h"

#include <QVariant>

struct LijstKolom
{
    const char *titel;
    const char *veld;
    double x;
    double breedte;
    bool bedrag;
    bool vlag = false;   // 'T' prints "Ja", anything else "Nee"
    bool rechts = false; // right-aligned without being an amount
    const char *masker = nullptr; // display mask of a column that is no amount
};

// "Ja" for a flag 'T', "Nee" otherwise.
QString JaNee(const QVariant &vlag);

// Puts the columns' bold captions on kop and their fields on regel; flag columns read their value
// from bron as regel prints.
void VoegLijstKolommenToe(const QFont &basis, ReportBand &kop, ReportBand &regel,
                          std::initializer_list<LijstKolom> kolommen,
                          const ReportSource *bron = nullptr);

struct LijstOpmaak
{
    bool tijd = false;   // the print date with the time
    bool kaders = false; // lines above and below the page header, below the column header
};

// Flag columns read their value from bron as each detail line prints. Every page header
// carries "pag." with the page number.
void BouwLijstRapport(Report &r, const QString &titel, std::initializer_list<LijstKolom> kolommen,
                      const ReportSource *bron = nullptr, LijstOpmaak opmaak = {});

QFont VetLettertype(const QFont &basis);
