#include "core/database/boekingsmerk.h"

#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkconnection.h"

#include <QRandomGenerator>

namespace {
constexpr int QryZetMerk = 381;
constexpr int QryNieuwMerk = 382;
constexpr int QryLeesMerk = 383;
constexpr int QryWisMerk = 384;

constexpr int NaamBreedte = 20;

// Marks whose booking is known but that could not be removed yet (the connection was gone).
QStringList &teWissen()
{
    static QStringList namen;
    return namen;
}

bool wis(const QString &naam)
{
    return dmZelkDatabase->DoeDbQuery(QryWisMerk, {naam}) > 0;
}

// A name no other booking has: 48 random bits after the prefix.
QString nieuweNaam()
{
    const QString prefix = QStringLiteral("Boeking ");
    QString naam = prefix;
    while (naam.size() < NaamBreedte)
        naam += QString::number(QRandomGenerator::system()->bounded(16), 16).toUpper();
    return naam;
}
} // namespace

bool BoekingsMerk::maak()
{
    m_naam.clear();
    if (!dmZelkDatabase)
        return false;
    while (!teWissen().isEmpty()) {
        if (!wis(teWissen().constFirst()))
            return false;
        teWissen().removeFirst();
    }
    const QString naam = nieuweNaam();
    if (dmZelkDatabase->DoeDbQuery(
            QryNieuwMerk, {naam, Loginnaam.left(NaamBreedte), PCNaam.left(NaamBreedte)}) <= 0)
        return false;
    m_naam = naam;
    return true;
}

bool BoekingsMerk::zet()
{
    return dmZelkDatabase && !m_naam.isEmpty() &&
           dmZelkDatabase->DoeDbQuery(QryZetMerk, {m_naam}) > 0;
}

std::optional<bool> BoekingsMerk::gemaakt() const
{
    if (!dmZelkDatabase || m_naam.isEmpty())
        return std::nullopt;
    std::optional<bool> gezet;
    // The read locks the row: while the old transaction still holds it, the read waits until that
    // has ended, so what it reads is final.
    dmZelkDatabase->VoerUitInTransactie([&] {
        // The booking's own session, still on the server, may commit it yet.
        if (!zelkEarlierSessionsEnded(dmZelkDatabase->Verbindingsnaam()))
            return false;
        const QuerySlot lees(QryLeesMerk, {m_naam});
        if (!lees.ok() || lees.ds().isEmpty())
            return false;
        gezet = lees.eersteWaarde().toLongLong() > 0;
        return true;
    });
    return gezet;
}

void BoekingsMerk::ruimOp()
{
    if (m_naam.isEmpty() || !dmZelkDatabase)
        return;
    // A server that is gone would cost the clerk the runner's tries and a second message.
    if (zelkConnectionLost(dmZelkDatabase->Verbindingsnaam()) || !wis(m_naam))
        teWissen().append(m_naam);
    m_naam.clear();
}

BoekUitkomst ZoekUitkomstOp(BoekingsMerk &merk)
{
    const std::optional<bool> gemaakt = merk.gemaakt();
    if (!gemaakt)
        return BoekUitkomst::Onbekend;
    merk.ruimOp();
    return *gemaakt ? BoekUitkomst::Gemaakt : BoekUitkomst::NietGemaakt;
}

BoekUitkomst BoekMetMerk(const std::function<bool()> &werk, BoekingsMerk *onbekend)
{
    if (!dmZelkDatabase)
        return BoekUitkomst::NietGemaakt;
    BoekingsMerk merk;
    if (!merk.maak())
        return BoekUitkomst::NietGemaakt;
    if (dmZelkDatabase->VoerUitInTransactie([&] { return merk.zet() && werk(); })) {
        merk.ruimOp();
        return BoekUitkomst::Gemaakt;
    }
    if (!dmZelkDatabase->CommitOnbekend()) {
        merk.ruimOp();
        return BoekUitkomst::NietGemaakt;
    }
    const BoekUitkomst uitkomst = ZoekUitkomstOp(merk);
    if (uitkomst == BoekUitkomst::Onbekend && onbekend)
        *onbekend = merk;
    return uitkomst;
}
