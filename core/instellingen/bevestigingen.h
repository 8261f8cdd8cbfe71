#pragma once

#include <QString>
#include <QStringList>

// The confirmation flags of the current user (Bevestigingen): position k "1" means the action of
// position k asks a Yes/No question before it runs. Positions 1..24 are offered in the
// confirmations dialog; the rest are kept as they are.

constexpr int ZichtbareBevestigingen = 24;

// Positions the program consults (1-based).
namespace Bevestig {
constexpr int Afsluiten = 1;
constexpr int LeverancierVerwijderen = 2;
constexpr int KlantVerwijderen = 3;
constexpr int ArtikelVerwijderen = 4;
constexpr int VerkoopNulstellen = 5;
constexpr int VerkoopRegelWissen = 6;
constexpr int VerkoopGeheelWissen = 7;
constexpr int KassaNulstellen = 8;
constexpr int DebiteurenWeekAfsluiten = 10;
constexpr int DebiteurenVerwijderen = 11;
constexpr int ProjectWissen = 20;
constexpr int ProjectNaarHistory = 21;
constexpr int LeveringRegelVerwijderen = 22;
constexpr int LeveringBestellingVerwijderen = 23;
constexpr int NotitieVerwijderen = 24;
} // namespace Bevestig

// The item texts of positions 1..24, in order, as the dialog shows them.
const QStringList &BevestigingTeksten();

// True when the user wants the action of this position confirmed.
bool BevestigingGevraagd(int positie);

// The flags with positions 1..24 set from `aan` (index 0 = position 1); later positions kept.
QString ZetZichtbareBevestigingen(const QString &bevestigingen, const QList<bool> &aan);
