#include "core/database/boekingsmerk.h"

#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"

#include <QRandomGenerator>
#include <QScopedValueRollback>

#include <utility>

namespace {
constexpr int QryZetMerk = 381;
constexpr int QryNieuwMerk = 382;
constexpr int QryLeesMerk = 383;
constexpr int QryWisMerk = 384;
constexpr int QryMerkenZonderDatum = 388;
constexpr int QryDateerMerk = 389;
constexpr int QryVerlatenMerken = 390;

constexpr int NaamBreedte = 20;

// Marks that have served but could not be removed yet.
QStringList &teWissen()
{
    static QStringList namen;
    return namen;
}

bool wis(const QString &naam)
{
    return dmZelkDatabase->DoeDbQuery(QryWisMerk, {naam}) > 0;
}

// The names a statement of the catalogue reads; nullopt when it failed.
std::optional<QStringList> leesNamen(int nr)
{
    const QuerySlot lijst(nr);
    if (!lijst.ok())
        return std::nullopt;
    QStringList namen;
    ZelkDataset &ds = lijst.ds();
    for (ds.first(); !ds.eof(); ds.next())
        namen << ds.value(0).toString();
    if (ds.incomplete())
        return std::nullopt;
    return namen;
}

// Housekeeping says nothing to the clerk: its failure goes to the trace (the runner's held-back
// message) and to the log.
void meldInLog(const char *wat, const QString &fout)
{
    if (!fout.isEmpty())
        qWarning("%s: %s", wat, qPrintable(fout));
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
    const QString naam = nieuweNaam();
    if (dmZelkDatabase->DoeDbQuery(
            QryNieuwMerk, {naam, Loginnaam.left(NaamBreedte), PCNaam.left(NaamBreedte)}) <= 0) {
        // The insert may have been made though its answer was lost.
        teWissen().append(naam);
        return false;
    }
    m_naam = naam;
    RuimMerkenOp();
    return true;
}

bool BoekingsMerk::zet()
{
    if (!dmZelkDatabase || m_naam.isEmpty() ||
        dmZelkDatabase->DoeDbQuery(QryZetMerk, {m_naam}) <= 0)
        return false;
    // A mark the server no longer holds (lost in a crash since it was written) would make the
    // booking look not made afterwards: the booking is not made without it.
    const QuerySlot lees(QryLeesMerk, {m_naam});
    return lees.eersteWaarde().toLongLong() > 0;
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
        if (!lees.ok())
            return false;
        // A mark that is gone was lost with the booking: a server that loses commits in a crash
        // loses the booking's with the mark's, which came first, and a booking is never made
        // without its mark (zet).
        gezet = lees.eersteWaarde().toLongLong() > 0;
        return true;
    });
    return gezet;
}

void BoekingsMerk::ruimOp()
{
    if (m_naam.isEmpty())
        return;
    teWissen().append(std::exchange(m_naam, QString()));
    RuimMerkenOp();
}

void RuimMerkenOp()
{
    static bool bezig = false; // the runner handles events between statements
    if (bezig || teWissen().isEmpty() || !dmZelkDatabase || QueryBezig)
        return;
    const QString verbinding = dmZelkDatabase->Verbindingsnaam();
    // A server that is gone would cost the runner's tries; inside a transaction the removal would
    // share its fate; and a booking's old session may still hold its row, which the delete would
    // wait for.
    if (zelkConnectionLost(verbinding) || serverGivenUp(verbinding) ||
        Transaction::isOpenOn(verbinding) || !zelkEarlierSessionsEnded(verbinding))
        return;
    const QScopedValueRollback rollback(bezig, true);
    meldInLog("Boekingsmerk niet gewist", dmZelkDatabase->MetFoutmeldingTerug([] {
        while (!teWissen().isEmpty() && wis(teWissen().constFirst()))
            teWissen().removeFirst();
    }));
}

QStringList MerkenTeWissen()
{
    return teWissen();
}

int RuimVerlatenMerkenOp()
{
    if (!dmZelkDatabase)
        return 0;
    int gewist = 0;
    meldInLog("Verlaten boekingsmerken niet opgeruimd", dmZelkDatabase->MetFoutmeldingTerug([&] {
        const std::optional<QStringList> zonderDatum = leesNamen(QryMerkenZonderDatum);
        if (!zonderDatum)
            return;
        for (const QString &naam : *zonderDatum)
            if (dmZelkDatabase->DoeDbQuery(QryDateerMerk, {naam}) <= 0)
                return;
        const std::optional<QStringList> verlaten = leesNamen(QryVerlatenMerken);
        if (!verlaten)
            return;
        for (const QString &naam : *verlaten) {
            if (!wis(naam))
                return;
            ++gewist;
        }
    }));
    return gewist;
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
    if (uitkomst == BoekUitkomst::Onbekend) {
        if (onbekend)
            *onbekend = merk;
        else
            merk.ruimOp(); // nothing will look it up
    }
    return uitkomst;
}

BoekUitkomst BoekMetMerkGemeld(const std::function<bool()> &werk, const QString &wat)
{
    const BoekUitkomst uitkomst = BoekMetMerk(werk);
    if (uitkomst == BoekUitkomst::Onbekend)
        meldingen().toon(QStringLiteral("Het is niet bekend of %1: de verbinding met de server "
                                        "werd verbroken voordat de server antwoordde. Kijk na of "
                                        "het is gebeurd zodra de server weer antwoordt, voordat u "
                                        "het opnieuw doet.")
                             .arg(wat),
                         MeldingSoort::Fout);
    return uitkomst;
}
