#pragma once

// Text routines for filling templates: placeholders between markers and repeated replacement.

#include <QString>

// Finds the next stretch from `start` to `eind` in tekst and changes both marker characters to
// "?" in tekst; returns the stretch with its "?" ends ("[Fax]" gives "?Fax?") or empty when
// there is none or the name is shorter than two characters.
QString GeefPlaatshouder(QString &tekst, const QString &start, const QString &eind);
// Replaces the first occurrence of oud by nieuw until oud no longer occurs (so a replacement
// that forms a new occurrence is replaced too); unchanged when oud is empty or nieuw holds oud.
QString VervangAlles(const QString &tekst, const QString &oud, const QString &nieuw);
