#pragma once

// The bookings of project invoicing: an invoice over a project's open lines (cash, PIN or on
// account), the temporary record of a document without a number (pro forma, quotation, order
// confirmation, packing slip), the move of a project into a collective project and the invoice
// of a collective project. Every booking runs in one transaction: when any part fails nothing is
// written, no number is used and the lines stay open.

#include "trade/artikelen/setleden.h" // IsSetArtikel, shared with the invoice dialog
#include "trade/verkoop/verkoopboeking.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The kinds of the invoicing dialog, in the order of its choices.
enum ProjectBetaalwijze {
    BetalingContant = 0,
    BetalingPin = 1,
    BetalingDebiteur = 2,
    BetalingProForma = 3,
    BetalingOfferte = 4,
    BetalingOrderbevestiging = 5,
};

// One PROJART row as the invoice reads it.
struct ProjectRegel
{
    QDateTime datum;
    qint64 artNr = 0; // 0 for a free line
    QString omschr;
    double aantal = 0;
    double verkPrEx = 0;
    QString btwCode;
    QString extra;
    double btwHoog = 0;
    double btwLaag = 0;
};

// The VAT rate of a code '0' to '3' (empty counts as '0'); 0 for any other code.
double ProjectBTWTarief(const QString &code);
// The percentage shown on documents: Round(rate x 1000) / 10.
double ProjectBTWPercentage(const QString &code);

// One line of a project invoice's text image, and one of a collective invoice's ("Verzamel"
// first).
QString ProjectFaktuurTekstRegel(const ProjectRegel &regel);
// What the text image shows of a project line (see FaktuurbeeldBezwaar).
BeeldGetallen BeeldGetallenVan(const ProjectRegel &regel);
QString VerzamelFaktuurTekstRegel(const ProjectRegel &regel);

// What a writer made.
struct ProjectFaktuur
{
    int faktNr = 0; // the invoice number, a temporary (negative) number, or 0 when none
    int klantNr = 0;
    double totaalInc = 0;
};

// The writers; each runs inside the caller's transaction over the lines given.
bool VanProjectNaarVerkoop(const QList<ProjectRegel> &regels, bool contant, bool pin);
bool VanVerzamelProjectNaarVerkoop(int verzamelNr, const QList<ProjectRegel> &regels, bool contant,
                                   bool pin);
bool WerkDebiteurenbestandBijMetProject(int projectNr, const QList<ProjectRegel> &regels,
                                        bool betaald, ProjectFaktuur &faktuur);
bool WerkDebiteurenbestandBijMetVerzamelProject(int verzamelNr, const QList<ProjectRegel> &regels,
                                                bool betaald, ProjectFaktuur &faktuur);

// Makes the document of a kind over the project's open lines. A real invoice (kinds 0 to 2)
// draws the number, writes the sales rows, the debtor record, the cash booking (kind 0), the
// note in the project's remarks and numbers exactly the invoiced lines, all or nothing; the
// user is told when it failed. Kinds 3 to 5 write a temporary record of this workstation only
// (faktNr is its negative number; remove it with WisTijdelijkRecord after printing).
bool MaakFaktuurGereed(ProjectFaktuur &faktuur, int soort, int projectNr, bool verzamel);

// The temporary record of the project's open lines for a packing slip or a document without a
// number; false when the project has no open lines.
bool MaakTijdelijkRecord(ProjectFaktuur &faktuur, int projectNr, bool verzamel);
// Removes a temporary record with its lines; false for an invoice number or when that failed.
bool WisTijdelijkRecord(int faktNr);
// Removes the temporary records this workstation made in an earlier run and left behind (it
// stopped while printing); answers how many. Run once at start, after login.
int RuimTijdelijkeRecordsOp();

// Moves project P's open total into collective project V: appends V's line and marks P's lines,
// summing and marking the same rows, and notes the move in P's remarks; all or nothing, as a
// booking: true when made, also when the answer to its commit was lost. When that can't be looked
// up, the user is told it is not known and `onbekend` (when given) is set.
bool FaktuurNaarVerzamelProject(int projectNr, int verzamelNr, const QString &keuzeTekst = {},
                                bool *onbekend = nullptr);

// The open lines of a project (read outside any booking).
QList<ProjectRegel> OpenProjectRegels(int projectNr);
// Appends a line to the project's remarks.
bool NoteerBijProject(int projectNr, const QString &tekst);
// The remark a document leaves: "dd-mm-yyyy hh:nn faktuur N gemaakt".
QString FaktuurNotitie(int faktNr);

// The message of "Nog te factureren...": one line per project and the total.
QString NogTeFacturerenTekst();
