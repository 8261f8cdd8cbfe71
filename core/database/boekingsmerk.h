#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A booking that can tell afterwards whether it was made. Each booking has a mark of its own: a
// NUMMERS row under a random name, written (unset) before the booking's transaction and set inside
// it. When the answer to the commit never came, the mark says whether the commit was made. No
// other booking ever writes it, not even one of the same user on the same workstation in another
// window.
class BoekingsMerk
{
public:
    // Before the booking's transaction: writes this booking's mark, unset and committed at once,
    // so that a look-up later waits for a transaction that still holds it. False when that failed.
    bool maak();
    // Inside the booking's transaction: sets the mark. False when that failed, or when the mark is
    // gone: a booking is never made without it.
    bool zet();
    // After a commit whose answer never came: whether the booking was made (a mark that is gone
    // was lost with it in a crash: not made); nullopt while the server can't say (the connection
    // is still gone, or the old transaction still holds the row).
    std::optional<bool> gemaakt() const;
    // Once the outcome is known, or its owner has given the booking up, the mark has served: it
    // is removed now, or queued for RuimMerkenOp when the server can't take it yet.
    void ruimOp();
    // The mark's row in NUMMERS; empty before maak.
    QString naam() const { return m_naam; }

private:
    QString m_naam;
};

// Removes the marks that have served but could not be removed yet: the connection was gone, or
// the booking's old session was still on the server and might hold the row. Run at the next
// booking, at a look-up that found an outcome and when the database module closes. Housekeeping:
// a failure goes to the trace and the log, never to a box, and the marks stay queued.
void RuimMerkenOp();
// The marks queued for removal.
QStringList MerkenTeWissen();

// At start-up: removes the marks whose owner has ended (crashed, killed, power cut) so that
// nothing is left to remove them. A running booking looks its mark up within seconds of the
// server answering; a mark written more than MerkBewaarDagen ago (by the server's clock) belongs
// to none. Never a box: failures go to the trace and the log. The number of marks removed.
int RuimVerlatenMerkenOp();
constexpr int MerkBewaarDagen = 7; // written into catalogue entry 390

enum class BoekUitkomst { Gemaakt, NietGemaakt, Onbekend };

// Runs a booking of several statements in one transaction (TdmZelkDatabase::VoerUitInTransactie)
// with a mark: a commit whose answer never came is looked up before anything is reported, so the
// answer is what the server holds, or Onbekend while it can't be found out. Then `onbekend`, when
// given, receives the mark, so the caller can look again once the server answers (ZoekUitkomstOp);
// without it nothing will, and the mark is removed. The work is never run again by itself.
BoekUitkomst BoekMetMerk(const std::function<bool()> &werk, BoekingsMerk *onbekend = nullptr);

// A booking whose owner holds nothing to look it up again later (a deletion or a rebuild that a
// repeat does no harm): BoekMetMerk, so a commit whose answer was lost is reported as the server
// holds it; while that can't be found out, the user is told it is not known (`wat`: what it did,
// "faktuur 12 is verwijderd") and to look before doing it again.
BoekUitkomst BoekMetMerkGemeld(const std::function<bool()> &werk, const QString &wat);

// Looks up the outcome of a booking that was not known: Gemaakt or NietGemaakt once the server
// can say (the mark is then removed), else Onbekend.
BoekUitkomst ZoekUitkomstOp(BoekingsMerk &merk);
