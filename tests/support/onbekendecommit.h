#pragma once

#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/transaction.h"
#include "support/tcpdoorgever.h"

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

// Connects the program's module through `netwerk` instead of straight to the server.
inline bool VerbindVia(TcpDoorgever &netwerk, TdmZelkDatabase &module)
{
    Verbinding.Host = QStringLiteral("127.0.0.1");
    Verbinding.Port = QString::number(netwerk.poort());
    return netwerk.poort() > 0 && module.Verbind() == 0;
}
