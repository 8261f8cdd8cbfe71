/*
 * Global user settings with their start values. The three read and save functions do nothing, so
 * these values stay as set here.
 */
#include "core/tijdelijkeinstellingen.h"

QString Rechten;
int TabsPos = 0;
bool Hints = true;
QString basisfont = QStringLiteral("Arial");
bool Statusbalk = true;
bool Knoppenbalk = true;
// Fifty "0" characters, one per confirmation.
QString Bevestigingen = QString(50, QLatin1Char('0'));
TLaatst Laatst;
int LogBewaartijd = 0;
void LeesGebruikersinstellingen() {}
void BewaarGebruikersinstellingen() {}
void LeesBedrijfsinstellingen() {}
