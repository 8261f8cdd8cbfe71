#pragma once

#include "core/instellingen/printerinstelling.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;
class Report;

// The named print jobs in the order of the defaults dialog; position + 1 is the job number.
extern const QStringList Afdruktaak;
constexpr int AantalAfdruktaken = 22;

// Label jobs edit rows and columns instead of the orientation.
bool IsEtiketTaak(int RapportNr);

// Matches every job's printer against the installed printers, once at start: a printer that is
// gone becomes the default printer.
void ControleerPrinters();

// Shows the job's printer settings before one print; true when closed with OK (the record is
// then updated). The flag is accepted for the callers' sake and not used.
bool ToonPrinterDialoog(int RapportNr, bool vlag = false);

// Asks the job's printer settings first when its DialoogTonen is 1; false when that prompt was
// not confirmed, true when it was or the job does not ask.
bool PrinterAkkoord(int RapportNr);

// Applies a job's printer, font, paper, orientation, margins and tray to a report. A job
// without a paper word keeps the report's own paper, and a portrait job its own orientation.
void StelPrinterIn(int RapportNr, Report &rapport);

// A report action: asks the job's settings first when its DialoogTonen is 1 (false when not
// confirmed), applies them with StelPrinterIn, then previews when its Afdrukvoorbeeld is 1 and
// prints directly otherwise. True only when the pages reached a printer.
bool DrukRapport(int RapportNr, Report &rapport, QWidget *parent = nullptr);

// The trays of a printer as the printer list names it ("name" or "name on port"): names in the
// driver's order and, in a parallel list, their bin numbers as decimal texts.
struct Papierlades
{
    QStringList namen;
    QStringList nummers;
};
Papierlades LeesPapierlades(const QString &printerTekst);
// Stores the tray at a list position; BinNr 0 when no number stands at that position.
void KiesPapierlade(TPrinterInstelling &r, const QStringList &namen, const QStringList &nummers,
                    int index);
