#pragma once

// Font styles as the print-job records store them: bold 1, italic 2, underline 4,
// strike-out 8; other bits are ignored.

#include <QFont>

int FontStyleNaarInt(const QFont &font);
// Sets the four styles of font from the bits; the font's other properties stay.
void IntNaarFontStyle(int bits, QFont &font);
