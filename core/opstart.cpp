/*
 * Startup functions for the main window. Most return fixed results: Verbinden gives 4,
 * ControleerKerntabellen 8, IsVerbonden false. Only reading the connection file and saving the
 * last version reach the settings unit.
 */
#include "core/opstart.h"

#include "core/zelkinstellingen.h"
#include "core/zelkversie.h"

int LeesVerbindingsbestand() { return LeesCfg(); }
void VulCatalogus() {}
int Verbinden() { return 4; }
int ControleerKerntabellen() { return 8; }
void ZetNietVerbonden() {}
bool IsVerbonden() { return false; }
bool QueryLoopt() { return false; }
bool BewaarWijzigingen() { return true; }
QString Bedrijfsnaam() { return {}; }
void LogRegel(const QString &, const QString &) {}
void LeesLogoEnDocument() {}
void BewaarTekstdocument() {}
void RuimLogOp(const QDate &, int) {}
void KoppelHoofdvenster(TForm1 *) {}
QString OntwikkelStatistiek() { return {}; }
int OpenTabellen() { return 0; }
// LaatsteVersie changes only when the connection file was written.
bool BewaarLaatsteVersie(const QString &versie) { return SchrijfLaatsteVersie(versie); }
