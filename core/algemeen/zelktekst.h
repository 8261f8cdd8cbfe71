#pragma once

// Text routines for filling templates: placeholders between markers and repeated replacement.

#include <QString>

#include <functional>
#include <optional>

// Reports one change of a text (the stretch at positie of lengte characters became nieuw), so a
// formatted copy of the same text, such as a document, can make the same change.
using TTekstWijziging =
    std::function<void(qsizetype positie, qsizetype lengte, const QString &nieuw)>;

// Finds the next stretch from `start` to `eind` in tekst and changes both marker characters to
// "?" in tekst; returns the stretch with its "?" ends ("[Fax]" gives "?Fax?") or empty when
// there is none or the name is shorter than two characters.
QString GeefPlaatshouder(QString &tekst, const QString &start, const QString &eind,
                         const TTekstWijziging &wijzig = {});
// Replaces the first occurrence of oud by nieuw until oud no longer occurs (so a replacement
// that forms a new occurrence is replaced too); unchanged when oud is empty or nieuw holds oud.
QString VervangAlles(const QString &tekst, const QString &oud, const QString &nieuw);
void VervangAllesIn(QString &tekst, const QString &oud, const QString &nieuw,
                    const TTekstWijziging &wijzig = {});

// A field's value by its name; nullopt when there is no such field.
using TVeldWaarde = std::function<std::optional<QString>(const QString &naam)>;
// Fills the placeholders in square brackets as VulVeldenIn does: each next placeholder becomes
// ?name? and, when `waarde` knows the name, every ?name? becomes its value (not when the value
// holds ?name? itself); at most ten are handled. True when brackets are left over, which the
// caller reports as "Fout in tekenreeks".
bool VulPlaatshoudersIn(QString &tekst, const TVeldWaarde &waarde,
                        const TTekstWijziging &wijzig = {});
