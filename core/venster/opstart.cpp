/*
 * Thin wrappers that let start-up and shutdown reach the database module through dmZelkDatabase.
 * With no module each one falls back: Verbinden gives 4, ControleerKerntabellen gives 8, strings
 * come back empty, counts are 0, and the other calls do nothing.
 */
#include "core/venster/opstart.h"

#include "core/database/querycatalogus.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/toegang/sessie.h"
#include "platform/db/zelkdataset.h"

namespace {
// Number of the catalogue statement that RuimLogOp passes to DoeDbQuery with the boundary day as
// its only parameter.
constexpr int NrOpschonenLog = 182;
}

int LeesVerbindingsbestand()
{
    return LeesCfg();
}

void VulCatalogus()
{
    VulQueryCatalogus();
}

int Verbinden()
{
    return dmZelkDatabase ? dmZelkDatabase->Verbind() : 4;
}

QString VerbindFout()
{
    return dmZelkDatabase ? dmZelkDatabase->VerbindFout : QString();
}

int ControleerKerntabellen()
{
    return dmZelkDatabase ? dmZelkDatabase->ControleerTabellen() : 8;
}

void ZetNietVerbonden()
{
    if (dmZelkDatabase)
        dmZelkDatabase->Verbonden = false;
}

bool IsVerbonden()
{
    return dmZelkDatabase && dmZelkDatabase->Verbonden;
}

bool QueryLoopt()
{
    return QueryBezig;
}

bool BewaarWijzigingen()
{
    // Without a connection there is nothing to post, which counts as success.
    if (!IsVerbonden())
        return true;
    dmZelkDatabase->SaveChanges();
    // A dataset still editing after the post refused it; the layer has reported why.
    for (int slot = 1; slot <= TdmZelkDatabase::AantalDatasets; ++slot) {
        const ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
        if (ds && ds->isEditing())
            return false;
    }
    return true;
}

QString Bedrijfsnaam()
{
    return dmZelkDatabase ? dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Firmanaam"))
                          : QString();
}

void LogRegel(const QString &betreft, const QString &actie)
{
    if (dmZelkDatabase)
        dmZelkDatabase->ZetInLog(betreft, actie);
}

void Huishouding(const QString &wat, const std::function<void()> &werk)
{
    if (dmZelkDatabase)
        dmZelkDatabase->Huishouding(wat, werk);
}

void RuimLogOp(const QDate &vandaag, int bewaartijd)
{
    // LogGrensDag turns today and the retention days into the boundary day, passed as a decimal
    // string.
    if (dmZelkDatabase)
        dmZelkDatabase->DoeDbQuery(NrOpschonenLog,
                                   {QString::number(LogGrensDag(vandaag, bewaartijd))});
}

void KoppelHoofdvenster(QObject *venster)
{
    if (dmZelkDatabase)
        dmZelkDatabase->Hoofdvenster = venster;
}

QString OntwikkelStatistiek()
{
    if (!dmZelkDatabase)
        return {};
    const TdmZelkDatabase &db = *dmZelkDatabase;
    // For example, 3 active queries, 2 live ones, highest slot 17 and at most 1 try give "3 / 2 /
    // 17 -P: 1".
    return QString::number(db.TelActieveQueries()) + QStringLiteral(" / ") +
           QString::number(db.TelLiveQueries()) + QStringLiteral(" / ") +
           QString::number(db.HoogsteSlot) + QStringLiteral(" -P: ") +
           QString::number(db.MaxPogingen);
}

int OpenTabellen()
{
    return dmZelkDatabase ? dmZelkDatabase->TelActieveTabellen() : 0;
}

bool BewaarLaatsteVersie(const QString &versie)
{
    return SchrijfLaatsteVersie(versie);
}

void ZetDebugMonitor(bool aan)
{
    if (!dmZelkDatabase)
        return;
    // The flag is set before the monitor is shown so the monitor reflects the new state.
    dmZelkDatabase->DebugAan = aan;
    dmZelkDatabase->ToonDebugMonitor();
}

void DebugRegel(const QString &tekst)
{
    if (dmZelkDatabase)
        dmZelkDatabase->DebugRegel(tekst);
}
