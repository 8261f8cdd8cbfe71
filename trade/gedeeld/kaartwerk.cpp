/*
 * Database steps for the customer and supplier card pages: search patterns, single statements,
 * counts, and deleting a record in one transaction. VerwijderRecord runs VerwijderInEen and only
 * on an Unknown outcome hands over to ZoekVerwijderingOp, which settles it by the number of the
 * record's own rows left. ContactBijRecord hands a contact's trimmed key to SchrijfBijRecord
 * together with the message to show when the record is gone.
 */
#include "trade/gedeeld/kaartwerk.h"

#include "core/database/nummers.h"
#include "core/database/queryslot.h"
#include "core/database/vasthouden.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"

QStringList ZoekPatronen(const QString &zoektekst, const QList<int> &breedtes)
{
    // The pattern is built once and then fitted to each width, so the list has one entry per
    // width, in the same order; an empty width list gives an empty list.
    const QString patroon = TdmZelkDatabase::ZoekPatroon(zoektekst);
    QStringList uit;
    for (const int breedte : breedtes)
        uit << TdmZelkDatabase::PasZoektekstAan(patroon, breedte);
    return uit;
}

bool VoerUit(int nr, const QStringList &parameters)
{
    // A statement without a result gives its slot back itself.
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(nr, parameters) > 0;
}

int Telling(int nr, const QStringList &parameters)
{
    // An invalid first value gives -1, so a failed count stays apart from a real count of 0.
    const QVariant telling = QuerySlot(nr, parameters).eersteWaarde();
    return telling.isValid() ? telling.toInt() : -1;
}

bool VerwijderInEen(const QList<int> &statements, const QStringList &parameters,
                    CommitOutcome *afloop)
{
    // Refused is set before anything runs, so an early return (no transaction, a failed statement)
    // reports Refused; only a commit that was sent can leave Unknown.
    if (afloop)
        *afloop = CommitOutcome::Refused;
    Transaction transactie(ModuleVerbinding());
    if (!transactie.ok())
        return false;
    // The first failing statement ends the run before the commit, so the statements after it are
    // not run.
    for (const int nr : statements)
        if (!VoerUit(nr, parameters))
            return false;
    const bool gelukt = transactie.commit();
    // The outcome is read after the commit, whether it succeeded or not.
    if (afloop)
        *afloop = transactie.outcome();
    return gelukt;
}

CommitOutcome VerwijderRecord(const QList<int> &statements, const QStringList &parameters,
                              const std::function<int()> &nogOver)
{
    CommitOutcome afloop = CommitOutcome::Refused;
    VerwijderInEen(statements, parameters, &afloop);
    // Anything but Unknown is final: a failed statement gives Refused without nogOver being asked.
    if (afloop != CommitOutcome::Unknown)
        return afloop;
    return ZoekVerwijderingOp(nogOver);
}

CommitOutcome ZoekVerwijderingOp(const std::function<int()> &nogOver)
{
    if (!dmZelkDatabase)
        return CommitOutcome::Unknown;
    // The record's own row tells, once the session that sent the commit can no longer make it:
    // deleting it again would say nothing either way.
    const QString verbinding = dmZelkDatabase->Verbindingsnaam();
    if (!ensureZelkConnection(verbinding) || !zelkEarlierSessionsEnded(verbinding))
        return CommitOutcome::Unknown;
    // 0 rows left means the delete went through, 1 or more that it did not, and -1 that the server
    // could not count.
    const int nog = nogOver();
    return nog == 0 ? CommitOutcome::Committed
                    : nog > 0 ? CommitOutcome::Refused : CommitOutcome::Unknown;
}

bool ContactBijRecord(ZelkDataset &contacten, int houdVast, const QString &sleutelVeld,
                      const QString &soort)
{
    // The key is trimmed so the message and the held record use it without padding.
    const QString sleutel = contacten.fieldByName(sleutelVeld).asString().trimmed();
    return SchrijfBijRecord(
        contacten, houdVast, sleutel,
        QStringLiteral("De %1 %2 bestaat niet meer: een andere werkplek heeft hem verwijderd. De "
                       "contactpersoon is niet opgeslagen.")
            .arg(soort, sleutel));
}
