#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class ZelkDataset;

// The work behind the label dialog, without widgets: which source column or fixed text goes on
// each label line, and the ETIKET work rows of this workstation and user.

constexpr int EtiketMaxRegels = 8;
using EtiketVasteTeksten = std::array<QString, EtiketMaxRegels>;

// One line of a label: a source column, a fixed text, or nothing.
struct EtiketRegel
{
    enum class Soort { Kolom, VasteTekst, Leeg };
    Soort soort = Soort::Leeg;
    int kolom = -1; // for Soort::Kolom
};

// The line plan of a label: the source's columns in their order, a non-empty fixed text i put
// in at line i (the columns after it move down), at most eight lines, blank lines at the end
// left off. A column whose name is blank counts as blank.
QList<EtiketRegel> EtiketRegelPlan(const QStringList &kolomnamen,
                                   const EtiketVasteTeksten &vasteTeksten);

// Deletes this workstation's and user's ETIKET rows (and gives back the slot that held them).
void WisEtiketten(int &etiketSlot);

// Fills ETIKET for this workstation and user: every row of the source, from the first, perRij
// times, each label line the display text of its source column or its fixed text, cut to the
// width of its column. The rows of earlier fills are deleted first. Returns the slot of the
// new work rows (0 when they could not be opened; the runner has then reported why) and leaves
// it in etiketSlot.
int VulEtiketten(const ZelkDataset &bron, int perRij, const EtiketVasteTeksten &vasteTeksten,
                 const QList<EtiketRegel> &plan, int &etiketSlot);
