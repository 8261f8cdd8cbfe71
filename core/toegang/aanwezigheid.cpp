#include "core/toegang/aanwezigheid.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <utility>

int AantalOnline = 999;
bool TrageVerbinding = false;

namespace {
constexpr int NrAanmelden = 278;
constexpr int NrMarkeerOffline = 273;
constexpr int NrZelfOnline = 274;
constexpr int NrVerhoogTellers = 275;
constexpr int NrTelOnline = 276;
constexpr int NrAfmelden = 277;

// A code of its own for each copy, within what ONLINE.Code holds on both servers (a MEDIUMINT on
// MariaDB); two copies of one login on one computer drawing the same is one chance in millions.
int NieuweCode()
{
    return int(QRandomGenerator::system()->bounded(1U, 8388608U));
}
} // namespace

TAanwezigheid::TAanwezigheid()
    : m_code(NieuweCode())
{}

TAanwezigheid::TAanwezigheid(const QString &naam, const QString &host)
    : m_naam(naam)
    , m_host(host)
    , m_code(NieuweCode())
{}

void TAanwezigheid::ZetGebruiker(const QString &naam, const QString &host)
{
    m_naam = naam;
    m_host = host;
}

QString TAanwezigheid::OfflineGrens(int aantalOnline)
{
    return QString::number(aantalOnline + 1);
}

bool TAanwezigheid::IsTraag(double milliseconden)
{
    return milliseconden > 259.2;
}

void TAanwezigheid::Registreer()
{
    if (dmZelkDatabase)
        dmZelkDatabase->Huishouding(QStringLiteral("Aanwezigheid niet aangemeld"), [this] {
            dmZelkDatabase->DoeDbQuery(NrAanmelden, {m_naam, m_host, QString::number(m_code)});
        });
}

bool TAanwezigheid::Peil()
{
    TdmZelkDatabase *db = dmZelkDatabase;
    if (!db || !db->Verbonden || QueryBezig)
        return true;
    QElapsedTimer duur;
    duur.start();
    bool gelukt = false;
    // Nobody asked for the poll: a server that does not answer fails every poll until it is
    // back, and none of it may stand in front of what the user is doing.
    const QString fout = db->AlsHuishouding([&] {
        // The statements' outcome is not checked: a lost or doubled update only shifts a
        // counter by one, and the next poll sets it right. One that fails ends this poll.
        if (db->DoeDbQuery(NrMarkeerOffline, {OfflineGrens(m_aantalOnline)}) <= 0 ||
            db->DoeDbQuery(NrZelfOnline, {m_naam, m_host, QString::number(m_code)}) <= 0 ||
            db->DoeDbQuery(NrVerhoogTellers, {}) <= 0)
            return;
        const int slot = db->DoeDbQuery(NrTelOnline, {});
        if (slot <= 0)
            return;
        if (const ZelkDataset *ds = db->Dataset(slot); ds && !ds->isEmpty())
            m_aantalOnline = ds->fieldByName(QStringLiteral("aantal")).asInteger();
        db->Sluitquery(slot);
        gelukt = true;
    });
    if (!fout.isEmpty() && !std::exchange(m_storingGemeld, true))
        meldingen().inLogboek(StoringTekst + fout);
    if (gelukt)
        m_storingGemeld = false;
    // Whole milliseconds would let 259.2 to 259.99 ms pass as quick.
    m_traag = IsTraag(duur.nsecsElapsed() / 1e6);
    return gelukt;
}

void TAanwezigheid::Verwijder()
{
    if (dmZelkDatabase)
        dmZelkDatabase->Huishouding(QStringLiteral("Aanwezigheid niet afgemeld"), [this] {
            dmZelkDatabase->DoeDbQuery(NrAfmelden, {m_naam, m_host, QString::number(m_code)});
        });
}
