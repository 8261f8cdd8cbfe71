#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QObject;

// The steps of start-up and shutdown that reach into the connection file, the catalogue and the
// database module. Each returns the result code the main window reports.
int LeesVerbindingsbestand(); // 0, 1 no file, 2 damaged
void VulCatalogus();
int Verbinden();              // 0 or 4
QString VerbindFout();        // the cause when Verbinden gave 4
int ControleerKerntabellen(); // 0 or 8
void ZetNietVerbonden();      // no statement runs until the program restarts
bool IsVerbonden();
bool QueryLoopt();        // a statement is being opened or executed right now
bool BewaarWijzigingen(); // posts every pending edit; false when a post failed
QString Bedrijfsnaam();
void LogRegel(const QString &betreft, const QString &actie);
// Runs housekeeping (what closing saves and cleans up): its failure goes, after `wat`, to the log
// and the status bar, never to a box.
void Huishouding(const QString &wat, const std::function<void()> &werk);
// Removes LOG rows dated before today minus the retention days.
void RuimLogOp(const QDate &vandaag, int bewaartijd);
// From now on every statement sends its busy and ready notices to the window.
void KoppelHoofdvenster(QObject *venster);
void ZetDebugMonitor(bool aan);
void DebugRegel(const QString &tekst);
QString OntwikkelStatistiek(); // open slots / updatable / highest slot -P: most tries
int OpenTabellen();
// Writes [Laatste] Versie into the connection file, keeping the rest; false when it can't.
bool BewaarLaatsteVersie(const QString &versie);
