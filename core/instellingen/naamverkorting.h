#pragma once

#include <QString>

// Login names are stored in columns 20 characters wide (USERINST, LOG, ONLINE, TEMPVERK, ...).
constexpr int LoginnaamBreedte = 20;

// A name that fits `breedte` characters and still stays its own: a longer name keeps its first
// characters, then "~" and eight hexadecimal digits of a digest of the whole name.
QString VerkorteNaam(const QString &naam, int breedte);

// The one form in which the program uses a login name, everywhere.
QString KorteLoginnaam(const QString &naam);
