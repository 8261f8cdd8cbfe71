#pragma once

#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/transaction.h"
#include "support/tcpdoorgever.h"

#include <utility>

// The program's connection to the server runs through a network the test can cut (TcpDoorgever),
// and the answer to one commit is lost on it. At the chosen commit (counted from construction)
// the network is cut: after the server made the commit (gemaakt: its answer never arrives) or just
// before the commit goes out (the server undoes the transaction as the session goes). Every new
// connection is refused after it, so the look-up that follows can't say either, until herstel().
class OnbekendeCommit
{
public:
    enum Afloop { Gemaakt, NietGemaakt };

    OnbekendeCommit(TcpDoorgever &netwerk, Afloop afloop, int welke = 1)
        : m_netwerk(netwerk)
        , m_welke(welke)
    {
        Transaction::setCommitHooks(
            [this, afloop, welke] {
                if (++m_commits != welke)
                    return;
                if (afloop == Gemaakt)
                    m_netwerk.kapNaAntwoord();
                else
                    m_netwerk.weiger(true);
            },
            {});
    }
    ~OnbekendeCommit() { herstel(); }
    OnbekendeCommit(const OnbekendeCommit &) = delete;
    OnbekendeCommit &operator=(const OnbekendeCommit &) = delete;

    // The chosen commit was reached.
    bool gebeurd() const { return m_commits >= m_welke; }
    // The server can be reached again.
    void herstel()
    {
        Transaction::setCommitHooks({}, {});
        m_netwerk.weiger(false);
    }

private:
    TcpDoorgever &m_netwerk;
    const int m_welke;
    int m_commits = 0;
};

// The answer to the next commit is lost as with OnbekendeCommit, but the network is back as soon
// as the commit call has returned: the look-up that follows can find out what the server holds.
class VerlorenAntwoord
{
public:
    VerlorenAntwoord(TcpDoorgever &netwerk, OnbekendeCommit::Afloop afloop)
    {
        Transaction::setCommitHooks(
            [this, &netwerk, afloop] {
                if (m_gebeurd)
                    return;
                m_bezig = m_gebeurd = true;
                if (afloop == OnbekendeCommit::Gemaakt)
                    netwerk.kapNaAntwoord();
                else
                    netwerk.weiger(true);
            },
            [this, &netwerk] {
                if (std::exchange(m_bezig, false))
                    netwerk.weiger(false);
            });
    }
    ~VerlorenAntwoord() { Transaction::setCommitHooks({}, {}); }
    VerlorenAntwoord(const VerlorenAntwoord &) = delete;
    VerlorenAntwoord &operator=(const VerlorenAntwoord &) = delete;

    bool gebeurd() const { return m_gebeurd; }

private:
    bool m_gebeurd = false;
    bool m_bezig = false;
};

// Connects the program's module through `netwerk` instead of straight to the server.
inline bool VerbindVia(TcpDoorgever &netwerk, TdmZelkDatabase &module)
{
    Verbinding.Host = QStringLiteral("127.0.0.1");
    Verbinding.Port = QString::number(netwerk.poort());
    return netwerk.poort() > 0 && module.Verbind() == 0;
}
