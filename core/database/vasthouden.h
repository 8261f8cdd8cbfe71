#pragma once

#include <QString>
#include <QStringList>

class ZelkDataset;

// Rows held for the rest of the caller's transaction, so that what another workstation does at
// the same moment waits for it, or it for them.

// Holds a lock row in NUMMERS (made at its first use where it is missing): a code or number is
// checked and inserted under it, so two workstations adding the same one at once come one after
// the other and the second finds the first's row. False when it could not be held.
bool HoudSlotrijVast(const QString &naam);

// Holds a record's own row through the locking select `nr` (catalogue entries 394..396): how
// many rows the record has, 0 when another workstation has removed it, -1 when the select
// failed. A row that belongs to the record is written only while this is above 0.
int HoudRecordVast(int nr, const QStringList &parameters);

// For the beforeWrite of a row that belongs to a record: holds the record's own row through
// `houdVast` with `sleutel`, and refuses the post with `weg` when another workstation has removed
// the record. False also when the select failed (the runner has said why).
bool SchrijfBijRecord(ZelkDataset &ds, int houdVast, const QString &sleutel, const QString &weg);

// Refuses the post of `ds` from its beforeWrite or bookPost; the user is told `reden` once the
// post has ended, never while its transaction still holds rows. Always false.
bool WeigerSchrijven(ZelkDataset &ds, const QString &reden);

// Names of the lock rows.
inline const QString SlotLeveranciers = QStringLiteral("Leverancier");
inline const QString SlotGebruikers = QStringLiteral("Gebruiker");
inline const QString SlotSqlBibliotheek = QStringLiteral("SQL-bibliotheek");
