#pragma once

#include "core/database/boekingsmerk.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkconnection.h"
#include "support/tcpdoorgever.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Cuts the program's network (TcpDoorgever::verbreek) at the chosen statement the runner starts,
// counted by its busy notice from construction: the statement goes out or not, and its answer never
// comes. With 0 it only counts, so that a clean run tells how many cut points an action has.
class SnijBijStatement : public QObject
{
public:
    SnijBijStatement(TcpDoorgever &netwerk, TdmZelkDatabase &module, int welke)
        : m_netwerk(netwerk)
        , m_module(module)
        , m_welke(welke)
        , m_was(module.Hoofdvenster)
    {
        module.Hoofdvenster = this;
    }
    ~SnijBijStatement() override { m_module.Hoofdvenster = m_was; }
    SnijBijStatement(const SnijBijStatement &) = delete;
    SnijBijStatement &operator=(const SnijBijStatement &) = delete;

    int statements() const { return m_statements; }
    bool gebeurd() const { return m_welke > 0 && m_statements >= m_welke; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == WM_ZELK_BEZIG && ++m_statements == m_welke)
            m_netwerk.verbreek();
        return QObject::event(e);
    }

private:
    TcpDoorgever &m_netwerk;
    TdmZelkDatabase &m_module;
    const int m_welke;
    int m_statements = 0;
    QPointer<QObject> m_was;
};

// The booking marks the server holds, read on a connection of the test's own.
inline QStringList MerkenOpServer(const QSqlDatabase &db)
{
    QStringList namen;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select naam from NUMMERS where naam like 'Boeking %'")))
        while (q.next())
            namen << q.value(0).toString();
    return namen;
}

// After a cut: the server lets the cut sessions go, the program's connection comes back (as any
// statement of the clerk's brings it back) and the server has ended the old sessions.
inline bool NaSnedeWeerVerbonden(TcpDoorgever &netwerk, const TdmZelkDatabase &module)
{
    netwerk.laatServerGaan();
    const QString naam = module.Verbindingsnaam();
    return QTest::qWaitFor(
        [&] { return ensureZelkConnection(naam) && zelkEarlierSessionsEnded(naam); }, 30000);
}

// What an action does to the booking marks, cut at each of its statements in turn (counted on a
// clean run first): once the server has let the cut session go and the outcome of what was open
// is known (`open` and `kijkNa`: the owner's look-up), every mark the server still holds waits in
// the queue for removal, and the clerk's next booking leaves none.
struct SnijpuntenVanActie
{
    std::function<void()> voorbereiden; // before each run
    std::function<void()> actie;
    std::function<bool()> open = [] { return false; };
    std::function<void()> kijkNa = [] {};
};

inline void ElkSnijpuntLaatGeenMerken(TcpDoorgever &netwerk, TdmZelkDatabase &module,
                                      const QSqlDatabase &eigen, const SnijpuntenVanActie &s)
{
    int aantal = 0;
    {
        s.voorbereiden();
        const SnijBijStatement tel(netwerk, module, 0);
        s.actie();
        aantal = tel.statements();
    }
    ASSERT_GT(aantal, 2);
    for (int punt = 1; punt <= aantal; ++punt) {
        SCOPED_TRACE(
            QStringLiteral("cut at statement %1 of %2").arg(punt).arg(aantal).toStdString());
        s.voorbereiden();
        {
            const SnijBijStatement snij(netwerk, module, punt);
            s.actie();
            ASSERT_TRUE(snij.gebeurd());
        }
        ASSERT_TRUE(NaSnedeWeerVerbonden(netwerk, module));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                s.kijkNa();
                return !s.open();
            },
            30000));
        for (const QString &naam : MerkenOpServer(eigen))
            EXPECT_TRUE(MerkenTeWissen().contains(naam)) << "lost track of " << naam.toStdString();
        EXPECT_EQ(BoekMetMerk([] { return true; }), BoekUitkomst::Gemaakt);
        EXPECT_EQ(MerkenOpServer(eigen), QStringList());
        EXPECT_EQ(MerkenTeWissen(), QStringList());
    }
}
