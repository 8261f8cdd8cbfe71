#pragma once

class ZelkDbCtrlGrid;

// Gives a page's cards the user's card colours (SelPanelColor and UnSelPanelColor, with the
// text in SelPanelFontColor and UnSelPanelFontColor) and bold text.
void ZetKaartKleuren(ZelkDbCtrlGrid *kaarten);
