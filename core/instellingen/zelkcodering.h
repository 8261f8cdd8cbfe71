#pragma once

// The five-digit checksum of the connection file, the stored passwords and the user rows, and
// the reversible scrambling of the connection file's login name and password. Both work on
// the Windows-1252 bytes of the text, as the files that other workstations read expect.

#include <QString>

// CRC-16/ARC of the first 255 characters, in decimal, padded with "0" to five digits.
QString BerekenCRC(const QString &tekst);
// Five check digits, then the bytes as upper-case hexadecimal pairs, shuffled; empty stays empty.
QString CodeerTekst(const QString &tekst);
// The reverse of CodeerTekst; "??" when the check digits do not match.
QString DecodeerTekst(const QString &tekst);
