#pragma once

// The work of the debtors page that changes or sums the debtor records, callable without the
// page. Temporary records (invoice number 0 or below) are never deleted nor counted.

#include "trade/debiteuren/faktuurtekstbeeld.h"
#include "trade/documenten/geboektefaktuur.h"

class ZelkDataset;

// The longest order number a debtor record holds.
constexpr int DebiteurOrdernrLengte = 80;

// The check before an edited debtor record is written: only a user with rights '3' and up at
// the debtors position may change it, and the order number must fit. Says why when it refuses.
bool ControleerDebiteurWijziging(const ZelkDataset &debiteur);

enum class Herbouw {
    Herbouwd,
    NietGeopend, // the lines could not be opened (the runner reported it): nothing changed
    Onleesbaar,  // a line of the image does not read: nothing changed
    Mislukt,     // writing the lines failed: the old lines stay
    Onbekend,    // the answer to the commit was lost and could not be looked up (the user was told)
};

// Replaces the lines of invoice faktNr by the given ones in one booking: on failure the old
// lines stay. Texts are cut to their columns.
Herbouw VervangFaktuurRegels(int faktNr, const QList<FaktuurBeeldRegel> &regels);

// Rebuilds the lines of invoice faktNr from its text image. The whole image is read first; when
// a line does not read, nothing changes and fout tells why. With the booked amounts, the line
// totals of a normal invoice are taken within the image's rounding so that the rebuilt
// invoice's totals are the booked ones, unless the lines as read give them already under the
// rounding that booked them.
Herbouw HerbouwFaktuurRegels(int faktNr, const QString &beeld, QString *fout = nullptr,
                             std::optional<GeboekteBedragen> geboekt = std::nullopt);

// Each removes the flagged records with their lines in one booking; true when it was made, also
// when the answer to its commit was lost (looked up; when that can't be, the user is told).
bool VerwijderBetaaldeFakturen();
bool VerwijderVerwerkteFakturen();
bool VerwijderGeprinteFakturen();
bool VerwijderDezeFaktuur(int faktNr);

// Marks every debtor record processed (the week close).
bool MarkeerFakturenVerwerkt();

// Sums of BEDRAGINC; 0 when the statement fails or there are no rows.
double TotaalBedragAlleFakturen();
double TotaalBedragOnbetaaldeFakturen();

// The message of "Totaalbedrag debiteuren...".
QString TotalenDebiteurenTekst(double alle, double onbetaald);
