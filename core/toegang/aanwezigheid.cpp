#include "core/toegang/aanwezigheid.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <QElapsedTimer>

int AantalOnline = 999;
bool TrageVerbinding = false;

namespace {
constexpr int NrAanmelden = 278;
constexpr int NrMarkeerOffline = 273;
constexpr int NrZelfOnline = 274;
constexpr int NrVerhoogTellers = 275;
constexpr int NrTelOnline = 276;
constexpr int NrAfmelden = 277;
} // namespace

void TAanwezigheid::ZetGebruiker(const QString &naam, const QString &host)
{
    m_naam = naam;
    m_host = host;
}

QString TAanwezigheid::OfflineGrens(int aantalOnline) { return QString::number(aantalOnline + 1); }

bool TAanwezigheid::IsTraag(double milliseconden) { return milliseconden > 259.2; }

void TAanwezigheid::Registreer()
{
    if (dmZelkDatabase)
        dmZelkDatabase->DoeDbQuery(NrAanmelden, {m_naam, m_host});
}

void TAanwezigheid::Peil()
{
    TdmZelkDatabase *db = dmZelkDatabase;
    if (!db || !db->Verbonden || QueryBezig)
        return;
    QElapsedTimer duur;
    duur.start();
    // The statements' outcome is not checked: a lost or doubled update only shifts a counter by
    // one, and the next poll sets it right.
    db->DoeDbQuery(NrMarkeerOffline, {OfflineGrens(m_aantalOnline)});
    db->DoeDbQuery(NrZelfOnline, {m_naam, m_host});
    db->DoeDbQuery(NrVerhoogTellers, {});
    if (const int slot = db->DoeDbQuery(NrTelOnline, {}); slot > 0) {
        if (const ZelkDataset *ds = db->Dataset(slot); ds && !ds->isEmpty())
            m_aantalOnline = ds->fieldByName(QStringLiteral("aantal")).asInteger();
        db->Sluitquery(slot);
    }
    // Whole milliseconds would let 259.2 to 259.99 ms pass as quick.
    m_traag = IsTraag(duur.nsecsElapsed() / 1e6);
}

void TAanwezigheid::Verwijder()
{
    if (dmZelkDatabase)
        dmZelkDatabase->DoeDbQuery(NrAfmelden, {m_naam, m_host});
}
