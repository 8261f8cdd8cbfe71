#pragma once

// Windows-1252 ("ANSI") bytes: the checksums and the scrambling of the connection file work
// on these bytes, and older settings files are written in them. The conversion uses its own
// table so that it does not depend on the codecs a Qt build happens to carry.

#include <QByteArray>
#include <QString>

// Characters outside Windows-1252 become "?", one per character (a surrogate pair is one).
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);
// True when every character has a Windows-1252 byte, so the text survives toWindows1252.
bool fitsWindows1252(const QString &text);
