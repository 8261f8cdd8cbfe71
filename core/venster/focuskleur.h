#pragma once

class QWidget;

// Gives an input control the user's focus colour (SelectBG) while it has the focus and the
// window colour otherwise.
void ZetFocusKleur(QWidget *control);
