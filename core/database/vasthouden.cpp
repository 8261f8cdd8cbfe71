#include "core/database/vasthouden.h"

#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "platform/db/zelkdataset.h"

#include <QCoreApplication>
#include <QSet>

namespace {
constexpr int QryHoudSlotrijVast = 392;
constexpr int QryNieuweSlotrij = 393;
} // namespace

bool HoudSlotrijVast(const QString &naam)
{
    const int rijen = HoudRecordVast(QryHoudSlotrijVast, {naam});
    if (rijen != 0)
        return rijen > 0;
    // A row the database lacks is made, and then held like any other.
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(QryNieuweSlotrij, {naam}) > 0 &&
           HoudRecordVast(QryHoudSlotrijVast, {naam}) > 0;
}

int HoudRecordVast(int nr, const QStringList &parameters)
{
    const QuerySlot slot(nr, parameters);
    // Every row is read: Firebird locks a row as it is fetched.
    return slot.ok() ? slot.ds().recordCount() : -1;
}

bool SchrijfBijRecord(ZelkDataset &ds, int houdVast, const QString &sleutel, const QString &weg)
{
    const int rijen = HoudRecordVast(houdVast, {sleutel});
    return rijen > 0 || (rijen == 0 && WeigerSchrijven(ds, weg));
}

bool WeigerSchrijven(ZelkDataset &ds, const QString &reden)
{
    ds.refuseWrite(reden);
    if (!QCoreApplication::instance()) {
        meldingen().toon(reden, MeldingSoort::Fout);
        return false;
    }
    // A grid that tries the row again before the message is shown says it once.
    static QSet<QString> wachtend;
    if (wachtend.contains(reden))
        return false;
    wachtend.insert(reden);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [reden] {
            wachtend.remove(reden);
            meldingen().toon(reden, MeldingSoort::Fout);
        },
        Qt::QueuedConnection);
    return false;
}
