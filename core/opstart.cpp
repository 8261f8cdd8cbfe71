#include "core/opstart.h"

int LeesVerbindingsbestand() { return 1; }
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
QString GeefVersie() { return QStringLiteral(ZELK_VERSION); }
bool BewaarLaatsteVersie(const QString &) { return false; }
