/*
 * Runs the project page's whole-project operations against the module connection, each inside one
 * transaction that is committed only when every step succeeded. InEen runs a fixed list of
 * catalogue statements in order, each with the project number as its only parameter, and can first
 * hold the project's row. MaakProject runs QryHoudProjectNummer before VrijProjectNummer so that
 * searching for the day's free number and writing the new project happen in the same transaction.
 * A free number must be absent from both the projects and the history.
 */
#include "projects/project/projectwerk.h"

#include "core/database/nummers.h"
#include "core/database/vasthouden.h"
#include "platform/db/transaction.h"
#include "trade/gedeeld/kaartwerk.h"

namespace {
constexpr int QryTelProject = 86;
constexpr int QryWisRegels = 150;
constexpr int QryTerugProject = 203;
constexpr int QryTerugRegels = 204;
constexpr int QryWisHProject = 205;
constexpr int QryWisHRegels = 206;
constexpr int QryProjectNaarHistory = 207;
constexpr int QryRegelsNaarHistory = 208;
constexpr int QryWisRegelsNaHistory = 210;
constexpr int QryTelHProject = 241;
constexpr int QryHoudProjectNummer = 356;
constexpr int QryNieuwProject = 357;
constexpr int QryWisProject = 358;
constexpr int QryHoudProjectVast = 394;

constexpr int NummersPerDag = 99;

// `vasthouden`: the project's own row is held first, so that a line another workstation is
// writing for it at the same moment is either in before the lines are copied and deleted, or
// finds the project gone.
bool InEen(const QList<int> &statements, int nummer, bool vasthouden = false)
{
    Transaction transactie(ModuleVerbinding());
    // Every early return leaves the transaction uncommitted, so none of the statements run so far
    // is kept.
    if (!transactie.ok())
        return false;
    const QStringList par{QString::number(nummer)};
    // Only a negative result stops here; any other result lets the statements run.
    if (vasthouden && HoudRecordVast(QryHoudProjectVast, par) < 0)
        return false;
    // The order of the list matters: copies are made before deletions, and lines are deleted
    // before their project.
    for (const int nr : statements)
        if (!VoerUit(nr, par))
            return false;
    return transactie.commit();
}
} // namespace

int VrijProjectNummer(const QDate &dag)
{
    // Each candidate is this eight-digit day prefix followed by n padded to two digits: n = 7
    // gives the prefix plus "07", ten digits in all.
    const QString voorvoegsel = dag.toString(QStringLiteral("yyyyMMdd"));
    for (int n = 1; n <= NummersPerDag; ++n) {
        const QString kandidaat =
            voorvoegsel + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const int inProjecten = Telling(QryTelProject, {kandidaat});
        // A failed count gives 0 rather than a number that might already be taken.
        if (inProjecten < 0)
            return 0;
        if (inProjecten > 0)
            continue;
        // The history is counted only for a candidate that no current project holds.
        const int inHistory = Telling(QryTelHProject, {kandidaat});
        if (inHistory < 0)
            return 0;
        if (inHistory == 0)
            return kandidaat.toInt();
    }
    return 0;
}

int MaakProject(const QDate &dag, const QString &door)
{
    Transaction transactie(ModuleVerbinding());
    // The counter statement runs first so that the number cannot be taken by another writer before
    // the insert.
    if (!transactie.ok() || !VoerUit(QryHoudProjectNummer, {}))
        return 0;
    const int nummer = VrijProjectNummer(dag);
    if (nummer <= 0 || !VoerUit(QryNieuwProject, {QString::number(nummer), door}))
        return 0;
    // A failed commit also gives 0, even though a free number was found.
    return transactie.commit() ? nummer : 0;
}

bool VerwijderProject(int nummer)
{
    return InEen({QryWisRegels, QryWisProject}, nummer, true);
}

bool BrengNaarHistory(int nummer)
{
    return InEen(
        {QryProjectNaarHistory, QryRegelsNaarHistory, QryWisRegelsNaHistory, QryWisProject}, nummer,
        true);
}

bool ZetTerugUitHistory(int nummer)
{
    // Unlike the two operations above, this one holds no row first.
    return InEen({QryTerugProject, QryTerugRegels, QryWisHProject, QryWisHRegels}, nummer);
}

bool WisUitHistory(int nummer)
{
    return InEen({QryWisHRegels, QryWisHProject}, nummer);
}
