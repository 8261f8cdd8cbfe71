#include "core/database/boekingsmerk.h"

#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkconnection.h"

#include <QCryptographicHash>

namespace {
constexpr int QryVerhoogTeller = 381;
constexpr int QryNieuweTeller = 382;
constexpr int QryLeesTeller = 383;

constexpr int NaamBreedte = 20;

// The counter's value; 0 when it has no row yet, nullopt when it could not be read.
std::optional<qint64> leesTeller(const QString &naam)
{
    const QuerySlot lees(QryLeesTeller, {naam});
    if (!lees.ok())
        return std::nullopt;
    return lees.eersteWaarde().toLongLong();
}
} // namespace

QString BoekingstellerNaam()
{
    // Login names and computer names are longer together than a counter's name may be.
    const QByteArray sleutel =
        (Loginnaam.trimmed().toUpper() + QLatin1Char('@') + PCNaam.trimmed().toUpper()).toUtf8();
    const QString prefix = QStringLiteral("Boeking ");
    return prefix + QString::fromLatin1(QCryptographicHash::hash(sleutel, QCryptographicHash::Sha1)
                                            .toHex()
                                            .left(NaamBreedte - prefix.size()));
}

bool BoekingsMerk::zet()
{
    m_waarde = 0;
    if (!dmZelkDatabase)
        return false;
    const QString naam = BoekingstellerNaam();
    if (dmZelkDatabase->DoeDbQuery(QryVerhoogTeller, {naam}) <= 0)
        return false;
    const auto waarde = leesTeller(naam);
    if (!waarde)
        return false;
    if (*waarde > 0) {
        m_waarde = *waarde;
        return true;
    }
    if (dmZelkDatabase->DoeDbQuery(
            QryNieuweTeller, {naam, Loginnaam.left(NaamBreedte), PCNaam.left(NaamBreedte)}) <= 0)
        return false;
    m_waarde = 1;
    return true;
}

std::optional<bool> BoekingsMerk::gemaakt() const
{
    if (!dmZelkDatabase || m_waarde <= 0)
        return std::nullopt;
    const QString naam = BoekingstellerNaam();
    std::optional<qint64> waarde;
    // The read locks the row: while the old transaction still holds it, the read waits until that
    // has ended, so what it reads is final.
    dmZelkDatabase->VoerUitInTransactie([&] {
        // The booking's own session, still on the server, may commit it yet.
        if (!zelkEarlierSessionsEnded(dmZelkDatabase->Verbindingsnaam()))
            return false;
        waarde = leesTeller(naam);
        return waarde.has_value();
    });
    if (waarde == m_waarde)
        return true;
    if (waarde == m_waarde - 1)
        return false;
    return std::nullopt;
}

BoekUitkomst BoekMetMerk(const std::function<bool()> &werk)
{
    if (!dmZelkDatabase)
        return BoekUitkomst::NietGemaakt;
    BoekingsMerk merk;
    if (dmZelkDatabase->VoerUitInTransactie([&] { return merk.zet() && werk(); }))
        return BoekUitkomst::Gemaakt;
    if (!dmZelkDatabase->CommitOnbekend())
        return BoekUitkomst::NietGemaakt;
    const std::optional<bool> gemaakt = merk.gemaakt();
    if (!gemaakt)
        return BoekUitkomst::Onbekend;
    return *gemaakt ? BoekUitkomst::Gemaakt : BoekUitkomst::NietGemaakt;
}
