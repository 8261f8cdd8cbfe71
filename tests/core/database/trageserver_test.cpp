#include "platform/db/serverprobe.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"

#include "support/dbtest.h"
#include "support/langestatement.h"
#include "support/peilingen.h"
#include "support/tcpdoorgever.h"

#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A server that is slow but still answers (a busy shop's server, a loaded machine): what the guard
// asks it on a connection of its own takes longer than the time-out. Slow is not gone: a long
// statement or a lock wait of the program's connection runs to its end and nothing is cut. The
// program reaches the server through a forwarder that makes it slow for every connection but the
// program's own.
using TrageServerTest = DatabaseTest;

// The guard's time-out here, in seconds.
constexpr int Tijdslimiet = 2;

// Holds a row of T in a transaction of a connection of its own (on a thread of its own) for so
// long, then rolls back.
class RijVastgehouden
{
public:
    RijVastgehouden(const ScratchDatabase &scratch, std::chrono::milliseconds duur)
    {
        m_draad = std::thread([this, &scratch, duur] {
            {
                const ScratchConnection houder(scratch);
                QSqlDatabase db = houder.db();
                if (houder.ok() && db.transaction() &&
                    QSqlQuery(db).exec(QStringLiteral("update T set A = 5"))) {
                    vast = true;
                    std::this_thread::sleep_for(duur);
                    db.rollback();
                }
            }
            m_klaar = true;
        });
        while (!vast && !m_klaar)
            std::this_thread::sleep_for(10ms);
    }
    ~RijVastgehouden() { m_draad.join(); }
    RijVastgehouden(const RijVastgehouden &) = delete;
    RijVastgehouden &operator=(const RijVastgehouden &) = delete;

    std::atomic<bool> vast = false;

private:
    std::atomic<bool> m_klaar = false;
    std::thread m_draad;
};

TEST_P(TrageServerTest, ASlowServerIsNeverJudgedGone)
{
    ASSERT_TRUE(MaakWacht(*scratch));
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE T (A INTEGER)")), QString());
    ASSERT_EQ(scratch->exec(QStringLiteral("insert into T values (1)")), QString());
    constexpr auto T = std::chrono::seconds(Tijdslimiet);
    struct Geval
    {
        const char *wat;
        bool rijWacht;                            // a lock wait, else a long statement
        std::chrono::milliseconds traagAannemen;  // each new connection's first answer held back
        std::chrono::milliseconds stilNaAntwoord; // all answers held back once a probe answered
    };
    const Geval gevallen[] = {
        {"a long statement; the server takes each new connection slowly", false, 3 * T / 2, 0ms},
        {"a lock wait; the server takes each new connection slowly", true, 3 * T / 2, 0ms},
        {"a long statement; the server stalls on the probe's connection", false, 0ms, 9 * T / 4},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        TcpDoorgever netwerk(quint16(scratch->port()));
        ASSERT_GT(netwerk.poort(), 0);
        const QString naam = QStringLiteral("zelk_traag");
        const ZelkConnectionParams waarden{
            scratch->protocol(), QStringLiteral("127.0.0.1"), netwerk.poort(), scratch->database(),
            scratch->user(),     scratch->password(),         Tijdslimiet};
        netwerk.neemTraagAan(geval.traagAannemen);
        ASSERT_EQ(openZelkConnection(waarden, naam), QString());
        const Peilingen peilingen([&](bool antwoord) {
            if (antwoord && peilingen.beantwoorde == 1 && geval.stilNaAntwoord > 0ms)
                netwerk.houdVast(geval.stilNaAntwoord);
        });

        QSqlDatabase verbinding = QSqlDatabase::database(naam, false);
        QSqlQuery q(verbinding);
        bool gelukt = false;
        if (geval.rijWacht) {
            const RijVastgehouden houder(*scratch, 4 * T);
            ASSERT_TRUE(houder.vast);
            const ServerWait wacht(verbinding);
            {
                const ServerWait wacht(verbinding);
                gelukt = q.exec(QStringLiteral("update T set A = 2"));
            }
            gelukt = gelukt && q.exec(QStringLiteral("select A from T")) && q.next() &&
                     q.value(0).toInt() == 2;
        } else {
            const ServerWait wacht(verbinding);
            gelukt =
                q.exec(Wacht(*scratch, 4 * Tijdslimiet)) && q.next() && q.value(0).toInt() == 7;
        }
        EXPECT_TRUE(gelukt) << q.lastError().text().toStdString();
        EXPECT_FALSE(serverWaitCut(naam)) << "a slow server was judged gone";
        EXPECT_GT(netwerk.vastgehouden(), 0) << "the slowness never reached a probe";
        EXPECT_GT(peilingen.beantwoorde, 0) << "no probe got its answer";
        q = QSqlQuery();
        verbinding = QSqlDatabase();
        closeZelkConnection(naam);
    }
}

// The probe keeps its connection open between probes, so that asking a busy server takes one
// trivial statement and no connect; a connection the server or the network let go of since is
// opened again within the same probe.
TEST_P(TrageServerTest, TheProbeKeepsItsConnectionAndOpensItAgainWhenLost)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_GT(netwerk.poort(), 0);
    const ZelkConnectionParams waarden{
        scratch->protocol(), QStringLiteral("127.0.0.1"), netwerk.poort(), scratch->database(),
        scratch->user(),     scratch->password(),         Tijdslimiet};
    ServerProbe peiling(waarden);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(peiling.ask());
    EXPECT_EQ(netwerk.verbindingen(), 1) << "connected for every probe";
    // Between probes it holds no transaction open: one would hold back the server's clean-up of
    // old row versions for as long as the program runs.
    QSqlQuery open(scratch->db());
    ASSERT_TRUE(
        open.exec(scratch->isMySQL()
                      ? QStringLiteral("select count(*) from information_schema.innodb_trx t "
                                       "join information_schema.processlist p on p.id = "
                                       "t.trx_mysql_thread_id where p.db = database() and "
                                       "p.id <> connection_id()")
                      : QStringLiteral("select count(*) from mon$transactions where "
                                       "mon$attachment_id <> current_connection")) &&
        open.next())
        << open.lastError().text().toStdString();
    EXPECT_EQ(open.value(0).toInt(), 0) << "a transaction left open between probes";
    netwerk.verbreek();
    netwerk.laatServerGaan();
    EXPECT_TRUE(peiling.ask())
        << "a connection lost since the last probe was taken for a server gone";
    EXPECT_TRUE(peiling.ask());
    EXPECT_EQ(netwerk.verbindingen(), 2);
}

ZELK_ON_BOTH_SERVERS(TrageServerTest);

} // namespace
