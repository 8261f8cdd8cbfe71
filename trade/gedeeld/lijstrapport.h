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
    bool vlag = false; // 'T' prints "Ja", anything else "Nee"
};

// "Ja" for a flag 'T', "Nee" otherwise.
QString JaNee(const QVariant &vlag);

// Flag columns read their value from bron as each detail line prints.
void BouwLijstRapport(Report &r, const QString &titel, std::initializer_list<LijstKolom> kolommen,
                      const ReportSource *bron = nullptr);

QFont VetLettertype(const QFont &basis);
