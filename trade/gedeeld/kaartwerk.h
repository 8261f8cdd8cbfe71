#pragma once

#include "platform/db/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ZelkDataset;

// Database steps shared by the pages that keep cards of customers and suppliers.

// "%" + the upper-cased text + "%", fitted to each column width in turn.
QStringList ZoekPatronen(const QString &zoektekst, const QList<int> &breedtes);
// Runs a statement without a result (kind 3); false when it failed (the runner reported it).
bool VoerUit(int nr, const QStringList &parameters);
// Said when a link could not be counted: a record is then kept rather than deleted blindly.
inline const QString KoppelingOnbekend =
    QStringLiteral("Kan niet verwijderen, de gegevens konden niet worden gecontroleerd.");

// The first column of the first row of a counting statement; -1 when it failed.
int Telling(int nr, const QStringList &parameters);
// Runs the deleting statements with the same parameters in one transaction; false and nothing
// deleted when any of them failed. `afloop` tells a commit that got no answer (Unknown: deleted or
// not, nobody said) from one that was refused.
bool VerwijderInEen(const QList<int> &statements, const QStringList &parameters,
                    CommitOutcome *afloop = nullptr);
// VerwijderInEen for a record whose commit may get no answer: then `nogOver` (how many of the
// record's own rows are left, -1 when the server can't say) is asked at once. Unknown only while
// the server can't say.
CommitOutcome VerwijderRecord(const QList<int> &statements, const QStringList &parameters,
                              const std::function<int()> &nogOver);
// What became of a delete whose commit got no answer, by the record's own rows (`nogOver`), once
// the session that sent it has gone from the server: Committed when they are gone, Refused when
// they are still there, Unknown while the server can't say.
CommitOutcome ZoekVerwijderingOp(const std::function<int()> &nogOver);

// The write check of a contact (ZelkDataset::beforeWrite): the customer or supplier whose key the
// contact holds in `sleutelVeld` is held through the locking select `houdVast` while the contact
// is written, so a contact is never stored for a record another workstation has deleted (its
// deletion takes the record's row first). Refused, with a message naming `soort`, when it is gone.
bool ContactBijRecord(ZelkDataset &contacten, int houdVast, const QString &sleutelVeld,
                      const QString &soort);
