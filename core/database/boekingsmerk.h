#pragma once

#include <QString>

#include <functional>
#include <optional>

// A booking that can tell afterwards whether it was made. It raises a counter of its own (a
// NUMMERS row that only this user on this workstation writes) inside its transaction; when the
// answer to the commit never came, the counter's value says whether the commit was made, once the
// server has ended the old transaction.
class BoekingsMerk
{
public:
    // Inside the booking's transaction: raises the counter, creating its row the first time, and
    // remembers the value. False when that failed.
    bool zet();
    // After a commit whose answer never came: whether the booking was made; nullopt while the
    // server can't say (the connection is still gone, or the old transaction still holds the row).
    std::optional<bool> gemaakt() const;

private:
    qint64 m_waarde = 0;
};

// The name of the counter of the logged-in user on this workstation.
QString BoekingstellerNaam();

enum class BoekUitkomst { Gemaakt, NietGemaakt, Onbekend };

// Runs a booking of several statements in one transaction (TdmZelkDatabase::VoerUitInTransactie)
// with a mark: a commit whose answer never came is looked up before anything is reported, so the
// answer is what the server holds, or Onbekend while it can't be found out.
BoekUitkomst BoekMetMerk(const std::function<bool()> &werk);
