#pragma once

#include <cstdint>

class QWidget;

// Gives an input control the user's focus colour (SelectBG) while it has the focus and the
// window colour otherwise.
void ZetFocusKleur(QWidget *control);
// The same with a colour variable of its own (a dialog's unit colour), read at each focus change.
void ZetFocusKleur(QWidget *control, const std::int32_t &kleur);
