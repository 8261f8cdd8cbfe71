#pragma once
// Stand-ins until the settings and rights units are merged in; same names as those units.
#include <QString>

struct TLaatst
{
    int TabSheet = 1;
};
extern QString Rechten;
extern int TabsPos;
extern bool Hints;
extern QString basisfont;
extern bool Statusbalk;
extern bool Knoppenbalk;
extern QString Bevestigingen;
extern TLaatst Laatst;
extern int LogBewaartijd;
void LeesGebruikersinstellingen();
void BewaarGebruikersinstellingen();
void LeesBedrijfsinstellingen();
