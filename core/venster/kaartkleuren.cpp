/*
 * Applies the user's card colours from the settings to a card grid through its colour setters.
 */
#include "core/venster/kaartkleuren.h"

#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/text/windowscolor.h"

void ZetKaartKleuren(ZelkDbCtrlGrid *kaarten)
{
    kaarten->setColours(colorFromWindows(SelPanelColor), colorFromWindows(UnSelPanelColor));
    kaarten->setTextColours(colorFromWindows(SelPanelFontColor),
                            colorFromWindows(UnSelPanelFontColor));
    kaarten->setBoldText(true);
}
