#pragma once

// Colours as the settings store them: signed 32-bit Windows colour values. A plain colour is
// 0x00BBGGRR; a system colour has the high byte 0xFF (or 0x80 in older files) and the
// system colour's number in the low byte, so -16777201 is the button face.

#include <QColor>

// A system colour takes the application palette's matching colour (the classic Windows
// colour when there is no application); clNone and clDefault give an invalid QColor.
QColor colorFromWindows(qint32 value);
// The plain 0x00BBGGRR value of a colour (alpha is dropped).
qint32 windowsFromColor(const QColor &color);
