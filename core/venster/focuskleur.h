#pragma once

#include <cstdint>

class QWidget;

// Gives an input control the user's focus colour (SelectBG) while it has the focus and the
// window colour otherwise.
void ZetFocusKleur(QWidget *control);
// The same with a colour variable of its own (a dialog's unit colour), read at each focus change.
void ZetFocusKleur(QWidget *control, const std::int32_t &kleur);
// Gives a control the focus colour or the window colour now: for a control whose focus is more
// than its own (a grid with its cell editor).
void ToonFocusKleur(QWidget *control, bool focus);
