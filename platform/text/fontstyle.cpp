/*
 * Packs a QFont's bold, italic, underline and strike-out flags into separate bits of one integer,
 * and sets those four flags back from such an integer.
 */
#include "platform/text/fontstyle.h"

namespace {
constexpr int bold = 1, italic = 2, underline = 4, strikeOut = 8;
}

int FontStyleNaarInt(const QFont &font)
{
    return (font.bold() ? bold : 0) | (font.italic() ? italic : 0)
           | (font.underline() ? underline : 0) | (font.strikeOut() ? strikeOut : 0);
}

void IntNaarFontStyle(int bits, QFont &font)
{
    font.setBold(bits & bold);
    font.setItalic(bits & italic);
    font.setUnderline(bits & underline);
    font.setStrikeOut(bits & strikeOut);
}
