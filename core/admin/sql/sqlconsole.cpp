#include "core/admin/sql/sqlconsole.h"

#include "core/algemeen/bezigpomp.h"
#include "core/database/zelkdatabase.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {
constexpr int QryLegeQuery = 189;

int NeemSlot()
{
    if (!dmZelkDatabase)
        return 0;
    ParameterLijst.clear();
    return dmZelkDatabase->DoeDbQuery(QryLegeQuery, ParameterLijst);
}

// The server's own words and the driver's are two sentences: on one line the first ran into the
// second ("... near 'cast' Kon statement niet uitvoeren").
QString FoutVan(const ZelkDataset &ds)
{
    const QSqlError fout = ds.lastSqlError();
    const QString server = fout.databaseText().trimmed();
    const QString driver = fout.driverText().trimmed();
    if (server.isEmpty() || driver.isEmpty())
        return ds.lastError();
    return server + QLatin1Char('\n') + driver;
}
} // namespace

TSQLSoort SQLSoort(const QString &tekst)
{
    const QString regel = tekst.section(QLatin1Char('\n'), 0, 0).trimmed().toUpper();
    for (const char *woord : {"SELECT", "SHOW"}) {
        if (regel.startsWith(QLatin1String(woord)))
            return TSQLSoort::Opvragen;
    }
    for (const char *woord : {"DELETE", "INSERT", "UPDATE", "ALTER"}) {
        if (regel.startsWith(QLatin1String(woord)))
            return TSQLSoort::Wijzigen;
    }
    return TSQLSoort::Geen;
}

TSQLResultaat OpenSQLResultaat(const QStringList &regels)
{
    TSQLResultaat resultaat;
    const int slot = NeemSlot();
    if (slot <= 0) {
        resultaat.geenSlot = true;
        return resultaat;
    }
    dmZelkDatabase->ZetSQL(slot, regels);
    LaatWachtendeBerichtenToe();
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    if (!ds->open()) {
        resultaat.fout = FoutVan(*ds);
        // A failed statement must not cost a slot for the rest of the run.
        dmZelkDatabase->Sluitquery(slot);
        return resultaat;
    }
    resultaat.slot = slot;
    resultaat.aantal = ds->recordCount();
    return resultaat;
}

QString VoerSQLUit(const QStringList &regels, bool &gelukt)
{
    gelukt = false;
    // Checked here as well as by the tab: this changes data.
    if (!HeeftRecht(RechtPositie::SQL, QLatin1Char('1')))
        return QStringLiteral("Geen rechten om SQL-opdrachten uit te voeren.");
    const int slot = NeemSlot();
    if (slot <= 0)
        return {};
    dmZelkDatabase->ZetSQL(slot, regels);
    LaatWachtendeBerichtenToe();
    QString fout = dmZelkDatabase->VoerUitEnSluit(slot);
    if (!fout.isEmpty()) {
        if (const ZelkDataset *ds = dmZelkDatabase->Dataset(slot))
            fout = FoutVan(*ds);
        dmZelkDatabase->Sluitquery(slot);
        return fout;
    }
    gelukt = true;
    return {};
}
